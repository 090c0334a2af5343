/*
 * Plays clips by name and blends them onto the object's parts. Both play and crossFade go through
 * start(), which rewinds the chosen state and either cuts the others off or queues them to fade.
 * The late tick does the rest in a fixed order: advance and wrap the playing states, run down the
 * fades, share out the weights, then hand the weighted clips to the pose. Fades refer to states by
 * name rather than by pointer, so they stay valid when the state list changes.
 */
#include "platform/animation/animation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace engine {

namespace {
// Slack in seconds for the end-of-clip and end-of-fade tests, so a sum of frame times that
// rounding leaves just short still counts as finished.
constexpr float kTimeEpsilon = 1e-5f;
}

void Animation::addClip(const AnimationClipPtr& newClip, std::string name) {
    if (!newClip) {
        Log::warning("Animation on '" + gameObject().name() + "': addClip was given no clip");
        return;
    }
    if (name.empty()) name = newClip->name;
    AnimationState s;
    s.name = name;
    s.clip = newClip;
    // The whole state is overwritten, so a clip playing under this name stops, and its speed and
    // wrap mode go back to the defaults.
    if (AnimationState* existing = state(name)) {
        *existing = s;
    } else {
        // This may reallocate the list, so pointers obtained from state() must not be kept across
        // an addClip.
        states_.push_back(std::move(s));
    }
}

void Animation::removeClip(std::string_view name) {
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
}

AnimationState* Animation::state(std::string_view name) {
    for (AnimationState& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    return const_cast<Animation*>(this)->state(name);
}

AnimationClipPtr Animation::getClip(std::string_view name) const {
    const AnimationState* s = state(name);
    return s ? s->clip : nullptr;
}

WrapMode Animation::effectiveWrap(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (s.clip && s.clip->wrapMode != WrapMode::Default) return s.clip->wrapMode;
    return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

bool Animation::start(std::string_view name, float fadeLength) {
    AnimationState* target = state(name);
    if (target == nullptr) {
        Log::warning("The animation state " + std::string(name) +
                     " could not be played because it couldn't be "
                     "found! (on '" +
                     gameObject().name() + "')");
        return false;
    }
    for (AnimationState& s : states_) {
        if (&s == target || !s.enabled) continue;
        if (fadeLength > 0.0f) {
            // Keeps one fade per name; two entries would both write the same state's weight.
            std::erase_if(fadingOut_, [&](const Fade& f) { return f.name == s.name; });
            fadingOut_.push_back({s.name, fadeLength, fadeLength});
        } else {
            s.enabled = false;
            s.time = 0.0f;
            s.weight = 0.0f;
        }
    }
    // The target may itself be fading out from an earlier crossFade; left in the list, that fade
    // would switch it off again.
    std::erase_if(fadingOut_, [&](const Fade& f) { return f.name == target->name; });
    target->enabled = true;
    // A state with negative speed runs backwards, so it starts at its end: at speed -1 a 2 s clip
    // goes from 2 down to 0.
    target->time = target->speed < 0.0f ? target->length() : 0.0f;
    target->weight = fadeLength > 0.0f ? 0.0f : 1.0f;
    return true;
}

bool Animation::play() {
    if (!clip) return false;
    if (state(clip->name) == nullptr) addClip(clip);
    return start(clip->name, 0.0f);
}

bool Animation::play(std::string_view name) {
    return start(name, 0.0f);
}

bool Animation::crossFade(std::string_view name, float fadeLength) {
    return start(name, std::max(0.0f, fadeLength));
}

void Animation::stop() {
    for (AnimationState& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
        s.weight = 0.0f;
    }
    fadingOut_.clear();
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->enabled = false;
        s->time = 0.0f;
        s->weight = 0.0f;
    }
    std::erase_if(fadingOut_, [&](const Fade& f) { return f.name == name; });
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s != nullptr && s->enabled;
}

void Animation::onEnable() {
    if (playAutomatically && clip) play();
}

void Animation::onLateUpdate() {
    const float dt = Time::deltaTime();
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        const float length = s.length();
        const bool pastEnd =
            s.speed >= 0.0f ? s.time + kTimeEpsilon >= length : s.time - kTimeEpsilon <= 0.0f;
        if (!pastEnd) continue;
        switch (effectiveWrap(s)) {
            case WrapMode::Loop:
            case WrapMode::PingPong:
                if (length > 0.0f) {
                    // The second fmod brings negative times into range as well: with a length of
                    // 2, a time of 2.3 becomes 0.3 and -0.2 becomes 1.8.
                    s.time = std::fmod(std::fmod(s.time, length) + length, length);
                }
                break;
            case WrapMode::ClampForever:
                s.time = std::clamp(s.time, 0.0f, length);
                break;
            case WrapMode::Default:
            case WrapMode::Once:
                s.enabled = false;
                s.time = 0.0f;
                s.weight = 0.0f;
                break;
        }
    }
    // Fading states lose weight and stop once it is gone; the one fading in gains it.
    for (Fade& f : fadingOut_) {
        f.left -= dt;
        if (AnimationState* s = state(f.name)) {
            s->weight = f.total > 0.0f ? std::max(0.0f, f.left / f.total) : 0.0f;
            if (f.left <= kTimeEpsilon) {
                s->enabled = false;
                s->time = 0.0f;
            }
        }
    }
    std::erase_if(fadingOut_, [](const Fade& f) { return f.left <= kTimeEpsilon; });
    float fadingShare = 0.0f;
    for (const Fade& f : fadingOut_)
        fadingShare = std::max(fadingShare, f.total > 0.0f ? f.left / f.total : 0.0f);
    for (AnimationState& s : states_) {
        const bool fading = std::any_of(fadingOut_.begin(), fadingOut_.end(),
                                        [&](const Fade& f) { return f.name == s.name; });
        // Whatever the strongest fade has given up goes here: with 0.1 s left of a 0.3 s fade, the
        // outgoing state weighs 0.33 and this one 0.67.
        if (s.enabled && !fading) s.weight = 1.0f - fadingShare;
    }
    // The clips with tracks pose the object's parts, each by its weight.
    std::vector<ClipPose::Layer> layers;
    for (const AnimationState& s : states_) {
        if (s.enabled && s.clip && !s.clip->tracks.empty())
            layers.push_back({s.clip.get(), std::clamp(s.time, 0.0f, s.length()), s.weight});
    }
    // Nothing is touched until a clip with tracks first plays. From then on the pose is applied
    // even with no layers, which is what puts the parts back at rest.
    if (layers.empty() && !posed_) return;
    posed_ = true;
    pose_.apply(transform(), layers);
}

}  // namespace engine
