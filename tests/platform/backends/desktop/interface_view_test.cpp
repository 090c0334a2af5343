// The interface pass's data: canvas order, fills, group alpha, and the letters of a text.
#include <gtest/gtest.h>

#include "platform/backends/desktop/detail/text_font.hpp"
#include "platform/backends/desktop/interface_view.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/minimap/minimap.hpp"
#include "platform/render/minimap_picture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

using namespace engine;
using namespace engine::desktop;

namespace {

// Builds small interface trees for the tests. The world creates the objects and components, and
// the helpers hand out references into it, so these are good only while the Ui lives.
struct Ui {
    World world;
    GameObject& canvas(const char* name, int order) {
        auto& o = world.createObject(name);
        o.addComponent<Canvas>().sortingOrder = order;
        return o;
    }
    // The rectangle gets a size and nothing else, and by default it sits centred: a 400 wide image
    // in a stretched parent runs from x 760 to 1160, around the middle of the screen at 960.
    Image& image(const char* name, GameObject& parent, Color c, Vector2 size = {100, 50}) {
        auto& o = world.createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.sizeDelta = size;
        auto& img = o.addComponent<Image>();
        img.color = c;
        return img;
    }
};

TEST(InterfaceView, CanvasesDrawInSortingOrderAndChildrenOverParents) {
    Ui ui;
    // The canvas with the higher order is made first, so a list in order of creation would fail.
    auto& top = ui.canvas("Top", 10);
    auto& bottom = ui.canvas("Bottom", 0);
    ui.image("Cover", top, {1, 0, 0, 1});
    auto& panel = ui.image("Panel", bottom, {0, 1, 0, 1});
    ui.image("Button", panel.gameObject(), {0, 0, 1, 1});
    const auto items = collectInterface(ui.world);
    // The list runs from back to front: the lower canvas with its panel, the panel's child, then
    // the upper canvas. The count is asserted first because the lines below index into the list.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(items[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(items[2].color, (Color{1, 0, 0, 1}));
}

TEST(InterfaceView, FilledImagesShowTheirShareAndGroupsFadeWhatIsUnderThem) {
    Ui ui;
    auto& root = ui.canvas("HUD", 0);
    auto& groupObject = ui.world.createObject("Group", &root);
    groupObject.addComponent<RectTransform>().stretch();
    groupObject.addComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = ui.world.createObject("Inner", &groupObject);
    inner.addComponent<RectTransform>().stretch();
    // If this group still counted, its alpha of 0 would wipe out the bar, so the test would
    // notice.
    auto& off = inner.addComponent<CanvasGroup>();
    off.alpha = 0.0f;
    off.setEnabled(false);  // a disabled group fades nothing
    auto& bar = ui.image("Health", inner, {1, 1, 1, 0.8f}, {400, 40});
    bar.type = Image::Type::Filled;
    bar.setFillAmount(0.25f);
    // An inactive object gives no item, which leaves the bar as the single one.
    ui.image("Gone", inner, {1, 1, 1, 1}).gameObject().setActive(false);
    const auto items = collectInterface(ui.world);
    ASSERT_EQ(items.size(), 1u);
    // A quarter of 400 is 100. The left edge stays where the full bar has it, at 760, and the
    // right edge moves in.
    EXPECT_FLOAT_EQ(items[0].rect.width, 100.0f);
    EXPECT_FLOAT_EQ(items[0].rect.x, 960.0f - 200.0f);  // filled from the left edge
    // The image's own 0.8 times the outer group's 0.5.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
}

TEST(InterfaceView, TextSizeFollowsTheCanvasScale) {
    Ui ui;
    auto& root = ui.canvas("HUD", 0);
    root.getComponent<Canvas>()->scaleFactor = 0.5f;
    auto& label = ui.world.createObject("Label", &root);
    label.addComponent<RectTransform>().sizeDelta = {600, 80};
    auto& text = label.addComponent<Text>();
    text.text = "Ride";
    text.fontSize = 40;
    // A text with nothing in it must give no item, which the count of one below checks.
    auto& empty = ui.world.createObject("Empty", &root);
    empty.addComponent<RectTransform>();
    empty.addComponent<Text>();
    const auto items = collectInterface(ui.world);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, InterfaceItem::Kind::Text);
    // The canvas scale of 0.5 applies to letters and rectangle alike: size 40 becomes 20 pixels
    // and width 600 becomes 300.
    EXPECT_FLOAT_EQ(items[0].pixelSize, 20.0f);
    EXPECT_FLOAT_EQ(items[0].rect.width, 300.0f);
}

TEST(InterfaceView, AHeldButtonSinksAndDarkensWithItsLabelAndADisabledOneFades) {
    Ui ui;
    auto& root = ui.canvas("HUD", 0);
    ui.world.service<EventSystem>();
    auto& fire = ui.image("Fire", root, {0.2f, 0.4f, 0.8f, 1.0f}, {200, 100});
    fire.gameObject().addComponent<Button>();
    auto& label = ui.world.createObject("Label", &fire.gameObject());
    label.addComponent<RectTransform>().sizeDelta = {200, 100};
    label.addComponent<Text>().text = "Fire";
    auto& off = ui.image("Off", root, {1, 1, 1, 1}, {100, 50});
    // Moved 400 to the right, this button spans x 1310 to 1410 and Fire 860 to 1060, so the tap at
    // 960 can hit only Fire.
    off.gameObject().getComponent<RectTransform>()->anchoredPosition = {400, 0};
    off.gameObject().addComponent<Button>().interactable = false;

    // The picture before any touch, against which the held and the released button are compared.
    // Items 0 and 1 are Fire and its label, item 2 is the disabled button.
    const auto rest = collectInterface(ui.world);
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_FLOAT_EQ(rest[2].color.a, 0.4f);  // can't be pressed: 40 %
    ui.world.service<ScriptedInput>().tap({960, 540});
    ui.world.runFrames(1);  // the finger is down on the button
    const auto held = collectInterface(ui.world);
    ASSERT_EQ(held.size(), 3u);
    EXPECT_LT(held[0].color.b, rest[0].color.b);
    // The y axis points up, so two pixels less means lower on the screen.
    EXPECT_FLOAT_EQ(held[0].rect.y, rest[0].rect.y - 2.0f);
    EXPECT_FLOAT_EQ(held[1].rect.y, rest[1].rect.y - 2.0f);  // the label goes down with it
    EXPECT_EQ(held[1].kind, InterfaceItem::Kind::Text);
    ui.world.runFrames(2);  // released
    EXPECT_FLOAT_EQ(collectInterface(ui.world)[0].rect.y, rest[0].rect.y);
    ui.world.service<EventSystem>().setSelected(&fire.gameObject());  // focused with a pad
    const auto focused = collectInterface(ui.world);
    // Focus adds one item in front of the others in the list, so the frame is drawn behind its
    // button and the button moves to index 1.
    ASSERT_EQ(focused.size(), 4u);
    EXPECT_EQ(focused[0].text, "ui_frame");
    EXPECT_GT(focused[0].rect.width, focused[1].rect.width);
}

TEST(InterfaceView, TheMinimapDrawsItsRoadsInsideItsSquareAndTheTargetInTheMiddle) {
    Ui ui;
    auto& root = ui.canvas("HUD", 0);
    auto& player = ui.world.createObject("Player");
    player.transform().setPosition({5, 0, 5});
    auto& map = ui.world.createObject("Minimap").addComponent<Minimap>();
    map.setTarget(player);
    // The map reaches 50 units from the player at (5, 0, 5). The first two roads pass 5 units from
    // the player but are 1000 long, so they have to be cut; the third starts more than 1200 units
    // away and must give nothing.
    map.worldRadius = 50.0f;
    auto& view = ui.world.createObject("MinimapView", &root);
    auto& rt = view.addComponent<RectTransform>();
    rt.sizeDelta = {200, 200};
    auto& picture = view.addComponent<MinimapPicture>();
    picture.map = &map;
    picture.roads = {{{0, 0, -500}, {0, 0, 500}, 14.0f},
                     {{-500, 0, 0}, {500, 0, 0}, 14.0f},
                     {{900, 0, 900}, {950, 0, 950}, 14.0f}};  // the last one is far off the map
    const Rect box = rt.screenRect();
    const auto items = collectInterface(ui.world);
    int roads = 0;
    const InterfaceItem* arrow = nullptr;
    for (const InterfaceItem& item : items) {
        if (item.kind != InterfaceItem::Kind::Quad) continue;
        // The arrow is told from the roads by its picture's name. Any other quad counts as a road,
        // so a further kind of quad in this view would upset the count below.
        if (item.text == "icon_arrow") {
            arrow = &item;
            continue;
        }
        ++roads;
        for (const Vector2& c : item.corners) {
            // Clipped to the square, give or take half a road's width.
            EXPECT_GE(c.x, box.x - 10.0f);
            EXPECT_LE(c.x, box.xMax() + 10.0f);
            EXPECT_GE(c.y, box.y - 10.0f);
            EXPECT_LE(c.y, box.yMax() + 10.0f);
        }
    }
    EXPECT_EQ(roads, 2);
    // Asserted, since the next loop reads through the pointer. It points into items, which must
    // stay alive and unchanged until then.
    ASSERT_NE(arrow, nullptr);
    float cx = 0, cy = 0;
    // The mean of the four corners is the quad's centre however the arrow is turned.
    for (const Vector2& c : arrow->corners) cx += c.x / 4, cy += c.y / 4;
    EXPECT_NEAR(cx, box.center().x, 0.01f);
    EXPECT_NEAR(cy, box.center().y, 0.01f);
}

TEST(TextFont, LinesAreCentredInTheirBoxWithEitherFont) {
    // A font file that cannot be opened makes the object fall back to its built-in letters, and an
    // empty source tells that this happened.
    const TextFont builtIn(std::vector<std::string>{"/nonexistent/font.ttf"});
    EXPECT_TRUE(builtIn.source().empty());
    const TextFont system;  // the TrueType font when the system has it, else built-in again
    for (const TextFont* font : {&builtIn, &system}) {
        const Rect box{100, 200, 400, 100};
        const auto quads = font->layout("Mission complete", box, 32);
        ASSERT_FALSE(quads.empty());
        // The limits start inside out, so the first quad replaces all four and the loop needs no
        // special case.
        float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const GlyphQuad& q : quads) {
            lo = std::min(lo, q.screen.x), hi = std::max(hi, q.screen.xMax());
            bottom = std::min(bottom, q.screen.y), top = std::max(top, q.screen.yMax());
        }
        // What is measured is the outline of the quads, which need not fill the line evenly, hence
        // the tolerance of several pixels.
        EXPECT_NEAR((lo + hi) / 2, box.center().x, 8.0f) << font->source();
        EXPECT_NEAR((bottom + top) / 2, box.center().y, 10.0f) << font->source();
        EXPECT_GT(font->lineWidth("Mission complete", 32), font->lineWidth("Go", 32));
        // Width grows in proportion to the size, so doubling 32 to 64 doubles the line.
        EXPECT_NEAR(font->lineWidth("Go", 64), 2 * font->lineWidth("Go", 32), 0.01f);
        EXPECT_FALSE(font->layout("caf\xC3\xA9 \x01", box, 32).empty());  // odd bytes do not break it
        // Size 0 gives no quads rather than quads without area.
        EXPECT_TRUE(font->layout("x", box, 0).empty());
    }
}

}  // namespace

namespace {

TEST(InterfaceView, ButtonsThatCannotBePressedShowAtFortyPercent) {
    Ui ui;
    auto& root = ui.canvas("Menu", 0);
    auto& shut = ui.image("Shut", root, {1, 1, 1, 1});
    shut.gameObject().addComponent<Button>().interactable = false;
    // The label has no Button of its own, so its fade to 0.4 has to come from the parent that
    // cannot be pressed.
    ui.image("Label", shut.gameObject(), {0, 0, 0, 1}, {10, 10});
    auto& open = ui.image("Open", root, {0, 0, 1, 1});
    open.gameObject().addComponent<Button>();
    const auto items = collectInterface(ui.world);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.4f) << "what is on the button fades with it";
    EXPECT_FLOAT_EQ(items[2].color.a, 1.0f);
}

TEST(InterfaceView, TextMarkupIsDrawnInItsLooksAndNeverAsLetters) {
    Ui ui;
    auto& root = ui.canvas("Menu", 0);
    // The group sits on the canvas object itself and still fades the text below it.
    root.addComponent<CanvasGroup>().alpha = 0.5f;
    auto& o = ui.world.createObject("Label", &root);
    o.addComponent<RectTransform>();
    auto& text = o.addComponent<Text>();
    text.fontSize = 24;
    // The last "<b" has no closing bracket, so it is not a tag and must stay as letters. Spaces
    // beside a tag are kept too, which is why two of them stand before the time in the plain text.
    text.text = "<b>Enjoying it?</b> UNLOCK AFTER <color=red> 00:14:59</color> a<b";
    const auto items = collectInterface(ui.world);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Enjoying it? UNLOCK AFTER  00:14:59 a<b");
    // The text splits where the look changes: the bold question, " UNLOCK AFTER ", the red time
    // and the plain rest. Joined together, the runs give the item's text.
    ASSERT_EQ(items[0].runs.size(), 4u);
    EXPECT_TRUE(items[0].runs[0].bold);
    EXPECT_EQ(items[0].runs[2].text, " 00:14:59");
    EXPECT_EQ(items[0].runs[2].color, (Color{1, 0, 0, 0.5f})) << "red, faded with the rest";
    EXPECT_EQ(items[0].runs[3].text, " a<b");
    EXPECT_FALSE(items[0].runs[3].bold);
}

}  // namespace
