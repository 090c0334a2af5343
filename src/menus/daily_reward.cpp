#include "menus/daily_reward.hpp"

#include <cstdlib>
#include <string>

#include "menus/local_date_time.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/pref_keys.hpp"
#include "session/saved_record.hpp"

namespace patrol {

namespace {
constexpr std::int64_t kDay = 24 * 60 * 60;

// When the last reward was collected.
constexpr DateKeys kCollected{pref::olddateyear, pref::olddatemonth, pref::olddateday,
                              pref::olddatehour, pref::olddateminit, pref::olddatesec};

LocalDateTime lastCollection(const engine::PreferenceStore& p) {
    return LocalDateTime::read(p, kCollected);
}
}  // namespace

void DailyReward::onStart() {
    auto& prefs = world().service<engine::PreferenceStore>();
    if (prefs.getInt(pref::isFirstTime1.name, pref::isFirstTime1.defaultValue) != 1) {
        prefs.setInt(pref::isFirstTime1.name, 1);
        ShowDialog();
        return;
    }
    const LocalDateTime last = lastCollection(prefs);
    // Shown once but never collected (or an edited store): offer the first day again.
    if (!last.valid()) {
        ShowDialog();
        return;
    }
    const std::int64_t apart = std::llabs(LocalDateTime::now(world()).toSeconds() - last.toSeconds());
    const std::int64_t days = apart / kDay;
    if (days == 0) return;
    if (days >= 2) {
        prefs.setInt(pref::continuesDaysPlaying.name, 0);
    } else {
        // The streak starts over once every day button has been collected, the seventh day's
        // unlock included; the day after the last one is day 0 again. Starting over as soon as
        // the count reached the last button would offer day 0 on the day the unlock is due, and
        // no streak would ever reach the unlock: the last day is played, then the count resets.
        const int streak = prefs.getInt(pref::continuesDaysPlaying.name, 0);
        if (streak >= static_cast<int>(DaysButton.size()) || streak < 0)
            prefs.setInt(pref::continuesDaysPlaying.name, 0);
        dayCount = prefs.getInt(pref::continuesDaysPlaying.name, 0);
    }
    ShowDialog();
}

void DailyReward::ShowDialog() {
    collected_ = false;
    if (engine::Text* t = daysLeft.get()) t->text = std::to_string(kUnlockDay - dayCount);
    engine::setActive(DailyRewardDilog, true);
    for (int i = 0; i <= dayCount && static_cast<size_t>(i) < DaysButton.size(); ++i) {
        if (engine::Button* b = DaysButton[static_cast<size_t>(i)].get()) b->interactable = true;
    }
}

void DailyReward::Unlock(GameData& data) const {
    for (int i = 1; i <= 4; ++i) {
        unlock(data.character, i);
        unlock(data.Bikes, i);
        unlock(data.Trucks, i);
        unlock(data.Boats, i);
        unlock(data.Cars, i);
    }
    for (int i = 1; i <= 6; ++i) unlock(data.Guns, i);
    if (!data.chapters) data.chapters.emplace();
    for (size_t c = 0; c < 5; ++c) {
        while (data.chapters->size() <= c) data.chapters->push_back(Chapters{});
        auto& chapter = (*data.chapters)[c];
        if (!chapter) chapter = Chapters{};
        chapter->unlockLevels = 20;
    }
}

void DailyReward::GetReward() {
    // Every pressable day button collects; the first press of a showing is the one that pays.
    if (collected_) return;
    collected_ = true;
    engine::setActive(Confinite, true);
    if (engine::AudioSource* s = Collect_Sound.get()) s->play();
    // A write that fails keeps the record in memory and is tried again: the reward stands.
    const SavedChange change = modifySaved([this](GameData& data) {
        if (dayCount == kUnlockDay) {
            Unlock(data);
        } else if (dayCount >= 0 && static_cast<size_t>(dayCount) < DayReward.size()) {
            data.coins += DayReward[static_cast<size_t>(dayCount)];
        }
        return true;
    });
    if (!changeMade(change)) {
        engine::Log::error("DailyReward: no saved record to pay the reward into");
        collected_ = false;
        return;
    }
    auto& prefs = world().service<engine::PreferenceStore>();
    LocalDateTime::now(world()).write(prefs, kCollected);
    prefs.setInt(pref::continuesDaysPlaying.name, prefs.getInt(pref::continuesDaysPlaying.name, 0) + 1);
    startRoutine(CloseLater());
}

engine::Routine DailyReward::CloseLater() {
    co_await waitRealtime(1.0f);
    engine::setActive(Confinite, false);
    engine::setActive(DailyRewardDilog, false);
}

}  // namespace patrol
