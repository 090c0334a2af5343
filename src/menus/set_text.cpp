/*
 * Turns a chapter's unlockLevels from the save into a bar fill and a percentage whenever the
 * object is enabled. Both count the levels opened beyond the first.
 */
#include "menus/set_text.hpp"
#include "session/saved_record.hpp"

#include <algorithm>
#include <string>

namespace patrol {

namespace {
constexpr int kLevelsPerChapter = 20;
}

float SetText::fillFor(int unlockLevels) {
    const int done = std::clamp(unlockLevels - 1, 0, kLevelsPerChapter - 1);
    return static_cast<float>(done) / static_cast<float>(kLevelsPerChapter - 1);
}

std::string SetText::labelFor(int unlockLevels) {
    const int done = std::clamp(unlockLevels - 1, 0, kLevelsPerChapter - 1);
    // Integer division drops the fraction: 11 gives 10 * 100 / 19 = 52, and 20 gives 100.
    return std::to_string(done * 100 / (kLevelsPerChapter - 1)) + "%";
}

void SetText::onEnable() {
    const GameData* data = reloadSaved();
    if (data == nullptr || !data->chapters) return;
    const auto& chapters = *data->chapters;
    const size_t index = static_cast<size_t>(mode - 1);
    // Modes count from 1. Without a chapter for this one, the bar and label keep what they showed.
    if (mode < 1 || index >= chapters.size() || !chapters[index]) return;
    const int u = chapters[index]->unlockLevels;
    if (engine::Image* bar = filler.get()) bar->setFillAmount(fillFor(u));
    if (engine::Text* label = m_text.get()) label->text = labelFor(u);
}

}  // namespace patrol
