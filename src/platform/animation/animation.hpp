#pragma once
// Legacy animation: clips played by name, each with its own state (speed, time, wrap mode). One
// layer: play(name) stops the others, crossFade(name) lets the others fade out. A clip that does
// not loop ends after length ÷ |speed| seconds of game time (it advances in the late tick, the
// frame it was started included), after which isPlaying(name) is false; Loop, PingPong and
// ClampForever keep it playing until stopped. Clips with tracks pose the object's parts while
// they play, blended by their weights (see ClipPose); once none plays the parts are at rest.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.hpp"
#include "platform/animation/clip_pose.hpp"
#include "platform/core/component.hpp"

namespace engine {

/// Playback state of one clip on an Animation.
struct AnimationState {
    std::string name;
    AnimationClipPtr clip;
    float speed = 1.0f;
    float time = 0.0f;
    WrapMode wrapMode = WrapMode::Default;
    float weight = 0.0f;
    bool enabled = false;  // playing
    float length() const { return clip ? clip->length : 0.0f; }
};

/// The legacy animation component.
class Animation final : public Behaviour {
public:
    /// The default clip, played by play() and on enable when playAutomatically is set.
    AnimationClipPtr clip;
    bool playAutomatically = true;
    /// Used by states whose own and whose clip's wrap modes are Default (then: Once).
    WrapMode wrapMode = WrapMode::Default;

    /// Adds a clip under `name` (the clip's own name when empty); replaces a state of that name.
    void addClip(const AnimationClipPtr& clip, std::string name = {});
    void removeClip(std::string_view name);
    int clipCount() const { return static_cast<int>(states_.size()); }
    /// The state of a clip, or null.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return state(name); }
    AnimationClipPtr getClip(std::string_view name) const;

    /// Plays the default clip. False when there is none.
    bool play();
    /// Plays a clip from its start and stops the others. False (with a warning) for unknown names.
    bool play(std::string_view name);
    /// Plays a clip from its start and fades the others out over `fadeLength` seconds.
    bool crossFade(std::string_view name, float fadeLength = 0.3f);
    void stop();
    void stop(std::string_view name);
    /// True while any clip plays.
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    void onEnable() override;
    void onLateUpdate() override;

private:
    WrapMode effectiveWrap(const AnimationState& s) const;
    bool start(std::string_view name, float fadeLength);

    std::vector<AnimationState> states_;
    struct Fade {
        std::string name;
        float left;
        float total;
    };
    std::vector<Fade> fadingOut_;
    ClipPose pose_;
    bool posed_ = false;
};

}  // namespace engine
