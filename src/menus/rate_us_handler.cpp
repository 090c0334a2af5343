/*
 * Counts enablings in the preference store and opens the prompt when the count fits the stored
 * answer. The first enabling of a run sets the count back to zero, and so does showing the prompt,
 * which starts the next wait. A button stores the new answer, and that selects the wait used by
 * later enablings.
 */
#include "menus/rate_us_handler.hpp"

#include "menus/feedback_mail.hpp"
#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/game_manager.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

void RateUsHandler::onEnable() {
    engine::setActive(RateUsDilog, false);
    auto& prefs = world().service<engine::PreferenceStore>();
    GameManager& gm = GameManager::Instance();
    // The count lives in the preferences and so can outlast a run; this flag on the game manager
    // limits the reset to the first enabling.
    if (!gm.IsGameStart) {
        gm.IsGameStart = true;
        prefs.setInt(PREF_NO_OF_TIMES_PLAYED, 0);
    }
    const int a = prefs.getInt(PREF_NO_OF_TIMES_PLAYED, pref::NO_OF_TIMES_PLAYED.defaultValue);
    prefs.setInt(PREF_NO_OF_TIMES_PLAYED, a + 1);
    const int r = prefs.getInt(PREF_RATING_RESPONSE, pref::RATING_RESPONSE.defaultValue);
    // Here a is the count before this enabling: after "later", successive enablings read 0, 1 and
    // 2, and the third shows the prompt.
    const bool show = (a == 9 && r == RATING_RESPONSE_RATEUS) || (a == 2 && r == RATING_RESPONSE_LATER) ||
                      (a == 5 && r == RATING_RESPONSE_NO);
    if (show) {
        engine::setActive(RateUsDilog, true);
        prefs.setInt(PREF_NO_OF_TIMES_PLAYED, 0);
    }
}

// A tag other than these three changes nothing and leaves the prompt open.
void RateUsHandler::eventHandler(const std::string& tag) {
    auto& prefs = world().service<engine::PreferenceStore>();
    auto& app = world().service<engine::Application>();
    if (tag == "yes") {
        prefs.setInt(PREF_RATING_RESPONSE, RATING_RESPONSE_RATEUS);
        app.openURL(app.settings().links.storePage);
        engine::Log::info("Rating: " + app.identifier());
        engine::setActive(RateUsDilog, false);
    } else if (tag == "later") {
        prefs.setInt(PREF_RATING_RESPONSE, RATING_RESPONSE_LATER);
        engine::setActive(RateUsDilog, false);
    } else if (tag == "no") {
        prefs.setInt(PREF_RATING_RESPONSE, RATING_RESPONSE_NO);
        engine::setActive(RateUsDilog, false);
        SendMail();
    }
}

void RateUsHandler::SendMail() {
    FeedbackMail::send();
}

}  // namespace patrol
