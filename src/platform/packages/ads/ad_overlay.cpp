/*
 * Builds the advert visuals as UI objects under one canvas kept across scene loads, which is made
 * when something first needs it. The full-screen panel is rebuilt on each showing and destroyed on
 * hiding, and the stored reference to it is also the answer to whether one is shown. Banner
 * placeholders are kept per owner beside the places last asked for, so a caller may repeat its
 * request every frame and objects are rebuilt only when the list changes.
 */
#include "platform/packages/ads/ad_overlay.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace engine {

namespace {
constexpr int kSortingOrder = 1000;  // above every screen of the game
const Color kAdGround{0.06f, 0.06f, 0.07f, 0.96f};
const Color kBannerGround{0.78f, 0.78f, 0.76f, 1.0f};
const Color kDark{0.1f, 0.1f, 0.1f, 1.0f};

// Every element gets its RectTransform here, which is why callers dereference
// getComponent<RectTransform>() without a null check.
GameObject& element(World& world, const std::string& name, GameObject& parent) {
    auto& o = world.createObject(name, &parent);
    o.setLayer(5);
    o.addComponent<RectTransform>();
    return o;
}
Text& label(World& world, const std::string& name, GameObject& parent, Vector2 pos, Vector2 size,
            const std::string& text, int fontSize, Color colour) {
    auto& o = element(world, name, parent);
    auto& rt = *o.getComponent<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    auto& t = o.addComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = colour;
    return t;
}
}  // namespace

// Pixels per dp divided by canvas scale gives canvas units per dp. At 320 dpi on a 1280 x 720
// screen a dp is 2 pixels and the canvas is scaled by 2/3, so the result is 3.
float AdOverlay::unitsPerDp(const Screen& screen) {
    const float pixelsPerDp = screen.dpi() / 160.0f;
    const float fit =
        std::min(static_cast<float>(screen.width()) / static_cast<float>(Screen::kDefaultWidth),
                 static_cast<float>(screen.height()) / static_cast<float>(Screen::kDefaultHeight));
    return pixelsPerDp / fit;
}

GameObject& AdOverlay::root() {
    if (GameObject* r = root_.get()) return *r;
    auto& r = world_.createObject("AdOverlay");
    world_.dontDestroyOnLoad(r);
    r.addComponent<Canvas>().sortingOrder = kSortingOrder;
    root_ = Ref<GameObject>(&r);
    return r;
}

void AdOverlay::showFullScreen(const std::string& title, const std::string& detail,
                               std::function<void()> close) {
    // Taking down the previous panel first keeps at most one alive; otherwise fullScreen_ would be
    // overwritten and the old panel could no longer be hidden.
    hideFullScreen();
    GameObject& panel = element(world_, "FullScreen", root());
    panel.getComponent<RectTransform>()->stretch();
    panel.addComponent<Image>().color = kAdGround;  // takes every tap meant for the game below
    label(world_, "Title", panel, {0, 120}, {1600, 100}, title, 64, Color::white());
    label(world_, "Detail", panel, {0, 0}, {1600, 80}, detail, 36, Color{0.8f, 0.8f, 0.8f, 1});
    auto& closeObject = element(world_, "Close", panel);
    auto& rt = *closeObject.getComponent<RectTransform>();
    // Anchors and pivot share the top right corner, so the 120-unit button sits 30 units in from
    // both edges whatever the screen's shape.
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.pivot = {1, 1};
    rt.anchoredPosition = {-30, -30};
    rt.sizeDelta = {120, 120};
    closeObject.addComponent<Image>().color = Color{0.3f, 0.3f, 0.32f, 1};
    auto& button = closeObject.addComponent<Button>();
    if (close) button.onClick.addListener(std::move(close));
    label(world_, "Label", closeObject, {0, 0}, {120, 120}, "X", 48, Color::white());
    fullScreen_ = Ref<GameObject>(&panel);
}

void AdOverlay::hideFullScreen() {
    if (GameObject* panel = fullScreen_.get()) world_.destroy(*panel);
    fullScreen_.reset();
}

bool AdOverlay::isFullScreenShown() const {
    return fullScreen_.get() != nullptr;
}

void AdOverlay::setBanners(const std::string& owner, const std::vector<BannerPlace>& places) {
    auto shown = std::find_if(shownPlaces_.begin(), shownPlaces_.end(),
                              [&](const auto& p) { return p.first == owner; });
    // Order counts: the same places listed in another order are treated as a change and rebuilt.
    const bool same =
        shown != shownPlaces_.end() && shown->second.size() == places.size() &&
        std::equal(places.begin(), places.end(), shown->second.begin(), [](const auto& a, const auto& b) {
            return a.top == b.top && a.width == b.width && a.height == b.height && a.x == b.x && a.y == b.y;
        });
    if (same) return;
    // Only this owner's placeholders go; those of other owners stay. The objects are destroyed
    // first, as the erase below drops the references to them.
    for (auto& [who, banner] : banners_) {
        if (who == owner && banner.get() != nullptr) world_.destroy(*banner.get());
    }
    std::erase_if(banners_, [&](const auto& b) { return b.first == owner; });
    // An empty list is remembered too, so the next empty call compares equal and returns early.
    if (shown != shownPlaces_.end()) {
        shown->second = places;
    } else {
        shownPlaces_.emplace_back(owner, places);
    }
    if (places.empty()) return;
    const float units = unitsPerDp(world_.service<Screen>());
    for (const BannerPlace& p : places) {
        GameObject& b = element(world_, "Banner", root());
        auto& rt = *b.getComponent<RectTransform>();
        if (p.top) {
            // The anchors span the full width, so a width delta of 0 means as wide as the canvas;
            // the height is 50 dp * 3 = 150 units.
            rt.anchorMin = {0, 1};
            rt.anchorMax = {1, 1};
            rt.pivot = {0.5f, 1};
            rt.sizeDelta = {0, kTopBannerDp * kUnitsPerDp};
            rt.anchoredPosition = {0, 0};
        } else {
            rt.anchorMin = rt.anchorMax = {0, 1};
            rt.pivot = {0, 1};
            rt.sizeDelta = {static_cast<float>(p.width) * units, static_cast<float>(p.height) * units};
            // Places count y downwards from the top edge while the canvas counts upwards, hence
            // the minus: x = 10, y = 20 at 3 units a dp becomes (30, -60).
            rt.anchoredPosition = {static_cast<float>(p.x) * units, -static_cast<float>(p.y) * units};
        }
        auto& image = b.addComponent<Image>();
        image.color = kBannerGround;
        label(world_, "Label", b, {0, 0}, {400, 60}, "Ad", 32, kDark);
        banners_.emplace_back(owner, Ref<GameObject>(&b));
    }
}

}  // namespace engine
