/*
 * Opens a mode button in one of two ways, chosen by IsTimeBase. A progress button is decided in
 * onEnable() from the saved record. A timed one keeps its state in the preference store:
 * onEnable() starts or resumes the countdown, and onUpdate() compares the clock with the stored
 * start, records the unlock and shows it. Last and Current also give lockedReason() its remaining
 * time.
 */
#include "menus/activate_mode_btn.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "menus/menu_actions.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "session/pref_keys.hpp"
#include "session/saved_record.hpp"

namespace patrol {

namespace {
// The streak count copied when a countdown starts (read by nothing else; not a registry key).
constexpr const char* kContinuesDaysPlaying1 = "continuesDaysPlaying1";
// The stored ModeUnlock value goes from 0 (not seen yet) to 1 (counting down) to this, after which
// the start time no longer matters.
constexpr int kUnlocked = 2;
// When the countdown started.
constexpr DateKeys kModeTimerStart{pref::olddateyear1, pref::olddatemonth1, pref::olddateday1,
                                   pref::olddatehour1, pref::olddateminit1, pref::olddatesec1};

std::string twoDigits(std::int64_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
}  // namespace

// For elapsed 125, left is 774 and the text shows 00:12:54. At 899 it reaches 00:00:00, and
// anything larger would go negative, so onUpdate() calls this only below kWaitSeconds.
std::string ActivateModeBtn::countdownText(std::int64_t elapsed) {
    const std::int64_t left = kWaitSeconds - 1 - elapsed;  // 14:59 right after the first view
    return "UNLOCK AFTER \n <color=red> 00:" + twoDigits(left / 60) + ":" + twoDigits(left % 60) + "</color>";
}

std::string ActivateModeBtn::lockedReason() const {
    if (!IsTimeBase) {
        return "opens when you win level " + std::to_string(unlockAfter - 1) + " of mode " +
               std::to_string(dependedonMode);
    }
    // Until both times are valid, elapsed counts as 0 and the reason gives the full 14:59.
    const std::int64_t elapsed =
        Last.valid() && Current.valid() ? std::llabs(Current.toSeconds() - Last.toSeconds()) : 0;
    const std::int64_t left = std::max<std::int64_t>(0, kWaitSeconds - 1 - elapsed);
    return "opens in " + twoDigits(left / 60) + ":" + twoDigits(left % 60);
}

void ActivateModeBtn::ShowUnlocked() {
    if (auto* b = gameObject().getComponent<engine::Button>()) b->interactable = true;
    engine::Transform& t = transform();
    if (t.childCount() > 0) t.child(0).gameObject().setActive(true);
    if (t.childCount() > 2) t.child(2).gameObject().setActive(false);
}

void ActivateModeBtn::onEnable() {
    if (!IsTimeBase) {
        GameData* data = reloadSaved();
        // Modes are numbered from 1 and chapters from 0, so a dependedonMode of 0 gives -1, which
        // the chapter >= 0 test rejects before the cast to size_t.
        const int chapter = dependedonMode - 1;
        if (data != nullptr && data->chapters && chapter >= 0 &&
            static_cast<size_t>(chapter) < data->chapters->size() &&
            (*data->chapters)[static_cast<size_t>(chapter)] &&
            (*data->chapters)[static_cast<size_t>(chapter)]->unlockLevels >= unlockAfter) {
            ShowUnlocked();
        }
        return;
    }
    auto& prefs = world().service<engine::PreferenceStore>();
    // Only the first view writes a start time. Moving ModeUnlock to 1 keeps later views from
    // restarting the countdown.
    if (prefs.getInt(pref::ModeUnlock.name, 0) == 0) {
        LocalDateTime::now(world()).write(prefs, kModeTimerStart);
        prefs.setInt(kContinuesDaysPlaying1, prefs.getInt(pref::continuesDaysPlaying.name, 0) + 1);
        prefs.setInt(pref::ModeUnlock.name, 1);
    }
    // Last can stay unread here, since onUpdate() checks for the unlocked value before it uses the
    // times.
    if (prefs.getInt(pref::ModeUnlock.name, 0) == kUnlocked) return;
    Last = LocalDateTime::read(prefs, kModeTimerStart);
}

void ActivateModeBtn::onUpdate() {
    if (!IsTimeBase) return;
    auto& prefs = world().service<engine::PreferenceStore>();
    if (prefs.getInt(pref::ModeUnlock.name, 0) == kUnlocked) {
        ShowUnlocked();
        return;
    }
    Current = LocalDateTime::now(world());
    // A start time that is no date (an edited store) counts as long ago.
    const std::int64_t elapsed =
        Last.valid() ? std::llabs(Current.toSeconds() - Last.toSeconds()) : kWaitSeconds;
    // The whole wait counts, hours and days included: an hour and five minutes is past the
    // fifteen minutes, not five minutes into them.
    if (elapsed >= kWaitSeconds) {
        // Only the store changes now; the next onUpdate() reads this value and calls
        // ShowUnlocked().
        prefs.setInt(pref::ModeUnlock.name, kUnlocked);
        return;
    }
    if (engine::Text* t = text.get()) t->text = countdownText(elapsed);
}

}  // namespace patrol
