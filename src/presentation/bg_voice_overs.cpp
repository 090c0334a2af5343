/*
 * Plays random clips on a timer that runs from enable to disable, so enabling again starts with
 * the first delay.
 */
#include "presentation/bg_voice_overs.hpp"

#include "platform/core/random.hpp"

namespace patrol {

void BgVoiceOvers::onEnable() {
    repeat(&BgVoiceOvers::PlayVoiceOver, kFirstLine, kEvery);
}

void BgVoiceOvers::onDisable() {
    cancelInvoke(&BgVoiceOvers::PlayVoiceOver);
}

void BgVoiceOvers::PlayVoiceOver() {
    engine::AudioSource* source = m_Source.get();
    // Without a source or clips this turn is skipped, but the timer goes on.
    if (source == nullptr || audioClips.empty()) return;
    const int pick = engine::Random::range(0, static_cast<int>(audioClips.size()));
    source->setClip(audioClips[static_cast<size_t>(pick)]);
    source->play();  // cuts off a line still playing
}

}  // namespace patrol
