// The ad manager on the main ad SDK stand-in: initialisation with the consent choice, the
// non-personalised flag, reloading after a close, rewarded videos that pay once, and the one
// persistent manager.
#include "services/admob_mediation_manager.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/packages/ads/main_ad_sdk.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "save_fixture_dir.hpp"
#include "services/ads_utility.hpp"
#include "services/demo_script.hpp"
#include "services/watch_ads.hpp"
#include "session/data_handler.hpp"
#include "session/save_load_manager.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::AdKind;
using patrol::AdmobMediationManager;
using patrol::AdsUtility;
using testing_support::LogCapture;

// The fixture adds the manager and sets its ids but does not start it, so each test chooses when
// InitilaizeAds runs and with which consent. The ids are short words because the tests tell
// recorded requests apart by unitId.
class AdManagerTest : public services_test::DataDirWorld {
protected:
    AdManagerTest() {
        auto& o = world.createObject("AdmobMediationManager");
        manager = &o.addComponent<AdmobMediationManager>();
        manager->InterestitialID = "inter";
        manager->RewardedID = "rewarded";
        manager->RewardedInterstatialID = "rewarded-inter";
        manager->AppOpenID = "app-open";
        manager->BannerID = "banner";
        manager->BigBannerID = "big";
        sdk().simulation().showSeconds = 0.0f;  // tests close adverts themselves
    }
    engine::MainAdSdk& sdk() { return world.service<engine::MainAdSdk>(); }
    // Initialise and let every first load finish.
    void ready(bool consent) {
        manager->InitilaizeAds(consent);
        world.runFor(2.0f);
        // A failed ASSERT leaves only this helper, not the test that called it: the failure is
        // recorded and the test runs on with a manager that has not started.
        ASSERT_TRUE(manager->is_initialized);
    }
    AdmobMediationManager* manager = nullptr;
};

class ConsentFlag : public AdManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ConsentFlag, EveryRequestCarriesTheConsentChoice) {
    const bool consent = GetParam();
    ready(consent);
    AdsUtility::showBanner();
    AdsUtility::ShowBigBanner(patrol::BigBannerPosition::Right, true);
    AdsUtility::showAd(false);  // shows the loaded one
    sdk().closeShowing(true);   // the next is requested at once
    world.runFrames(2);
    // The first loads in order, then the banners and the interstitial after the close.
    std::vector<std::string> units;
    for (const auto& r : sdk().requests()) {
        units.push_back(r.unitId);
        if (consent) {
            EXPECT_TRUE(r.extras.empty()) << r.unitId;
        } else {
            EXPECT_EQ(r.extras, (std::map<std::string, std::string>{{"npa", "1"}})) << r.unitId;
        }
    }
    // The whole list is compared, so a missing, extra or reordered request fails: four loads from
    // the start, two banners, and a second "inter" because the first was used up by being shown.
    EXPECT_EQ(units, (std::vector<std::string>{"inter", "rewarded", "rewarded-inter", "app-open", "banner",
                                               "big", "inter"}));
}
INSTANTIATE_TEST_SUITE_P(Choices, ConsentFlag, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Consent" : "NoConsent"; });

// The loading screen asks for its big banner (and the menu for its banner) before the consent
// answer has started the SDK, at every launch: they wait for it, then go with the answer's
// choice and load; hidden meanwhile, they are never requested.
TEST_F(AdManagerTest, BannersAskedForBeforeTheSdkIsStartedWaitForTheAnswer) {
    struct Case {
        bool consent;
        bool hiddenMeanwhile;
    };
    // The rounds share one world and one SDK, so each has to undo its own traces: the request list
    // is cleared at the top and the manager replaced at the bottom.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.consent ? "consent" : "no consent") +
                     (c.hiddenMeanwhile ? ", hidden" : ""));
        sdk().clearRequests();
        AdsUtility::ShowBigBanner(patrol::BigBannerPosition::Left, false);
        AdsUtility::showBanner();
        world.runFor(0.5f);
        EXPECT_TRUE(sdk().requests().empty()) << "nothing goes to an SDK that is not started";
        if (c.hiddenMeanwhile) {
            AdsUtility::hideBigBanner();
            AdsUtility::hideBanner();
        }
        ready(c.consent);
        std::vector<std::string> banners;
        for (const auto& r : sdk().requests()) {
            if (r.unitId != "banner" && r.unitId != "big") continue;
            banners.push_back(r.unitId);
            EXPECT_EQ(r.extras.count("npa"), c.consent ? 0u : 1u) << r.unitId;
        }
        if (c.hiddenMeanwhile) {
            EXPECT_TRUE(banners.empty());
            // The round before this one left two banners up, so this also needs them to have gone
            // with the manager that was destroyed.
            EXPECT_TRUE(sdk().visibleBanners().empty());
        } else {
            // The big banner was asked for first, yet the plain one is expected first: the order
            // is the manager's own, not that of the asking.
            EXPECT_EQ(banners, (std::vector<std::string>{"banner", "big"}));
            EXPECT_EQ(sdk().visibleBanners().size(), 2u) << "both loaded";
        }
        // Back to a manager that has not been started, for the next case.
        world.destroy(manager->gameObject());
        // The old manager must be gone before the new one is added, because a second manager
        // beside a living first destroys itself. The pointer is then set anew, as the old one no
        // longer points at a live component.
        world.runFrames(1);
        auto& o = world.createObject("AdmobMediationManager");
        manager = &o.addComponent<AdmobMediationManager>();
        manager->InterestitialID = "inter";
        manager->BannerID = "banner";
        manager->BigBannerID = "big";
    }
}

// The second call comes before the SDK has finished starting and the third after it, so both
// moments are covered. Four requests are one for each id loaded at the start; banners load only
// when asked for, and a repeated start would raise the count.
TEST_F(AdManagerTest, InitialisingTwiceKeepsTheFirstChoiceAndLoadsOnce) {
    manager->InitilaizeAds(false);
    manager->InitilaizeAds(true);
    world.runFor(2.0f);
    manager->InitilaizeAds(true);
    EXPECT_FALSE(manager->m_consent);
    EXPECT_EQ(sdk().requests().size(), 4u);
}

TEST_F(AdManagerTest, AnInterstitialThatFailedToLoadIsRequestedAgainAtTheNextShowAttempt) {
    sdk().setLoadFailure(AdKind::Interstitial, "no fill");
    LogCapture log;
    ready(true);
    EXPECT_TRUE(
        log.contains("AdmobMediationManager::HandleOnAdFailedToLoad: interstitial failed to load: no fill"));
    sdk().clearLoadFailure(AdKind::Interstitial);
    const auto before = sdk().requests().size();
    manager->ShowInterstitialAd();  // nothing to show: a request for next time
    EXPECT_FALSE(sdk().isShowing());
    EXPECT_EQ(sdk().requests().size(), before + 1);
    // No world time has passed since the request above, so its load cannot have finished, and this
    // attempt meets a load under way.
    manager->ShowInterstitialAd();  // still loading: no second request
    EXPECT_EQ(sdk().requests().size(), before + 1);
    world.runFor(1.5f);
    manager->ShowInterstitialAd();
    EXPECT_TRUE(sdk().isShowing());
}

// Hiding comes first, with no banner created yet, and must do nothing. Then the big banner is
// asked for twice and the plain one once: two visible banners, not three, show that the second big
// one took the first one's place.
TEST_F(AdManagerTest, BannersReplaceTheirPredecessorsAndHideHarmlessly) {
    ready(true);
    manager->HideBanner();
    manager->HideBigBanner();
    AdsUtility::ShowBigBanner(patrol::BigBannerPosition::Left, false);
    AdsUtility::ShowBigBanner(patrol::BigBannerPosition::Left, false);
    AdsUtility::showBanner();
    world.runFor(1.5f);
    ASSERT_EQ(sdk().visibleBanners().size(), 2u);
    AdsUtility::hideBigBanner();
    AdsUtility::hideBanner();
    EXPECT_TRUE(sdk().visibleBanners().empty());
}

TEST_F(AdManagerTest, TheWatchButtonFirstStartsALoadThenShowsAndPaysFiveHundredCoinsOnce) {
    world.createObject("DataHandler").addComponent<patrol::DataHandler>();
    sdk().simulation().loadDelay = 1.0f;
    manager->InitilaizeAds(true);
    world.runFor(0.6f);  // initialised; the first rewarded video is still loading
    auto& buttonObject = world.createObject("Watch");
    auto& button = buttonObject.addComponent<engine::Button>();
    buttonObject.addComponent<patrol::WatchAds>();
    world.runFrames(1);
    button.click();
    EXPECT_FALSE(sdk().isShowing());
    // The load takes 1 s and began no later than 0.6 s after InitilaizeAds, so at 1.6 s the video
    // is ready and this second tap can show it.
    world.runFor(1.0f);
    button.click();
    ASSERT_TRUE(sdk().isShowing());
    sdk().closeShowing(true);
    // Two seconds cover both the payment and the 1 s load of the next video, which the tap below
    // needs.
    world.runFor(2.0f);
    EXPECT_EQ(patrol::SaveLoadManager::LoadData()->coins, 500);
    // A video closed early pays nothing.
    button.click();
    ASSERT_TRUE(sdk().isShowing());
    sdk().closeShowing(false);
    world.runFor(2.0f);
    EXPECT_EQ(patrol::SaveLoadManager::LoadData()->coins, 500);
}

TEST_F(AdManagerTest, ATapWithNoVideoReadySaysSoStartsALoadAndPaysNothing) {
    world.createObject("DataHandler").addComponent<patrol::DataHandler>();
    sdk().simulation().loadDelay = 6.0f;
    auto& buttonObject = world.createObject("Watch");
    auto& button = buttonObject.addComponent<engine::Button>();
    auto& watch = buttonObject.addComponent<patrol::WatchAds>();
    auto& notice = world.createObject("NoVideo");
    notice.setActive(false);
    watch.noVideoNotice = &notice;
    world.runFrames(1);
    // Before the SDK is even initialised, and while the first video is still loading.
    button.click();
    EXPECT_TRUE(notice.activeSelf());
    world.runFor(patrol::WatchAds::kNoticeSeconds + 0.1f);
    EXPECT_FALSE(notice.activeSelf()) << "the notice goes by itself";
    manager->InitilaizeAds(true);
    world.runFor(0.6f);
    LogCapture log;
    button.click();
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_TRUE(log.contains("WatchAds: no rewarded video ready"));
    EXPECT_FALSE(sdk().isShowing());
    // A second tap a moment later keeps it up for the full time from then.
    world.runFor(2.0f);
    button.click();
    // Measured from the first tap this is kNoticeSeconds + 1.5 s, so a notice still timed from
    // that tap would be down by now. The further second below ends kNoticeSeconds + 0.5 s after
    // the second tap, when it has to be down.
    world.runFor(patrol::WatchAds::kNoticeSeconds - 0.5f);
    EXPECT_TRUE(notice.activeSelf());
    world.runFor(1.0f);
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_EQ(patrol::SaveLoadManager::LoadData()->coins, 0) << "no coins without a video";
    // Once one has loaded the tap shows it, and the notice stays down.
    world.runFor(2.0f);
    // By now the world has run 5.1 s + kNoticeSeconds since InitilaizeAds (0.6 + 2 - 0.5 + 1 + 2),
    // which has to outlast the SDK's start and the 6 s load. A shorter notice time could leave
    // this tap without a video.
    button.click();
    EXPECT_TRUE(sdk().isShowing());
    EXPECT_FALSE(notice.activeSelf());
    sdk().closeShowing(true);
    world.runFrames(2);
    EXPECT_EQ(patrol::SaveLoadManager::LoadData()->coins, patrol::WatchAds::kReward);
}

// ShowRewardedAd returns true because the video is shown, even though the component given cannot
// take a reward. That comes out only when the reward falls due, as a line in the log.
TEST_F(AdManagerTest, ARewardWithNobodyToPayIsLoggedAndPaysNothing) {
    ready(true);
    auto& other = world.createObject("NotAListener").addComponent<engine::Button>();
    LogCapture log;
    EXPECT_TRUE(manager->ShowRewardedAd(&other));
    sdk().closeShowing(true);
    EXPECT_TRUE(log.contains(AdmobMediationManager::kNullListenerLine));
}

// The frame lets the copy remove itself. Instance() and the facade's backend are checked
// separately, since the copy must neither take over either of them nor clear them on its way out.
TEST_F(AdManagerTest, ACopyInALaterSceneDestroysItselfAndTheFirstStaysTheFacadesManager) {
    ready(true);
    auto& copyObject = world.createObject("AdmobMediationManager (copy)");
    copyObject.addComponent<AdmobMediationManager>();
    world.runFrames(1);
    EXPECT_EQ(world.find("AdmobMediationManager (copy)", true), nullptr);
    EXPECT_EQ(AdmobMediationManager::Instance(), manager);
    EXPECT_EQ(AdsUtility::backend(), manager);
}

// The loads are still pending when the manager goes, and the 2 s afterwards let them fall due. The
// log is captured only after the destruction, so a line with the manager's prefix could come only
// from a late callback.
TEST_F(AdManagerTest, ADestroyedManagerGetsNoCallbacks) {
    manager->InitilaizeAds(true);
    world.runFor(0.6f);  // loads under way
    world.destroy(manager->gameObject());
    world.runFrames(1);
    LogCapture log;
    world.runFor(2.0f);
    EXPECT_FALSE(log.contains("AdmobMediationManager::"));
    EXPECT_EQ(AdsUtility::backend(), nullptr);
}

TEST_F(AdManagerTest, TheAppOpenAdvertShowsItsCoverUntilDismissed) {
    auto& cover = world.createObject("Cover");
    cover.setActive(false);
    manager->LoadingScreen = &cover;
    ready(true);
    manager->ShowAdAppOpenIfAvailable();
    world.runFrames(1);
    EXPECT_TRUE(cover.activeSelf());
    EXPECT_TRUE(manager->isAppOpenShowingAd);
    sdk().closeShowing(true);
    // No frame runs between the close and these checks: the manager takes the cover down and drops
    // the used advert within the close itself.
    EXPECT_FALSE(cover.activeSelf());
    EXPECT_FALSE(manager->isAppOpenShowingAd);
    EXPECT_EQ(manager->appOpen, nullptr);
}

TEST_F(AdManagerTest, AFailedAppOpenLoadIsLoggedWithItsReason) {
    sdk().setLoadFailure(AdKind::AppOpen, "timeout");
    LogCapture log;
    ready(false);
    EXPECT_TRUE(log.contains("Failed to load the ad. (reason: timeout)"));
    manager->ShowAdAppOpenIfAvailable();
    EXPECT_FALSE(sdk().isShowing());
}

}  // namespace

namespace {

// The count is shared by the panels: two videos on the first and one rewarded interstitial on the
// second make 3. The second has no label, so its reward shows up only when the first panel is next
// paid. The waits let the next advert load.
TEST_F(AdManagerTest, TheAdTestPanelCountsTheRewardsOfEveryPanelOfTheRun) {
    ready(true);
    auto& first = world.createObject("Panel1").addComponent<patrol::DemoScript>();
    auto& label = world.createObject("Label").addComponent<engine::Text>();
    first.rewardText = &label;
    auto& second = world.createObject("Panel2").addComponent<patrol::DemoScript>();
    first.ShowRewardedVideo();
    sdk().closeShowing(true);
    world.runFor(1.5f);
    second.ShowRewardedInterstitial();
    sdk().closeShowing(true);
    world.runFor(1.5f);
    first.ShowRewardedVideo();
    sdk().closeShowing(true);
    EXPECT_EQ(patrol::DemoScript::rewards(), 3);
    EXPECT_EQ(label.text, "Reward : 3");
}

}  // namespace
