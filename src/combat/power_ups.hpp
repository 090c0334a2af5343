#pragma once
// The power-ups the officer carries, switched on by the pickups gunmen drop: the magnet's aura
// (its MagnetPowerActive switches it off after 5 s) and the invincibility cloak (on its own
// timer). Taking one while it runs starts it again from the top. Each is heard as it comes on.
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace patrol {

class PowerUps final : public engine::Behaviour {
public:
    enum class Kind { Magnet, Invincibility };

    engine::Ref<engine::GameObject> magnet;
    engine::Ref<engine::GameObject> shield;
    engine::Ref<engine::AudioSource> audio;
    engine::AudioClipPtr magnetClip;
    engine::AudioClipPtr shieldClip;

    /// Switches the power-up on, or on again from the start of its time.
    void give(Kind kind);
    bool running(Kind kind) const;
};

}  // namespace patrol
