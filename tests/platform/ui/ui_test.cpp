// Taps on the interface: hit tests, clicks, groups that block, and the controls' values.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"

using namespace engine;

namespace {

// The members after world refer to things inside it, so it must stay declared first. Listeners
// capture this, so a Hud mustn't be copied or moved once it has buttons.
struct Hud {
    World world;
    ScriptedInput& script = world.service<ScriptedInput>();
    GameObject& canvas = world.createObject("Canvas");
    // Shared by the buttons made through button(), so a test with several must replace a listener
    // to tell them apart.
    int clicks = 0;
    Hud() {
        canvas.addComponent<Canvas>();
        world.service<EventSystem>();
    }
    // A 200 x 100 button, placed from the centre of its parent. At {0, 0} on the unscaled canvas
    // it covers x 860 to 1060 and y 490 to 590.
    Button& button(const char* name, Vector2 pos, GameObject* parent = nullptr) {
        auto& o = world.createObject(name, parent ? parent : &canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = {200, 100};
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        b.onClick.addListener([this] { ++clicks; });
        return b;
    }
    void tap(Vector2 p) {
        script.tap(p);
        // A tap takes two frames, press then release, and the click comes with the second.
        world.runFrames(2);
    }
};

TEST(Ui, ATapOnAButtonClicksItOnceOnRelease) {
    Hud hud;
    hud.button("Play", {0, 0});  // centred on the 1920x1080 canvas
    hud.script.tap({960, 540});
    hud.world.runFrames(1);
    EXPECT_EQ(hud.clicks, 0);
    hud.world.runFrames(1);
    EXPECT_EQ(hud.clicks, 1);
    hud.tap({100, 100});  // outside
    EXPECT_EQ(hud.clicks, 1);
}

TEST(Ui, TheTopmostElementTakesTheTap) {
    Hud hud;
    int front = 0;
    hud.button("Back", {0, 0});
    // Covers x 910 to 1110, so the tap at x 960 lies on both buttons. The one created later is in
    // front.
    auto& cover = hud.button("Front", {50, 0});
    cover.onClick.removeAllListeners();
    cover.onClick.addListener([&] { ++front; });
    hud.tap({960, 540});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(hud.clicks, 0);
}

TEST(Ui, AGroupThatIsNotInteractableOrBlocksNothingStopsClicks) {
    Hud hud;
    auto& panel = hud.world.createObject("Panel", &hud.canvas);
    panel.addComponent<RectTransform>().stretch();
    auto& group = panel.addComponent<CanvasGroup>();
    auto& b = hud.button("Resume", {0, 0}, &panel);
    group.interactable = false;
    EXPECT_FALSE(b.click());
    hud.tap({960, 540});
    EXPECT_EQ(hud.clicks, 0);
    group.interactable = true;
    // The group is interactable again, so this pass shows that being skipped by the hit test is
    // enough to stop a click.
    group.blocksRaycasts = false;
    hud.tap({960, 540});
    EXPECT_EQ(hud.clicks, 0);
    group.blocksRaycasts = true;
    hud.tap({960, 540});
    EXPECT_EQ(hud.clicks, 1);
    panel.setActive(false);
    EXPECT_FALSE(b.click());
}

TEST(Ui, AnchorsPlaceElementsInsideTheirParent) {
    Hud hud;
    auto& o = hud.world.createObject("Corner", &hud.canvas);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.pivot = {1, 1};
    rt.sizeDelta = {300, 120};
    const Rect r = rt.screenRect();
    // Anchor and pivot are both the top right corner, so x is 1920 - 300 = 1620 and y is 1080 -
    // 120 = 960. The y axis points up and the rectangle starts at its lower left.
    EXPECT_FLOAT_EQ(r.x, 1620);
    EXPECT_FLOAT_EQ(r.y, 960);
    EXPECT_FLOAT_EQ(r.width, 300);
}

TEST(Ui, AScaledCanvasKeepsItsLayoutInProportionAndTapsStillHit) {
    // A 1280 x 720 window showing the 1920 x 1080 layout.
    Hud hud;
    auto& canvas = *hud.canvas.getComponent<Canvas>();
    canvas.scaleFactor = 2.0f / 3.0f;
    auto& corner = hud.world.createObject("Corner", &hud.canvas);
    auto& rt = corner.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.pivot = {1, 1};
    rt.sizeDelta = {300, 120};
    rt.anchoredPosition = {-30, -60};
    const Rect r = rt.screenRect();
    // Offsets shrink along with sizes: at two thirds, 30 and 60 become 20 and 40, and 300 x 120
    // becomes 200 x 80.
    EXPECT_FLOAT_EQ(r.x, 1280 - 20 - 200);
    EXPECT_FLOAT_EQ(r.y, 720 - 40 - 80);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 80);

    Button& b = hud.button("Fire", {300, -150});  // centre (960 + 300, 540 - 150) at scale 1
    // The scaled centre is (840, 260), and the button covers about x 773 to 907 and y 227 to 293,
    // so the unscaled point (1260, 390) misses it.
    hud.tap({(960 + 300) * 2.0f / 3.0f, (540 - 150) * 2.0f / 3.0f});
    EXPECT_EQ(hud.clicks, 1);
    hud.tap({960 + 300, 540 - 150});  // where it would be unscaled: outside it now
    EXPECT_EQ(hud.clicks, 1);
    (void)b;
}

TEST(Ui, SlidersClampAndReportOnlyChanges) {
    Hud hud;
    auto& s = hud.world.createObject("Bar", &hud.canvas).addComponent<Slider>();
    std::vector<float> heard;
    s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
    s.setValue(0.5f);
    s.setValue(0.5f);
    s.setValue(7.0f);
    // Three calls but two reports: the repeated 0.5 is no change, and 7 is clamped to 1 before it
    // is reported.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
    s.maxValue = 10;
    s.wholeNumbers = true;
    s.setValue(3.4f);
    EXPECT_FLOAT_EQ(s.value(), 3.0f);
}

TEST(Ui, TypedTextIsCleanedAndLimited) {
    struct Case {
        std::string typed;
        int limit;
        std::string expected;
    };
    // A limit of 0 means none, and otherwise it counts characters, not bytes: "Renée" cut to 4
    // keeps five bytes, as é takes two. The literal is split because the hex escape would swallow
    // the final e. A lone 0xC3 is dropped since the byte that should follow is missing.
    const Case cases[] = {
        {"Officer", 0, "Officer"},
        {"Off\ticer\n", 0, "Officer"},
        {"Ren\xC3\xA9"
         "e",
         4, "Ren\xC3\xA9"},
        {"bad\xFF\xC3", 0, "bad"},
        {"abcdefgh", 5, "abcde"},
    };
    for (const auto& c : cases) EXPECT_EQ(InputField::clean(c.typed, c.limit), c.expected) << c.typed;
}

}  // namespace

// A mouse held at a point, its left button bound to "Fire1" as the desktop binds it.
class HeldMouse final : public InputSource {
public:
    Vector2 at;
    bool down = false;
    void sample(InputFrame& frame, float) override {
        frame.hasPointer = true;
        frame.pointer = at;
        frame.pointerButtons[0] = down;
        // Names the action as coming from the pointer, apart from a key bound to the same action,
        // so a press taken by the interface can be withheld without silencing the key.
        if (down) frame.pointerBound[0].emplace("Fire1");
    }
};

TEST(Ui, APressTheInterfaceTakesIsNotGameInput) {
    Hud hud;
    hud.button("Aim", {0, 0});
    HeldMouse mouse;
    Input& input = hud.world.service<Input>();
    // The input keeps using this very object, as the changes made to mouse below take effect, so
    // it is removed before mouse goes out of scope.
    input.addSource(mouse);
    struct Case {
        const char* what;
        Vector2 at;
        bool keyFire;  // Control held as well
        bool fires;
    } cases[] = {
        {"on the button", {960, 540}, false, false},
        {"on open ground", {100, 100}, false, true},
        {"on the button with the fire key held", {960, 540}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mouse.at = c.at;
        mouse.down = true;
        if (c.keyFire) hud.script.hold("Fire1", 1.0f);
        for (int frame = 0; frame < 3; ++frame) {  // the press and two frames of holding it
            hud.world.runFrames(1);
            EXPECT_EQ(input.getButton("Fire1"), c.fires) << "frame " << frame;
        }
        mouse.down = false;
        hud.world.runFrames(1);
        // With the key case the scripted hold still lasts, so Fire1 may stay down after the mouse
        // is let go.
        EXPECT_FALSE(input.getButton("Fire1") && !c.keyFire);
        // Sixty frames let the one-second hold run out before the next case.
        hud.world.runFrames(60);
    }
    // Dragged off the button, the press stays the interface's until it is let go.
    mouse.at = {960, 540};
    // The press begins on the button, and that decides who owns it, even though the same held
    // point over open ground fired above.
    mouse.down = true;
    hud.world.runFrames(1);
    mouse.at = {100, 100};
    hud.world.runFrames(2);
    EXPECT_FALSE(input.getButton("Fire1"));
    input.removeSource(mouse);
}
