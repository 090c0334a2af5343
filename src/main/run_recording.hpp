#pragma once
// The run's input kept as a record from the first frame the script would run: in memory for the
// whole run (so a recording started by the key mid-run still replays from the start), and
// streamed to a file while one is asked for (`--record FILE`, or the key in the window). Lines
// reach the file about once a second, so a run that crashes keeps its record up to then.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "main/record_header.hpp"
#include "platform/core/services.hpp"
#include "platform/input/input_recorder.hpp"

namespace engine {
class World;
}

namespace patrol {

class RunRecording final : public engine::FrameSystem {
public:
    /// Frames between two checkpoints of the world's hash.
    static constexpr long kCheckpointFrames = 10;

    RunRecording(engine::World& world, RecordHeader header);
    ~RunRecording() override;
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    /// Writes the record so far to `path` and keeps it up to date until stopFile. Empty on
    /// success, else why not. `exclusive`: fail rather than replace a file that is there.
    std::string startFile(const std::string& path, bool exclusive);
    /// The last lines, a last checkpoint and the file closed; empty or why the write failed.
    std::string stopFile();
    bool filing() const { return file_ != nullptr; }
    const std::string& filePath() const { return path_; }
    /// The whole record so far, header first, ending in a checkpoint of the world now.
    std::string text();
    /// Called when the record key goes down.
    void onKey(std::function<void()> pressed) { keyPressed_ = std::move(pressed); }

    void endFrame() override;

private:
    void gather(bool checkpoint);
    std::string writeOut();

    engine::World& world_;
    RecordHeader header_;
    engine::InputRecorder& recorder_;
    std::string lines_;   // every line so far
    size_t written_ = 0;  // how much of lines_ the file has
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string writeError_;
    long framesSinceFlush_ = 0;
    std::function<void()> keyPressed_;
};

}  // namespace patrol
