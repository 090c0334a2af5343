#pragma once
// Writes what reaches the game as input as the lines of a script, so that the script, played
// back, feeds the same frames again. It sees the merged input of each frame (every source: the
// device, the on-screen pads, a script) and writes only what changed since the frame before,
// with the count of frames in between: axes, held buttons and keys, the pointer and its buttons,
// each frame's touches and typed text. A button pressed by code between two frames (a script's
// `click`, a test's autopilot) is written as a click at that point, since it reaches the game
// without going through the input; a click inside a frame came from the input and is not.
//
// A frame whose time is not the world's fixed frame time is written with its own time, so a run
// at the measured frame time replays frame for frame. Every `checkpointEvery` frames a line holds
// a hash of the world, so a playback that goes another way stops near where it did.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/services.hpp"
#include "platform/input/input.hpp"

namespace engine {

class World;

class InputRecorder final : public InputObserver, public FrameSystem {
public:
    explicit InputRecorder(World& world);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// A hash line every `frames` frames (0: none), of what `hash` says of the world.
    void setCheckpoints(long frames, std::function<std::uint64_t()> hash);
    /// Input held under this button name is left out (the key that starts a recording).
    void ignoreButton(std::string name) { ignored_.insert(std::move(name)); }
    /// The button at `path` was pressed; between frames, that is a click the record keeps.
    void clicked(const std::string& path);
    /// The lines written since the last call; the frames since the last change are written
    /// first, and a last hash line when `checkpoint` is set, so the text so far replays whole.
    std::string take(bool checkpoint = false);
    /// The world's frame count when recording began: the record's frames count from there.
    std::uint64_t firstFrame() const { return firstFrame_; }

    void sampled(const InputFrame& frame, float unscaledDeltaTime) override;
    void endFrame() override { inFrame_ = false; }

private:
    void flushFrames();
    void checkpoint(std::uint64_t frame);
    void line(const std::string& text) { out_ += text + "\n"; }

    World* world_;
    std::uint64_t firstFrame_;
    std::uint64_t lastCheckpoint_;
    long checkpointEvery_ = 0;
    std::function<std::uint64_t()> hash_;
    std::set<std::string, std::less<>> ignored_;
    long pendingFrames_ = 0;  // frames run with nothing changed, not written yet
    bool inFrame_ = false;    // between an input sample and the end of its frame
    std::string out_;
    // What the record says holds now.
    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> buttons_;
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
    bool hasPointer_ = false;
    Vector2 pointer_;
    std::array<bool, 3> pointerButtons_{};
};

/// A name or path as one word of a script line: in double quotes when it holds a blank.
std::string scriptWord(const std::string& text);
/// A float as a script number that reads back as the same float.
std::string scriptNumber(float v);

}  // namespace engine
