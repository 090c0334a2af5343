#include "menus/save_problem_dialog.hpp"

#include <algorithm>

#include "menus/text_wrap.hpp"
#include "platform/core/log.hpp"
#include "session/save_health.hpp"

namespace patrol {

void SaveProblemDialog::onUpdate() {
    SaveHealth* health = SaveHealth::current();
    if (health == nullptr) return;
    engine::GameObject* box = dialog.get();
    if (box == nullptr || box->activeSelf()) return;
    const auto reports = health->unseen();
    if (reports.empty()) return;
    std::string text;
    for (const auto& r : reports) {
        if (!text.empty()) text += "\n";
        text += wrapText(SaveHealth::describe(r), kLineWidth);
    }
    health->markSeen();
    if (engine::Text* t = message.get()) t->text = text;
    std::string oneLine = text;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    engine::Log::info("Save problem shown: " + oneLine);
    box->setActive(true);
}

void SaveProblemDialog::Close() {
    if (engine::GameObject* box = dialog.get()) box->setActive(false);
}

void SaveProblemBanner::onUpdate() {
    const SaveHealth* health = SaveHealth::current();
    const bool show = health != nullptr && health->hasUnsavedProgress();
    if (engine::GameObject* b = banner.get(); b != nullptr && b->activeSelf() != show) b->setActive(show);
}

}  // namespace patrol
