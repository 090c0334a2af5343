#pragma once
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"

namespace patrol {

/// Random background voice lines while its object is active: first after 4 s, then every 5 s.
class BgVoiceOvers final : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> m_Source;
    std::vector<engine::AudioClipPtr> audioClips;

    void onEnable() override;
    void onDisable() override;
    void PlayVoiceOver();

    static constexpr float kFirstLine = 4.0f;
    static constexpr float kEvery = 5.0f;
};

}  // namespace patrol
