/*
 * Drives the two simulated advert SDKs on a world's clock and checks what they report through
 * callbacks, recorded requests and state queries. An advert goes from creation through load to
 * show and close, and the delayed steps complete as the test runs the world. The fixtures set
 * short delays and gather callbacks into counters or an ordered event list, which the tests
 * compare after each stretch of time. Initialisation must finish before a load can succeed, so the
 * main fixture completes it in SetUp, while the second leaves it to the tests because its outcome
 * is checked too.
 */
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/packages/ads/main_ad_sdk.hpp"
#include "platform/packages/ads/second_ad_sdk.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::AdKind;
using engine::AdRequest;
using engine::BannerLayout;
using engine::FullScreenAd;
using engine::MainAdSdk;
using engine::SecondAdSdk;
using Extras = std::map<std::string, std::string>;

// Starts the main SDK with known delays, so that tests can stop the clock just before or just
// after a load (0.5 s) or a timed close (2 s).
class MainAdSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk.simulation().initDelay = 0.1f;
        sdk.simulation().loadDelay = 0.5f;
        sdk.simulation().showSeconds = 2.0f;
        sdk.initialize([this] { ++initialised; });
        // Twice the 0.1 s start-up delay, so initialisation is over before a test body begins.
        world.runFor(0.2f);
    }
    /// A loaded advert of `kind` with counters on its callbacks.
    std::shared_ptr<FullScreenAd> loaded(AdKind kind) {
        // The unit id comes from the kind, and the callbacks are set before load() so that no
        // result can be missed. The 0.6 s run outlasts the 0.5 s load delay. A load told to fail
        // also comes back through here, with its reason in failures, so callers that need a loaded
        // advert assert on show().
        auto ad = sdk.createAd(kind, "unit-" + std::string(engine::toString(kind)));
        ad->callbacks.loaded = [this] { ++loads; };
        ad->callbacks.failedToLoad = [this](const std::string& why) { failures.push_back(why); };
        ad->callbacks.opened = [this] { ++opens; };
        ad->callbacks.closed = [this] { ++closes; };
        ad->callbacks.earnedReward = [this](const engine::AdReward& r) { rewards += r.amount; };
        ad->load(AdRequest::withConsent(true));
        world.runFor(0.6f);
        return ad;
    }

    engine::World world;
    MainAdSdk& sdk = world.service<MainAdSdk>();
    int initialised = 0, loads = 0, opens = 0, closes = 0;
    double rewards = 0;
    std::vector<std::string> failures;
};

// Requests are recorded when load() is called, in call order: no time passes between the loads and
// the checks. Refused consent adds the extra npa=1, while granted consent leaves the extras empty.
TEST_F(MainAdSdkTest, RequestsAreRecordedWithTheirConsentExtras) {
    EXPECT_EQ(initialised, 1);
    auto personal = sdk.createAd(AdKind::Interstitial, "inter");
    personal->load(AdRequest::withConsent(true));
    auto anonymous = sdk.createAd(AdKind::RewardedVideo, "video");
    anonymous->load(AdRequest::withConsent(false));
    auto banner = sdk.createBanner("big", BannerLayout::at(200, 163, 6, 114));
    banner->load(AdRequest::withConsent(false));
    ASSERT_EQ(sdk.requests().size(), 3u);
    EXPECT_EQ(sdk.requests()[0].unitId, "inter");
    EXPECT_EQ(sdk.requests()[0].extras, Extras{});
    EXPECT_EQ(sdk.requests()[1].kind, AdKind::RewardedVideo);
    EXPECT_EQ(sdk.requests()[1].extras, (Extras{{"npa", "1"}}));
    EXPECT_EQ(sdk.requests()[2].kind, AdKind::Banner);
    // A banner's detail is built from its layout as width x height at x,y, so at(200, 163, 6, 114)
    // reads "200x163 at 6,114".
    EXPECT_EQ(sdk.requests()[2].detail, "200x163 at 6,114");
    EXPECT_EQ(sdk.requests()[2].extras, (Extras{{"npa", "1"}}));
}

TEST_F(MainAdSdkTest, AnAdvertLoadsAfterTheDelayInRealTimeEvenWhilePaused) {
    // Stops scaled game time. The load must still finish, at 0.4 + 0.2 = 0.6 s of real time
    // against a delay of 0.5 s.
    world.clock().timeScale = 0.0f;
    auto ad = sdk.createAd(AdKind::Interstitial, "inter");
    ad->callbacks.loaded = [this] { ++loads; };
    ad->load(AdRequest{});
    world.runFor(0.4f);
    EXPECT_FALSE(ad->isLoaded());
    world.runFor(0.2f);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(loads, 1);
}

TEST_F(MainAdSdkTest, ALoadCompletesOnALaterFrameEvenWithNoDelay) {
    sdk.simulation().loadDelay = 0.0f;
    auto ad = sdk.createAd(AdKind::AppOpen, "open", "landscape-left");
    ad->load(AdRequest{});
    // Even with a delay of 0 the result may not arrive inside load(), so a caller can rely on
    // load() returning before its callbacks run.
    EXPECT_FALSE(ad->isLoaded());
    world.runFrames(1);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(sdk.requests().back().detail, "landscape-left");
}

// Uses a bare world instead of the fixture, whose SetUp would already have initialised the SDK.
// The failure must come through the callback, and its text has to name the cause.
TEST(MainAdSdkBeforeInit, ALoadBeforeInitialisationFails) {
    engine::World world;
    auto& sdk = world.service<MainAdSdk>();
    auto ad = sdk.createAd(AdKind::Interstitial, "inter");
    std::string why;
    ad->callbacks.failedToLoad = [&](const std::string& w) { why = w; };
    ad->load(AdRequest{});
    world.runFor(2.0f);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_NE(why.find("not initialised"), std::string::npos);
}

// One row of the show test: which kind is shown, how it ends and the total reward expected
// afterwards.
struct ShowCase {
    const char* name;
    AdKind kind;
    bool watchedToEnd;  // closed by itself (true) or by the player early (false)
    double reward;
};

// Inherits the started SDK and the loaded() helper, and adds the row as the test parameter.
class MainAdSdkShowTest : public MainAdSdkTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(MainAdSdkShowTest, AShownAdvertIsOnScreenUntilClosedAndPaysOnlyRewardedKindsWatchedToTheEnd) {
    const ShowCase c = GetParam();
    auto ad = loaded(c.kind);
    ASSERT_TRUE(ad->show());
    EXPECT_TRUE(sdk.isShowing());
    world.runFrames(1);
    EXPECT_EQ(opens, 1);
    if (c.watchedToEnd) {
        // The frame above plus 1.9 s stays just under the 2 s show time; the next 0.2 s passes it,
        // so the advert closes by itself.
        world.runFor(1.9f);
        EXPECT_TRUE(sdk.isShowing());
        world.runFor(0.2f);
    } else {
        // False marks the advert as not watched to the end, which is why the rewarded kinds expect
        // 0 in these rows.
        sdk.closeShowing(false);
    }
    EXPECT_FALSE(sdk.isShowing());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, c.reward);
    EXPECT_FALSE(ad->show()) << "an advert is shown once";
    // Runs past the whole show time once more, so that a timer left over from an early close would
    // show up as a late reward.
    world.runFor(3.0f);
    EXPECT_EQ(rewards, c.reward);
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MainAdSdkShowTest,
    ::testing::Values(ShowCase{"Interstitial", AdKind::Interstitial, true, 0.0},
                      ShowCase{"AppOpen", AdKind::AppOpen, true, 0.0},
                      ShowCase{"RewardedVideoWatched", AdKind::RewardedVideo, true, 1.0},
                      ShowCase{"RewardedVideoClosedEarly", AdKind::RewardedVideo, false, 0.0},
                      ShowCase{"RewardedInterstitialWatched", AdKind::RewardedInterstitial, true, 1.0},
                      ShowCase{"RewardedInterstitialClosedEarly", AdKind::RewardedInterstitial, false, 0.0}),
    [](const auto& p) { return std::string(p.param.name); });

// A failure is set per kind and stays until it is cleared. The same advert object can then load
// again, so a failed load does not use it up.
TEST_F(MainAdSdkTest, AFailingKindReportsItsReasonAndCannotBeShown) {
    sdk.setLoadFailure(AdKind::RewardedVideo, "no fill");
    auto ad = loaded(AdKind::RewardedVideo);
    EXPECT_EQ(failures, std::vector<std::string>{"no fill"});
    std::string showError;
    // Set after the failed load because loaded() leaves this callback empty; show() has to return
    // false and also give a reason here.
    ad->callbacks.failedToShow = [&](const std::string& w) { showError = w; };
    EXPECT_FALSE(ad->show());
    EXPECT_FALSE(showError.empty());
    EXPECT_FALSE(sdk.isShowing());
    sdk.clearLoadFailure(AdKind::RewardedVideo);
    ad->load(AdRequest{});
    world.runFor(0.6f);
    EXPECT_TRUE(ad->isLoaded());
}

// The refused show() must leave the first advert in place, which showingAd() confirms by identity.
TEST_F(MainAdSdkTest, OnlyOneFullScreenAdvertIsOnScreenAtATime) {
    auto first = loaded(AdKind::Interstitial);
    auto second = loaded(AdKind::RewardedVideo);
    ASSERT_TRUE(first->show());
    EXPECT_FALSE(second->show());
    EXPECT_EQ(sdk.showingAd(), first.get());
}

TEST_F(MainAdSdkTest, ReplacingTheAdvertInsideItsOwnClosedCallbackIsSafe) {
    auto ad = loaded(AdKind::Interstitial);
    // The callback keeps the address of the local pointer, not a copy. A shared_ptr copy stored in
    // the advert's own callback would keep that advert alive, and the replacement has to be
    // visible in ad itself.
    auto* holder = &ad;
    ad->callbacks.closed = [this, holder] {
        (*holder)->destroy();
        *holder = sdk.createAd(AdKind::Interstitial, "next");
        (*holder)->load(AdRequest{});
    };
    ASSERT_TRUE(ad->show());
    sdk.closeShowing(true);
    // No frame has run since closeShowing(), so this also shows that the closed callback runs
    // inside that call.
    EXPECT_EQ(ad->unitId(), "next");
    world.runFor(0.6f);
    EXPECT_TRUE(ad->isLoaded());
}

// Covers both ways to abandon a pending load: destroy() with the pointer still held, and releasing
// the last pointer. One second is twice the load delay, so a surviving callback would have raised
// loads.
TEST_F(MainAdSdkTest, ADestroyedOrDroppedAdvertCallsNothing) {
    auto ad = sdk.createAd(AdKind::Interstitial, "inter");
    ad->callbacks.loaded = [this] { ++loads; };
    ad->load(AdRequest{});
    ad->destroy();
    auto dropped = sdk.createAd(AdKind::Interstitial, "inter");
    dropped->callbacks.loaded = [this] { ++loads; };
    dropped->load(AdRequest{});
    dropped.reset();
    world.runFor(1.0f);
    EXPECT_EQ(loads, 0);
}

TEST_F(MainAdSdkTest, BannersAreVisibleOnceLoadedUntilHiddenOrDestroyed) {
    auto top = sdk.createBanner("banner", BannerLayout::top());
    top->load(AdRequest{});
    EXPECT_TRUE(sdk.visibleBanners().empty());
    world.runFor(0.6f);
    ASSERT_EQ(sdk.visibleBanners().size(), 1u);
    EXPECT_TRUE(sdk.visibleBanners()[0]->layout().adaptiveTop);
    top->hide();
    EXPECT_TRUE(sdk.visibleBanners().empty());
    // Shown again first, so that the empty list below is due to destroy() and not to the earlier
    // hide().
    top->show();
    top->destroy();
    EXPECT_TRUE(sdk.visibleBanners().empty());
}

// Writes the listener's calls as text into one list, so a single comparison checks their order,
// placement and number. The tests call init() themselves, since they need different consent and
// outcomes.
class SecondAdSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk.simulation().initDelay = 0.1f;
        sdk.simulation().loadDelay = 0.5f;
        sdk.simulation().showSeconds = 2.0f;
        sdk.setListener({
            [this](bool ok, const std::string& error) { inits.push_back(ok ? "ok" : error); },
            [this](const std::string& p) { events.push_back("ready " + p); },
            [this](const std::string& p, const std::string& e) { events.push_back("failed " + p + " " + e); },
            [this](const std::string& p) { events.push_back("opened " + p); },
            [this](const std::string& p) { events.push_back("closed " + p); },
        });
    }
    engine::World world;
    SecondAdSdk& sdk = world.service<SecondAdSdk>();
    std::vector<std::string> inits, events;
};

TEST_F(SecondAdSdkTest, APlacementLoadsShowsAndClosesItselfWithConsentCarriedOnRequests) {
    sdk.init("key", false);
    world.runFor(0.2f);
    ASSERT_EQ(inits, std::vector<std::string>{"ok"});
    // Refused because nothing is loaded yet. It must leave no event and no request either, as the
    // exact lists at the end prove.
    EXPECT_FALSE(sdk.showInterstitial("SelectionScene"));
    sdk.loadInterstitial("SelectionScene");
    world.runFor(0.6f);
    EXPECT_TRUE(sdk.isInterstitialReady("SelectionScene"));
    ASSERT_TRUE(sdk.showInterstitial("SelectionScene"));
    EXPECT_TRUE(sdk.isShowing());
    // Showing uses up the loaded advert, so the placement needs a new load before it can be shown
    // again.
    EXPECT_FALSE(sdk.isInterstitialReady("SelectionScene"));
    world.runFor(2.1f);
    EXPECT_FALSE(sdk.isShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"ready SelectionScene", "opened SelectionScene",
                                                "closed SelectionScene"}));
    ASSERT_EQ(sdk.requests().size(), 1u);
    EXPECT_EQ(sdk.requests()[0].unitId, "SelectionScene");
    EXPECT_EQ(sdk.requests()[0].extras, (Extras{{"npa", "1"}}));
}

TEST_F(SecondAdSdkTest, FailuresOfInitAndLoadAreReported) {
    // Applies to one init() only: the second call below succeeds without the failure being
    // cleared.
    sdk.setInitFailure("bad key");
    sdk.init("key", true);
    world.runFor(0.2f);
    EXPECT_EQ(inits, std::vector<std::string>{"bad key"});
    EXPECT_FALSE(sdk.isInitialized());
    sdk.loadInterstitial("P");
    world.runFor(0.6f);
    ASSERT_EQ(events.size(), 1u);
    // A load without a successful init is reported as a failed event for the placement, not
    // thrown.
    EXPECT_NE(events[0].find("not initialised"), std::string::npos);

    sdk.init("key", true);
    world.runFor(0.2f);
    EXPECT_TRUE(sdk.isInitialized());
    sdk.setLoadFailure("no fill");
    sdk.loadInterstitial("P");
    world.runFor(0.6f);
    EXPECT_EQ(events.back(), "failed P no fill");
    EXPECT_EQ(sdk.requests().back().extras, Extras{});
}

}  // namespace
