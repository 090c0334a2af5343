/*
 * Polls the save health and the preference store on each update and turns their state into a
 * dialogue and a banner. The dialogue joins the unseen reports and, once per spell of failure, the
 * preferences notice into one wrapped text, marks the reports seen and opens. The banner remembers
 * nothing: it is shown just while progress is unsaved or preference writes are failing.
 */
#include "menus/save_problem_dialog.hpp"

#include <algorithm>

#include "menus/text_wrap.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/save_health.hpp"

namespace patrol {

namespace {
// Whether the player has been told, this run, that the preferences cannot be written.
struct PreferencesReport {
    // Held as a world service and not in the component, so another dialogue in the same world does
    // not repeat the notice.
    bool told = false;
};
}  // namespace

std::string SaveProblemDialog::preferencesMessage(const std::string& reason) {
    return "Your settings and choices cannot be saved either (" + reason +
           "). They are kept while the game runs and saving them is tried again.";
}

void SaveProblemDialog::onUpdate() {
    SaveHealth* health = SaveHealth::current();
    if (health == nullptr) return;
    engine::GameObject* box = dialog.get();
    // While the dialogue is open nothing is gathered or marked seen, so reports arriving meanwhile
    // wait until it has been closed.
    if (box == nullptr || box->activeSelf()) return;
    const auto reports = health->unseen();
    const auto* prefs = world().findService<engine::PreferenceStore>();
    auto& told = world().service<PreferencesReport>();
    const bool prefsFailing = prefs != nullptr && prefs->isWriteFailing();
    if (!prefsFailing) told.told = false;  // told again should it fail once more
    const bool tellPrefs = prefsFailing && !told.told;
    if (reports.empty() && !tellPrefs) return;
    std::string text;
    for (const auto& r : reports) {
        if (!text.empty()) text += "\n";
        text += wrapText(SaveHealth::describe(r), kLineWidth);
    }
    if (tellPrefs) {
        if (!text.empty()) text += "\n";
        text += wrapText(preferencesMessage(prefs->lastWriteError()), kLineWidth);
        told.told = true;
    }
    health->markSeen();
    if (engine::Text* t = message.get()) t->text = text;
    std::string oneLine = text;
    // Wrapping and joining put line breaks in the message; spaces replace them in this copy to
    // keep the log entry on one line.
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    engine::Log::info("Save problem shown: " + oneLine);
    box->setActive(true);
}

void SaveProblemDialog::Close() {
    if (engine::GameObject* box = dialog.get()) box->setActive(false);
}

void SaveProblemBanner::onUpdate() {
    const SaveHealth* health = SaveHealth::current();
    const auto* prefs = world().findService<engine::PreferenceStore>();
    const bool show =
        (health != nullptr && health->hasUnsavedProgress()) || (prefs != nullptr && prefs->isWriteFailing());
    // Calls setActive only when the state differs, not on each update.
    if (engine::GameObject* b = banner.get(); b != nullptr && b->activeSelf() != show) b->setActive(show);
}

}  // namespace patrol
