/*
 * Checks AdsUtility, the static facade through which the game asks for adverts. A table of screens
 * pins the arithmetic that sizes and places the big banner; the other tests build a world, call
 * the facade and compare what reaches a recording FakeAdManager, the log or the second ad SDK. The
 * fake is never handed to the facade: adding it to the world as a component is enough, so the
 * World has to exist before the first call. Screen metrics belong to the world too, and
 * showAd(true) goes to the second SDK instead of the manager.
 */
#include "services/ads_utility.hpp"

#include <gtest/gtest.h>

#include "platform/render/screen.hpp"

#include "platform/app/application.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/ads/second_ad_sdk.hpp"
#include "services/rewarded_video_listenrer.hpp"
#include "support/log_capture.hpp"

namespace {

using patrol::AdScreenMetrics;
using patrol::AdsUtility;
using patrol::BigBannerGeometry;
using patrol::BigBannerPosition;
using testing_support::LogCapture;

// The numbers in expected are width, height, x and y, the order in which ShowLargeBanner takes
// them.
struct GeometryCase {
    AdScreenMetrics screen;
    BigBannerPosition position;
    bool isGamePlay;
    BigBannerGeometry expected;
};

class BigBannerGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(BigBannerGeometryTest, TheBannerIsSizedAndPlacedInTruncatedDensityIndependentUnits) {
    const GeometryCase& c = GetParam();
    EXPECT_EQ(AdsUtility::bigBannerGeometry(c.screen, c.position, c.isGamePlay), c.expected);
}

// A position that is neither Left nor Right: the banner keeps its size and y, and x falls back to
// 0.
const auto kOther = static_cast<BigBannerPosition>(2);
// Pixels become units as pixels * 160 / dpi, cut to whole numbers: 2400 * 160 / 420 = 914.28 gives
// 914. Gameplay changes only y, which is 40 less than in the menu: 114 becomes 74.
INSTANTIATE_TEST_SUITE_P(
    Screens, BigBannerGeometryTest,
    ::testing::Values(
        // 1920x1080 at 480 dpi: W 640, H 360.
        GeometryCase{{1920, 1080, 480}, BigBannerPosition::Left, false, {200, 163, 6, 114}},
        GeometryCase{{1920, 1080, 480}, BigBannerPosition::Right, false, {200, 163, 419, 114}},
        GeometryCase{{1920, 1080, 480}, BigBannerPosition::Left, true, {200, 163, 6, 74}},
        GeometryCase{{1920, 1080, 480}, BigBannerPosition::Right, true, {200, 163, 419, 74}},
        GeometryCase{{1920, 1080, 480}, kOther, false, {200, 163, 0, 114}},
        // 2400x1080 at 420 dpi: W 914 (914.28), H 411 (411.43); 285.6 and 186.8 truncate.
        GeometryCase{{2400, 1080, 420}, BigBannerPosition::Left, false, {285, 186, 9, 127}},
        GeometryCase{{2400, 1080, 420}, BigBannerPosition::Right, true, {285, 186, 599, 87}},
        // An unknown density counts as 160 dpi: W 800, H 480.
        GeometryCase{{800, 480, 0}, BigBannerPosition::Right, false, {250, 218, 524, 146}}),
    [](const auto& param) {
        // gtest allows only letters, digits and underscores in a case name. The dpi is cast to int
        // because to_string of a float would add a decimal point, and the position goes in as its
        // number, so kOther has a name as well: "1920x1080at480Position2Menu".
        const GeometryCase& c = param.param;
        return std::to_string(c.screen.widthPixels) + "x" + std::to_string(c.screen.heightPixels) + "at" +
               std::to_string(static_cast<int>(c.screen.dpi)) + "Position" +
               std::to_string(static_cast<int>(c.position)) + (c.isGamePlay ? "Gameplay" : "Menu");
    });

// A stand-in ad manager that writes down what it is asked.
class FakeAdManager : public engine::Behaviour, public patrol::AdsBackend {
public:
    std::vector<std::string> calls;
    engine::Component* lastCaller = nullptr;
    void ShowInterstitialAd() override { calls.push_back("ShowInterstitialAd"); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowLargeBanner(int w, int h, int x, int y) override {
        calls.push_back("ShowLargeBanner " + std::to_string(w) + " " + std::to_string(h) + " " +
                        std::to_string(x) + " " + std::to_string(y));
    }
    void HideBigBanner() override { calls.push_back("HideBigBanner"); }
    bool ShowRewardedAd(engine::Component* c) override {
        calls.push_back("ShowRewardedAd");
        lastCaller = c;
        return true;
    }
    bool ShowRewardedInterstitialAd(engine::Component* c) override {
        calls.push_back("ShowRewardedInterstitialAd");
        lastCaller = c;
        return true;
    }
    bool IsRewardedVideoReady() const override { return true; }
};

class Shop : public engine::Behaviour, public patrol::RewardedVideoListenrer {
public:
    void RewardedVideoComplete() override {}
    void RewardedInterstatialComplete() override {}
};

// Having no manager is an ordinary state: seven calls give seven notes and no error. The geometry
// is worked out even so, here from a new world's default screen of 1920x1080 at 480 dpi.
TEST(AdsUtility, WithoutAnAdManagerEveryCallIsAcceptedAndLogged) {
    engine::World world;
    LogCapture log;
    AdsUtility::showAd(false);
    AdsUtility::ShowBigBanner(BigBannerPosition::Left, false);
    AdsUtility::hideBigBanner();
    AdsUtility::showBanner();
    AdsUtility::hideBanner();
    AdsUtility::showRewardedVideo(nullptr);
    AdsUtility::showRewardedInterstatial(nullptr);
    EXPECT_TRUE(log.inOrder(
        {"AdsUtility: showAd(false)", "AdsUtility: ShowBigBanner(Left, false) -> 200x163 at 6,114",
         "AdsUtility: hideBigBanner()", "AdsUtility: showBanner()", "AdsUtility: hideBanner()",
         "AdsUtility: showRewardedVideo()", "AdsUtility: showRewardedInterstatial()"}));
    EXPECT_EQ(log.count("no ad manager yet"), 7);
    EXPECT_TRUE(log.errors().empty());
}

TEST(AdsUtility, CallsGoToTheAdManagerInTheLoadedScenesWithTheBannerGeometryOfTheScreen) {
    engine::World world;
    auto& manager = world.createObject("AdmobMediationManager").addComponent<FakeAdManager>();
    auto& shop = world.createObject("Shop").addComponent<Shop>();
    AdsUtility::setScreenMetrics({2400, 1080, 420});
    AdsUtility::showAd(false);
    AdsUtility::ShowBigBanner(BigBannerPosition::Right, true);
    AdsUtility::hideBigBanner();
    AdsUtility::showBanner();
    AdsUtility::hideBanner();
    AdsUtility::showRewardedVideo(&shop);
    EXPECT_EQ(manager.lastCaller, &shop);
    // The null comes after a call with the shop, so lastCaller can be null only if the facade
    // really passed it on.
    AdsUtility::showRewardedInterstatial(nullptr);
    EXPECT_EQ(manager.lastCaller, nullptr);
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"ShowInterstitialAd", "ShowLargeBanner 285 186 599 87",
                                                       "HideBigBanner", "ShowBanner", "HideBanner",
                                                       "ShowRewardedAd", "ShowRewardedInterstitialAd"}));
}

TEST(AdsUtility, ADestroyedAdManagerIsNoLongerCalled) {
    engine::World world;
    auto& object = world.createObject("AdmobMediationManager");
    object.addComponent<FakeAdManager>();
    AdsUtility::showBanner();
    // Shows that the manager was found while it lived; without this the null below would prove
    // nothing.
    EXPECT_NE(AdsUtility::backend(), nullptr);
    world.destroy(object);
    world.runFrames(1);
    EXPECT_EQ(AdsUtility::backend(), nullptr);
    LogCapture log;
    AdsUtility::showBanner();
    EXPECT_TRUE(log.contains("no ad manager yet"));
}

// The banner is laid out on the window the game draws to, as the backend sized it.
TEST(AdsUtility, TheBigBannerIsLaidOutOnTheWindowsScreen) {
    engine::World world;
    auto& manager = world.createObject("AdmobMediationManager").addComponent<FakeAdManager>();
    world.service<engine::Screen>().setResolution(2400, 1080);
    world.service<engine::Screen>().setDpi(420);
    AdsUtility::ShowBigBanner(BigBannerPosition::Right, true);
    world.service<engine::Screen>().setResolution(1280, 720);
    world.service<engine::Screen>().setDpi(160);
    // At 160 dpi a unit is one pixel, so W is 1280 and H 720. The new numbers show that the screen
    // is read at each call; metrics kept from the first call would give 285x186 again.
    AdsUtility::ShowBigBanner(BigBannerPosition::Left, false);
    EXPECT_EQ(manager.calls,
              (std::vector<std::string>{"ShowLargeBanner 285 186 599 87", "ShowLargeBanner 400 327 12 212"}));
}

// The first world is gone before the second is made, so metrics held outside the world would show
// here as 800 and 160 instead of the defaults.
TEST(AdsUtility, EachWorldHasItsOwnScreen) {
    {
        engine::World first;
        AdsUtility::setScreenMetrics({800, 480, 160});
    }
    engine::World second;
    EXPECT_EQ(AdsUtility::screenMetrics().widthPixels, 1920);
    EXPECT_EQ(AdsUtility::screenMetrics().dpi, 480.0f);
}

// The times are chosen around the delays: 0.2 s passes the 0.1 s start, and 0.6 s the 0.5 s load.
// The false given to init is the consent, which is why the request carries npa. The second call
// shows the loaded advert and requests its successor, making two requests.
TEST(AdsUtility, TheSelectionInterstitialComesFromTheSecondSdkAndTheNextIsRequestedEitherWay) {
    engine::World world;
    ASSERT_EQ(world.service<engine::Application>().loadSettings(std::string(PC_SOURCE_DIR) +
                                                                "/content/settings.json"),
              "");
    auto& sdk = world.service<engine::SecondAdSdk>();
    sdk.simulation().initDelay = 0.1f;
    sdk.simulation().loadDelay = 0.5f;
    sdk.init("key", false);
    world.runFor(0.2f);

    AdsUtility::showAd(true);  // nothing ready yet: only a request
    EXPECT_FALSE(sdk.isShowing());
    ASSERT_EQ(sdk.requests().size(), 1u);
    EXPECT_EQ(sdk.requests()[0].unitId, "SelectionScene");
    EXPECT_EQ(sdk.requests()[0].extras, (std::map<std::string, std::string>{{"npa", "1"}}));
    world.runFor(0.6f);

    AdsUtility::showAd(true);
    EXPECT_TRUE(sdk.isShowing());
    EXPECT_EQ(sdk.requests().size(), 2u);
}

// No settings are loaded here, unlike in the test above, and the call must come back with exactly
// one logged error.
TEST(AdsUtility, TheSelectionInterstitialWithoutSettingsIsAnErrorNotACrash) {
    engine::World world;
    LogCapture log;
    AdsUtility::showAd(true);
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
