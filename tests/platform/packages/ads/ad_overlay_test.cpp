// What the player sees of the simulated adverts: a full-screen panel that takes the taps while
// an advert is on screen, its close button, and the banner placeholders.
#include "platform/packages/ads/ad_overlay.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/packages/ads/main_ad_sdk.hpp"
#include "platform/packages/ads/second_ad_sdk.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {

using engine::AdKind;

// Gives each test a started SDK and a game button beneath the overlay, so that a raycast at the
// screen centre tells whether an advert is taking the taps.
class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() {
        sdk.simulation().showSeconds = 0.0f;
        sdk.initialize({});
        // Start-up has to finish before a test asks for an advert, because a load made earlier
        // fails.
        world.runFor(1.0f);
        // A game button under the advert.
        auto& canvas = world.createObject("Game");
        canvas.addComponent<engine::Canvas>();
        auto& b = world.createObject("Button", &canvas);
        b.addComponent<engine::RectTransform>().sizeDelta = {400, 200};
        b.addComponent<engine::Image>();
        gameButton = &b;
    }
    engine::GameObject* fullScreen() { return world.find("AdOverlay/FullScreen"); }
    engine::World world;
    // Bound from world, so world has to stay declared above it: members are initialised in
    // declaration order, and the constructor body already uses both.
    engine::MainAdSdk& sdk = world.service<engine::MainAdSdk>();
    engine::GameObject* gameButton = nullptr;
};

TEST_F(AdOverlayTest, AnAdvertOnScreenCoversTheGameAndTakesItsTaps) {
    auto ad = sdk.createAd(AdKind::Interstitial, "inter");
    ad->load({});
    world.runFor(1.5f);
    // Half of the 1920 x 1080 screen that the banner test measures, a point where the game button
    // lies.
    const engine::Vector2 centre{960, 540};
    // Checked before show() as well, because an advert that is merely loaded must leave the button
    // reachable.
    EXPECT_EQ(&world.service<engine::EventSystem>().raycast(centre)->gameObject(), gameButton);
    ASSERT_TRUE(ad->show());
    ASSERT_NE(fullScreen(), nullptr);
    EXPECT_EQ(&world.service<engine::EventSystem>().raycast(centre)->gameObject(), fullScreen());
    sdk.closeShowing(true);
    world.runFrames(1);
    EXPECT_EQ(fullScreen(), nullptr);
    EXPECT_EQ(&world.service<engine::EventSystem>().raycast(centre)->gameObject(), gameButton);
}

TEST_F(AdOverlayTest, ItsCloseButtonEndsARewardedVideoEarlyWithoutTheReward) {
    auto ad = sdk.createAd(AdKind::RewardedVideo, "rewarded");
    int paid = 0;
    bool closed = false;
    ad->callbacks.earnedReward = [&](const engine::AdReward&) { ++paid; };
    ad->callbacks.closed = [&] { closed = true; };
    ad->load({});
    world.runFor(1.5f);
    ASSERT_TRUE(ad->show());
    // The click goes through the button and not the SDK, so it proves that the button is wired to
    // an early close: closed runs and paid stays 0.
    world.find("AdOverlay/FullScreen/Close")->getComponent<engine::Button>()->click();
    world.runFrames(1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(fullScreen(), nullptr);
}

TEST_F(AdOverlayTest, BannersShowWhereTheyAreAndGoWhenHidden) {
    auto top = sdk.createBanner("banner", engine::BannerLayout::top());
    auto big = sdk.createBanner("big", engine::BannerLayout::at(200, 163, 6, 114));
    top->load({});
    big->load({});
    world.runFor(1.5f);
    std::vector<engine::Rect> rects;
    engine::GameObject* overlay = world.find("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    // The order of the children matters below: index 0 is the top banner, created first, and index
    // 1 is the big one.
    for (engine::Transform* c : overlay->transform().children()) {
        rects.push_back(c->gameObject().getComponent<engine::RectTransform>()->screenRect());
    }
    ASSERT_EQ(rects.size(), 2u);
    // The top banner: the full width, 50 dp high at the top edge (y counts up from the bottom).
    EXPECT_FLOAT_EQ(rects[0].width, 1920.0f);
    // One dp is 3 pixels here, so 50 dp are 150 pixels and the lower edge lies at 1080 - 150 =
    // 930.
    EXPECT_FLOAT_EQ(rects[0].y, 1080.0f - 150.0f);
    // The big banner: 200 x 163 dp, 6 dp from the left and 114 dp from the top.
    EXPECT_FLOAT_EQ(rects[1].x, 18.0f);
    // 200 dp x 3 = 600 pixels. The 114 dp from the top become 342, which puts the upper edge at
    // 738.
    EXPECT_FLOAT_EQ(rects[1].width, 600.0f);
    EXPECT_FLOAT_EQ(rects[1].yMax(), 1080.0f - 342.0f);
    // One banner is destroyed and the other only hidden, since either way must remove the
    // placeholder.
    big->destroy();
    top->hide();
    world.runFrames(2);
    EXPECT_EQ(overlay->transform().childCount(), 0);
}

// The ad code sizes its big banner as a share of the screen in dp (a width of w / 3.2): the
// stand-in draws that share of the canvas on any window and density, not the share it would
// have on the 640 dp reference phone.
TEST_F(AdOverlayTest, TheBigBannerCoversTheShareOfTheScreenItWasAskedFor) {
    struct Case {
        int width, height;
        float dpi;
    };
    for (const Case c : {Case{1920, 1080, 480.0f}, Case{1280, 720, 480.0f}, Case{1280, 720, 96.0f},
                         Case{1024, 768, 160.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.dpi));
        auto& screen = world.service<engine::Screen>();
        screen.setResolution(c.width, c.height);
        screen.setDpi(c.dpi);
        const int screenDp = static_cast<int>(static_cast<float>(c.width) / (c.dpi / 160.0f));
        auto big =
            sdk.createBanner("big", engine::BannerLayout::at(static_cast<int>(screenDp / 3.2), 100, 0, 0));
        big->load({});
        world.runFor(1.5f);
        engine::GameObject* banner = world.find("AdOverlay/Banner");
        ASSERT_NE(banner, nullptr);
        const engine::Rect rect = banner->getComponent<engine::RectTransform>()->screenRect();
        // The canvas the backends fit to these screens is 1920 units wide (none is wider than 16:9).
        EXPECT_NEAR(rect.width / 1920.0f, 1.0f / 3.2f, 0.01f);
        big->destroy();
        world.runFrames(2);
    }
}

// Repeats the cover and close check with the SDK that works by placement name instead of an advert
// object; the overlay paths are the same.
TEST(AdOverlaySecondSdk, ItsInterstitialCoversTheGameUntilClosed) {
    engine::World world;
    auto& sdk = world.service<engine::SecondAdSdk>();
    sdk.simulation().showSeconds = 0.0f;
    sdk.init("key", false);
    world.runFor(1.0f);
    sdk.loadInterstitial("P");
    world.runFor(1.5f);
    ASSERT_TRUE(sdk.showInterstitial("P"));
    ASSERT_NE(world.find("AdOverlay/FullScreen"), nullptr);
    world.find("AdOverlay/FullScreen/Close")->getComponent<engine::Button>()->click();
    world.runFrames(1);
    EXPECT_FALSE(sdk.isShowing());
    EXPECT_EQ(world.find("AdOverlay/FullScreen"), nullptr);
}

}  // namespace
