/*
 * Keeps the run's whole input record in memory and, on request, copies it to a file as the run
 * goes on. Lines come from the world's input recorder through gather and pile up in lines_;
 * written_ marks how much of them the open file already has. As a frame system, the object checks
 * the record key at the end of a frame and brings the file up to date at intervals.
 */
#include "main/run_recording.hpp"

#include <cerrno>
#include <cstring>

#include "main/world_hash.hpp"
#include "platform/core/world.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/input.hpp"

namespace patrol {

namespace {
constexpr long kFlushFrames = 60;
constexpr const char* kHowToPlay = "# A run's input: play it back with patrolcity --script THIS-FILE\n";
}  // namespace

RunRecording::RunRecording(engine::World& world, RecordHeader header)
    : world_(world), header_(std::move(header)), recorder_(world.service<engine::InputRecorder>()) {
    // The record key is left out of records, so a replay never starts or stops one.
    recorder_.ignoreButton(std::string(engine::kRecordButton));
    const engine::World* w = &world_;
    recorder_.setCheckpoints(kCheckpointFrames, [w] { return worldStateHash(*w); });
    world_.addFrameSystem(*this, engine::FrameSlot::Preferences);
}

// Closes the file without gathering or writing what is left; stopFile is the call that completes a
// record.
RunRecording::~RunRecording() {
    world_.removeFrameSystem(*this);
    if (file_ != nullptr) std::fclose(file_);
}

void RunRecording::gather(bool checkpoint) {
    lines_ += recorder_.take(checkpoint);
}

// Gathering here adds to the same lines_ the file is fed from, so an open file gets these lines at
// its next writeOut.
std::string RunRecording::text() {
    gather(true);
    return header_.line() + "\n" + kHowToPlay + lines_;
}

std::string RunRecording::startFile(const std::string& path, bool exclusive) {
    if (file_ != nullptr) stopFile();
    // "x" makes fopen fail when the file exists; GameRun::recordKey relies on this to move on to
    // the next free name.
    std::FILE* f = std::fopen(path.c_str(), exclusive ? "wx" : "w");
    if (f == nullptr) return "cannot write the record '" + path + "': " + std::strerror(errno);
    file_ = f;
    path_ = path;
    // Back to the start of lines_, so a file begun in mid-run still holds the input from the
    // beginning.
    written_ = 0;
    writeError_.clear();
    const std::string head = header_.line() + "\n" + kHowToPlay;
    if (std::fwrite(head.data(), 1, head.size(), file_) != head.size()) writeError_ = std::strerror(errno);
    gather(false);
    return writeOut();
}

std::string RunRecording::writeOut() {
    if (file_ == nullptr) return {};
    const size_t n = lines_.size() - written_;
    if (n > 0 && std::fwrite(lines_.data() + written_, 1, n, file_) != n && writeError_.empty())
        writeError_ = std::strerror(errno);
    // Moves on even after a failed write; writeError_ keeps the first failure, so later calls
    // still return it.
    written_ = lines_.size();
    if (std::fflush(file_) != 0 && writeError_.empty()) writeError_ = std::strerror(errno);
    return writeError_.empty() ? std::string{} : "cannot write the record '" + path_ + "': " + writeError_;
}

std::string RunRecording::stopFile() {
    if (file_ == nullptr) return {};
    gather(true);
    std::string error = writeOut();
    // Closing can fail too, but an earlier error takes precedence.
    if (std::fclose(file_) != 0 && error.empty())
        error = "cannot write the record '" + path_ + "': " + std::strerror(errno);
    file_ = nullptr;
    return error;
}

void RunRecording::endFrame() {
    const auto* input = world_.findService<engine::Input>();
    // Runs before the flush because the callback may start or stop the file, so file_ is tested
    // only afterwards.
    if (input != nullptr && input->getButtonDown(engine::kRecordButton) && keyPressed_) keyPressed_();
    if (file_ != nullptr && ++framesSinceFlush_ >= kFlushFrames) {
        framesSinceFlush_ = 0;
        gather(false);
        writeOut();  // a failure is kept and reported when the file is closed
    }
}

}  // namespace patrol
