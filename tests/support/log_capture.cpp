/*
 * Adds a sink to the engine log that copies each line it receives into a list, and answers
 * substring searches over that list. The sink holds a pointer to this object, so the destructor
 * has to remove it before the list goes away.
 */
#include "log_capture.hpp"

namespace testing_support {

LogCapture::LogCapture() {
    id_ = engine::Log::addSink([this](engine::LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    engine::Log::removeSink(id_);
}

bool LogCapture::contains(std::string_view text) const {
    return indexOf(text) >= 0;
}

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::indexOf(std::string_view text, int from) const {
    for (int i = std::max(0, from); i < static_cast<int>(lines_.size()); ++i) {
        if (lines_[static_cast<size_t>(i)].text.find(text) != std::string::npos) return i;
    }
    return -1;
}

bool LogCapture::inOrder(const std::vector<std::string>& texts) const {
    int at = 0;
    for (const auto& t : texts) {
        const int i = indexOf(t, at);
        if (i < 0) return false;
        // Going on after the hit gives each text a line of its own, so {"a", "a"} needs two lines.
        at = i + 1;
    }
    return true;
}

std::vector<std::string> LogCapture::errors() const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
}

}  // namespace testing_support
