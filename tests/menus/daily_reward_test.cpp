// The daily reward: once a day, a streak of coins and the seventh day's unlock, read against
// the calendar clock.
#include <gtest/gtest.h>

#include "menu_rig.hpp"
#include "menus/daily_reward.hpp"
#include "platform/storage/atomic_file.hpp"

using namespace patrol;
using menu_test::active;
using menu_test::MenuRig;

namespace {

// Plays the reward through several calendar days by setting the clock and adding a new component
// to the same world for each start. The component begins fresh each time, while the stored
// settings and the saved progress carry over, as they would between runs of the game. On its first
// frame it compares the clock with the stored collection time and offers a day or stays hidden;
// collecting then pays, stores the time and the streak, and closes the dialog. The dialog and the
// label are shared by all starts of a rig, so read them before the next start.
struct RewardRig : MenuRig {
    engine::GameObject& dialog = object("Dialog", false);
    engine::Text& left = text("DaysLeft");
    std::vector<engine::Button*> days;

    /// Starts the menu scene once at `at`: a fresh component runs its check on its first frame.
    DailyReward& start(const engine::DateTime& at) {
        // The clock has to be right before the frame below, in which the check reads it.
        clock().set(at);
        // An earlier start may have left the shared dialog open. Hiding it here means that an open
        // dialog after the frame was opened by this start.
        dialog.setActive(false);
        days.clear();
        auto& o = object("Reward");
        auto& r = o.addComponent<DailyReward>();
        r.DailyRewardDilog = &dialog;
        r.daysLeft = &left;
        // Six amounts for seven days: the last day unlocks things and pays no coins.
        r.DayReward = {100, 200, 300, 400, 500, 600};
        r.Confinite = &object("Confetti", false);
        for (int i = 0; i < 7; ++i) {
            days.push_back(&button("Day" + std::to_string(i + 1)));
            // The buttons start disabled, so one found enabled was enabled by the component.
            days.back()->interactable = false;
            r.DaysButton.emplace_back(days.back());
        }
        world.runFrames(1);
        return r;
    }
    void collect(DailyReward& r) {
        r.GetReward();
        // Long enough for the celebration to end and the dialog to close.
        world.runFor(1.1f);
    }
};

TEST(DailyReward, TheFirstStartOffersDayOneAndCollectingStoresTheTimeAndTheStreak) {
    RewardRig r;
    auto& reward = r.start({2026, 3, 10, 20, 30, 15});
    EXPECT_TRUE(r.dialog.activeSelf());
    EXPECT_EQ(reward.dayCount, 0);
    // The label counts the days after today's: 6 minus dayCount, so 6 on the first day and 0 on
    // the seventh.
    EXPECT_EQ(r.left.text, "6");
    EXPECT_TRUE(r.days[0]->interactable);
    EXPECT_FALSE(r.days[1]->interactable);
    reward.GetReward();
    reward.GetReward();  // a second press while the celebration runs pays nothing more
    EXPECT_TRUE(active(reward.Confinite));
    r.world.runFor(1.1f);
    EXPECT_FALSE(r.dialog.activeSelf());
    EXPECT_FALSE(active(reward.Confinite));
    EXPECT_EQ(r.saved().coins, 100);
    // The stored streak counts collected days, while dayCount is the zero-based day on offer:
    // after day 0 is collected, 1 is stored.
    EXPECT_EQ(r.prefs().getInt("continuesDaysPlaying"), 1);
    EXPECT_EQ(r.prefs().getInt("olddateyear"), 2026);
    EXPECT_EQ(r.prefs().getInt("olddatemonth"), 3);
    EXPECT_EQ(r.prefs().getInt("olddateday"), 10);
    EXPECT_EQ(r.prefs().getInt("olddatehour"), 20);
    EXPECT_EQ(r.prefs().getInt("olddateminit"), 30);
    EXPECT_EQ(r.prefs().getInt("olddatesec"), 15);
}

TEST(DailyReward, NothingWithinADayTheNextDayAfterADayAndAFreshStreakAfterTwo) {
    RewardRig r;
    r.collect(r.start({2026, 3, 10, 20, 0, 0}));
    EXPECT_FALSE(r.start({2026, 3, 11, 19, 59, 0}).DailyRewardDilog->activeSelf()) << "23:59 later";
    // The limit is inclusive: exactly 24 hours after the collection the next day is offered.
    auto& next = r.start({2026, 3, 11, 20, 0, 0});
    EXPECT_TRUE(r.dialog.activeSelf()) << "24 hours later";
    EXPECT_EQ(next.dayCount, 1);
    EXPECT_EQ(r.left.text, "5");
    EXPECT_TRUE(r.days[1]->interactable);
    r.collect(next);
    // 100 from the first day plus 200 from the second.
    EXPECT_EQ(r.saved().coins, 300);
    EXPECT_EQ(r.prefs().getInt("continuesDaysPlaying"), 2);
    // The last collection was on the 11th at 20:00, so this is exactly 48 hours, already enough to
    // break the streak. The stored count drops to 0 at the start, before anything is collected.
    auto& broken = r.start({2026, 3, 13, 20, 0, 0});
    EXPECT_TRUE(r.dialog.activeSelf()) << "48 hours later";
    EXPECT_EQ(broken.dayCount, 0);
    EXPECT_EQ(r.prefs().getInt("continuesDaysPlaying"), 0);
    // A clock set back counts the same as one set forward.
    r.collect(broken);
    // The last collection is now the 13th at 20:00, so this clock is 25 hours behind it. The size
    // of the gap decides, not its direction.
    EXPECT_TRUE(r.start({2026, 3, 12, 19, 0, 0}).DailyRewardDilog->activeSelf());
}

TEST(DailyReward, TheSeventhDayUnlocksInsteadOfPayingAndTheStreakThenStartsOver) {
    RewardRig r;
    engine::DateTime day{2026, 3, 1, 9, 0, 0};
    for (int i = 0; i < 6; ++i) {
        DailyReward& reward = r.start(day);
        EXPECT_EQ(reward.dayCount, i);
        r.collect(reward);
        // Each start comes exactly 24 hours after the last, which keeps the streak alive. The
        // dates stay within March, so adding to the day needs no carry into the month.
        day.day += 1;
    }
    const int coins = r.saved().coins;
    EXPECT_EQ(coins, 100 + 200 + 300 + 400 + 500 + 600);
    DailyReward& seventh = r.start(day);
    EXPECT_EQ(seventh.dayCount, 6);
    EXPECT_EQ(r.left.text, "0");
    // Today's button and those of the days before it are enabled, which on the seventh day means
    // all of them.
    for (auto* b : r.days) EXPECT_TRUE(b->interactable);
    r.collect(seventh);
    const GameData d = r.saved();
    EXPECT_EQ(d.coins, coins);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE((*d.character)[static_cast<size_t>(i)]->isUnlock) << i;
        EXPECT_TRUE((*d.Bikes)[static_cast<size_t>(i)]->isUnlock) << i;
        EXPECT_TRUE((*d.Trucks)[static_cast<size_t>(i)]->isUnlock) << i;
        EXPECT_TRUE((*d.Boats)[static_cast<size_t>(i)]->isUnlock) << i;
        EXPECT_TRUE((*d.Cars)[static_cast<size_t>(i)]->isUnlock) << i;
        EXPECT_FALSE((*d.Hele)[static_cast<size_t>(i)]->isUnlock) << i;
    }
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE((*d.Guns)[static_cast<size_t>(i)]->isUnlock) << i;
    // The first five chapters open all the way to level 20; the sixth keeps its single level, just
    // as the Hele entries above stay locked.
    for (int c = 0; c < 5; ++c) EXPECT_EQ((*d.chapters)[static_cast<size_t>(c)]->unlockLevels, 20) << c;
    EXPECT_EQ((*d.chapters)[5]->unlockLevels, 1);
    day.day += 1;
    // Only one day has passed, so the streak is not broken by time; it restarts because seven days
    // are stored.
    EXPECT_EQ(r.start(day).dayCount, 0) << "after all seven days the streak starts again";
    EXPECT_EQ(r.prefs().getInt("continuesDaysPlaying"), 0);
}

TEST(DailyReward, ARewardCollectedWhileTheDiskRefusesWritesIsKeptAndPaidOnce) {
    RewardRig r;
    auto& reward = r.start({2026, 3, 10, 8, 0, 0});
    // Answering true at every stage makes each file write fail until the hook is removed. The hook
    // is static, so it must be cleared before the test ends or it would reach other tests.
    engine::AtomicFile::setFaultHook([](engine::AtomicFile::Stage) { return true; });
    reward.GetReward();
    // Paying twice would leave 200 coins, so the 100 below also proves that a failed write does
    // not open the way to a second payment.
    reward.GetReward();
    r.world.runFor(1.1f);
    engine::AtomicFile::setFaultHook({});
    EXPECT_FALSE(r.dialog.activeSelf());
    EXPECT_EQ(r.saved().coins, 100) << "the progress held in memory is what a load reads";
    EXPECT_EQ(r.prefs().getInt("continuesDaysPlaying"), 1);
    EXPECT_FALSE(r.start({2026, 3, 10, 9, 0, 0}).DailyRewardDilog->activeSelf())
        << "not offered again that day";
}

TEST(DailyReward, AShownButNeverCollectedRewardIsOfferedAgain) {
    RewardRig r;
    r.start({2026, 3, 10, 8, 0, 0});
    EXPECT_TRUE(r.dialog.activeSelf());
    auto& again = r.start({2026, 3, 10, 9, 0, 0});  // no collection time was ever stored
    // Meaningful because start() hid the dialog first: it was opened anew, not left over.
    EXPECT_TRUE(r.dialog.activeSelf());
    EXPECT_EQ(again.dayCount, 0);
}

}  // namespace
