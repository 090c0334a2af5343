// The rate-us prompt counted per run, the five-star dialogue and the profile's ranks.
#include <gtest/gtest.h>

#include "menu_rig.hpp"
#include "menus/profile_script.hpp"
#include "menus/rate_system.hpp"
#include "menus/rate_us_handler.hpp"
#include "platform/app/application.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"

using namespace patrol;
using menu_test::active;
using menu_test::MenuRig;

namespace {

// Tests the three player-facing panels through the preferences and texts they leave behind.
// PromptRig switches the main menu on and off and notes at which showings the rating prompt
// appears; the star dialogue is put together by hand in its own test; ProfileRig wires a profile
// to plain texts and three ranks. In each rig the panel starts inactive, so its fields are filled
// before it is first enabled. Answers and badges go through the preference store, while opened
// addresses are read back from the application service.
struct PromptRig : MenuRig {
    // Members are built in the order written, after the base: object() needs the world of MenuRig,
    // and h needs holder.
    engine::GameObject& holder = object("MainMenu", false);
    engine::GameObject& prompt = object("Prompt", false);
    RateUsHandler& h = holder.addComponent<RateUsHandler>();
    PromptRig() {
        h.RateUsDilog = &prompt;
        // The store and mail addresses the handler opens depend on these settings.
        world.service<engine::Application>().loadSettings(PC_SOURCE_DIR "/content/settings.json");
    }
    /// Shows the main menu `n` times; the showings at which the prompt came up, 1-based.
    std::vector<int> show(int n) {
        std::vector<int> at;
        for (int i = 1; i <= n; ++i) {
            holder.setActive(true);
            // Read while the menu is still active. show() never hides the prompt itself, so a
            // result such as {3, 6} also proves that it was gone at the showings in between.
            if (prompt.activeSelf()) at.push_back(i);
            holder.setActive(false);
        }
        return at;
    }
};

TEST(RateUsHandler, ThePromptComesAtTheOccasionTheLastAnswerAsksFor) {
    PromptRig r;
    EXPECT_EQ(r.show(7), (std::vector<int>{3, 6})) << "no answer yet: every third";
    r.h.eventHandler("no");
    EXPECT_EQ(r.prefs().getInt("RATING_RESPONSE"), 3);
    // rfind with position 0 can match only at the start, so a result of 0 means the address begins
    // with that prefix.
    EXPECT_EQ(r.world.service<engine::Application>().openedAddresses().back().rfind("mailto:", 0), 0u);
    // Seven showings came before, so the 5th and 11th of this round are the 12th and 18th overall,
    // both multiples of six.
    EXPECT_EQ(r.show(12), (std::vector<int>{5, 11})) << "counted on from the 7th showing, then every sixth";
    r.h.eventHandler("yes");
    EXPECT_EQ(r.world.service<engine::Application>().openedAddresses().back(),
              "https://play.google.com/store/apps/details?id=com.patrolcity.game");
    EXPECT_FALSE(r.prompt.activeSelf());
    // An unknown answer must leave the stored response alone: it is still the 1 that "yes" wrote.
    r.h.eventHandler("maybe");  // not a button of the prompt
    EXPECT_EQ(r.prefs().getInt("RATING_RESPONSE"), 1);
}

TEST(RateUsHandler, EachRunStartsTheCountAgain) {
    PromptRig first;
    first.show(2);
    EXPECT_EQ(first.prefs().getInt("NO_OF_TIMES_PLAYED"), 2);
    // Had the count gone on from 2, the very next showing would have been the third and the result
    // {1}.
    first.session().IsGameStart = false;  // what a new run of the game starts with
    EXPECT_EQ(first.show(3), (std::vector<int>{3}));
}

TEST(RateSystem, StarsFillUpToTheChoiceAndOnlyFourOrFiveGoToTheStore) {
    MenuRig r;
    r.world.service<engine::Application>().loadSettings(PC_SOURCE_DIR "/content/settings.json");
    auto& dialog = r.object("Rating", false);
    auto& rate = dialog.addComponent<RateSystem>();
    rate.ClickedStar = engine::makeSprite("full");
    rate.UnclickedStar = engine::makeSprite("empty");
    auto& stars = r.object("Stars");
    std::vector<engine::Image*> images;
    for (int i = 0; i < 5; ++i)
        images.push_back(&r.object("Star", true, &stars).addComponent<engine::Image>());
    rate.Stars = &stars;
    rate.contentText = &r.text("Question");
    rate.RateUsBox = &r.object("Box");
    rate.ThanksBox = &r.object("Thanks", false);
    rate.SubmitButton = &r.object("Submit", false);
    // Enabling the dialogue is what sets the question and empties the stars, so it comes after the
    // fields are assigned.
    dialog.setActive(true);
    EXPECT_EQ(rate.contentText->text, "<b>Enjoying Patrol City?</b>");
    for (auto* s : images) EXPECT_EQ(s->sprite, rate.UnclickedStar);
    rate.starCliked(5);
    // Going down from five to two shows that stars beyond the choice are emptied again, not merely
    // that chosen ones are filled.
    rate.starCliked(2);
    EXPECT_TRUE(active(rate.SubmitButton));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(images[static_cast<size_t>(i)]->sprite, i < 2 ? rate.ClickedStar : rate.UnclickedStar);
    // Held by reference, so back() further down sees the addresses opened after this line.
    const auto& opened = r.world.service<engine::Application>().openedAddresses();
    rate.RateUsSubmit();
    // Two stars lead to a mail, not to the store. The subject is percent-encoded: %20 is a space
    // and %3A a colon.
    EXPECT_EQ(
        opened.back().rfind("mailto:feedback@patrolcity.example?subject=Feedback%20%3APatrol%20City", 0), 0u);
    EXPECT_TRUE(active(rate.ThanksBox));
    EXPECT_FALSE(active(rate.RateUsBox));
    rate.starCliked(4);
    rate.RateUsSubmit();
    EXPECT_EQ(opened.back(), "https://play.google.com/store/apps/details?id=com.patrolcity.game");
    dialog.setActive(false);
    dialog.setActive(true);
    // Reopening drops the earlier choice of four, so an old rating cannot be submitted again by
    // accident.
    EXPECT_EQ(rate.starsRated, 0);
}

// --- Profile ------------------------------------------------------------------------------------
struct ProfileRig : MenuRig {
    engine::GameObject& panel = object("Profile", false);
    ProfileScript& p = panel.addComponent<ProfileScript>();
    engine::Image& bar = object("Bar").addComponent<engine::Image>();
    ProfileRig() {
        p.p_Name = &text("Name");
        p.gold = &text("Gold");
        p.silver = &text("Silver");
        p.brozen = &text("Bronze");
        p.progress = &text("Progress");
        p.rankText = &text("Rank");
        p.progressFiller = &bar;
        p.getNamePanel = &object("NamePanel", false);
        p.inputField = &object("Field").addComponent<engine::InputField>();
        p.ranks = {{"Cadet", 0}, {"Officer", 500}, {"Chief", 1000}};
    }
    // Writes the counts straight to the preferences, where the index 0, 1 or 2 stands for gold,
    // silver or bronze, and then has the profile read them. AddBadge is bypassed, so a case can
    // start from any mix.
    void badges(int g, int s, int b) {
        prefs().setInt("Badge0", g);
        prefs().setInt("Badge1", s);
        prefs().setInt("Badge2", b);
        p.SetProfile();
    }
};

struct RankCase {
    const char* name;
    int gold, silver, bronze;
    const char* rank;
    const char* progress;
    float fill;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const RankCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileRanks : public ::testing::TestWithParam<RankCase> {};

// The fill is measured from zero, not from the threshold of the current rank: an Officer with 500
// of 1000 points shows half a bar.
TEST_P(ProfileRanks, PointsGiveTheRankAndTheWayToTheNext) {
    const RankCase& c = GetParam();
    ProfileRig r;
    r.badges(c.gold, c.silver, c.bronze);
    EXPECT_EQ(r.p.rankText->text, c.rank);
    EXPECT_EQ(r.p.progress->text, c.progress);
    EXPECT_FLOAT_EQ(r.bar.fillAmount(), c.fill);
    EXPECT_EQ(r.p.gold->text, std::to_string(c.gold));
    EXPECT_EQ(r.p.brozen->text, std::to_string(c.bronze));
}

// Gold counts 100 points, silver 50 and bronze 10: 4, 1 and 4 badges give 400 + 50 + 40 = 490, ten
// short of Officer, and 8, 3 and 5 give exactly 1000. Past the last rank the text goes on counting
// against that rank's threshold, while the fill stops at 1.
INSTANTIATE_TEST_SUITE_P(Badges, ProfileRanks,
                         ::testing::Values(RankCase{"NoBadges", 0, 0, 0, "Cadet", "0/500", 0.0f},
                                           RankCase{"JustBelowTheSecond", 4, 1, 4, "Cadet", "490/500", 0.98f},
                                           RankCase{"ExactlyTheSecond", 5, 0, 0, "Officer", "500/1000", 0.5f},
                                           RankCase{"ExactlyTheLast", 8, 3, 5, "Chief", "1000/1000", 1.0f},
                                           RankCase{"PastTheLast", 30, 0, 0, "Chief", "3000/1000", 1.0f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ProfileScript, PointsBelowTheFirstRankLeaveTheRankAreaAsItWas) {
    ProfileRig r;
    // No rank starts at zero here, so a player can have points and still no rank.
    r.p.ranks = {{"Recruit", 100}, {"Officer", 500}};
    r.p.rankText->text = "before";
    r.p.progress->text = "before";
    r.badges(0, 1, 4);  // 90 points
    EXPECT_EQ(r.p.rankText->text, "before");
    EXPECT_EQ(r.p.progress->text, "before");
    // The badge counts are refreshed even when no rank is reached; only the rank and progress
    // texts stay as they were.
    EXPECT_EQ(r.p.silver->text, "1");
    // One more bronze makes 100, exactly the first threshold, which already counts as reached.
    // AddBadge stores the new count and refreshes the texts by itself.
    r.p.AddBadge(2);  // 100 points
    EXPECT_EQ(r.p.rankText->text, "Recruit");
    EXPECT_EQ(r.prefs().getInt("Badge2"), 5);
}

TEST(ProfileScript, AFreshPlayerIsAskedForANameUntilOneIsConfirmed) {
    ProfileRig r;
    r.panel.setActive(true);
    EXPECT_EQ(r.p.p_Name->text, "Deridi");
    EXPECT_TRUE(active(r.p.getNamePanel));
    EXPECT_EQ(r.p.inputField->text(), "Deridi");
    r.p.SetName();  // confirmed without typing: the name shown is kept
    EXPECT_EQ(r.prefs().getString("Name"), "Deridi");
    EXPECT_EQ(r.prefs().getInt("SetName"), 1);
    // A name of blanks alone is not taken, so confirming keeps the earlier one.
    r.p.GetName("   ");
    r.p.SetName();
    EXPECT_EQ(r.prefs().getString("Name"), "Deridi");
    r.p.OpenNameChange();
    r.p.GetName("Sgt Pepper");
    r.p.SetName();
    EXPECT_EQ(r.p.p_Name->text, "Sgt Pepper");
    EXPECT_FALSE(active(r.p.getNamePanel));
    r.panel.setActive(false);
    // Enabling the panel again repeats the check made at the first showing; with SetName stored,
    // the name entry stays closed.
    r.panel.setActive(true);
    EXPECT_FALSE(active(r.p.getNamePanel));
}

}  // namespace
