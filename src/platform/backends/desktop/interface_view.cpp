/*
 * Turns the active canvases of a world into one flat, back-to-front list of items to draw.
 * collectInterface sorts the canvases and starts a walk at each outermost one; visit then adds an
 * object's own items before those of its children, so the order of the list alone decides what
 * covers what. Opacity and the press offset pass down by value, so a change on one branch leaves
 * its siblings alone. Minimaps join the same list as quads computed in screen pixels, with y
 * pointing up.
 */
#include "platform/backends/desktop/interface_view.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/minimap/minimap.hpp"
#include "platform/render/minimap_picture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace engine::desktop {

namespace {

// Compared with the font size before canvas scaling, so a text of size 40 stays bold at scale 0.5,
// where it is 20 pixels high.
constexpr int kBoldFrom = 36;
constexpr float kPressDrop = 2.0f;  // reference pixels
constexpr float kPressDarken = 0.78f;
constexpr float kDisabledAlpha = 0.4f;
constexpr float kFocusRing = 8.0f;  // reference pixels around a focused button
constexpr float kDegToRad = 3.14159265f / 180.0f;

// What stays the same during the walk of one canvas; opacity and offset change from level to level
// and are parameters of visit instead. The list is a reference, so all canvases append to the same
// one.
struct Walk {
    std::vector<InterfaceItem>& out;
    const GameObject* pressed;
    const GameObject* selected;  // the button a game pad or keys have focused
    float scale;
};

// The part of segment a-b inside the box (Liang-Barsky); false when none of it is.
bool clipSegment(Vector2& a, Vector2& b, const Rect& box) {
    // t0 and t1 bound the part kept, as shares of the way from a to b. For x from -5 to 15 in a
    // box from 0 to 10, the left edge gives -5 / -20 = 0.25 and the right edge 15 / 20 = 0.75,
    // which leaves x from 0 to 10.
    float t0 = 0.0f, t1 = 1.0f;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {a.x - box.x, box.xMax() - a.x, a.y - box.y, box.yMax() - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is no crossing to divide for, and the segment lies either
        // wholly outside it (q negative) or within it.
        if (std::fabs(p[i]) < 1e-9f) {
            if (q[i] < 0.0f) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0.0f) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    const Vector2 start = a;
    a = {start.x + dx * t0, start.y + dy * t0};
    b = {start.x + dx * t1, start.y + dy * t1};
    return true;
}

void pushQuad(std::vector<InterfaceItem>& out, std::array<Vector2, 4> corners, Color c,
              std::string sprite = {}) {
    InterfaceItem item;
    item.kind = InterfaceItem::Kind::Quad;
    item.corners = corners;
    item.color = c;
    item.text = std::move(sprite);
    out.push_back(std::move(item));
}

// A square sprite of side `size` centred at `at`, turned clockwise by `degrees`.
void pushTurned(std::vector<InterfaceItem>& out, Vector2 at, float size, float degrees, Color c,
                std::string sprite) {
    // With y up, positive angles turn counter-clockwise, hence the minus. u is half a side along
    // the sprite's width, v is u turned a quarter to the left; at 90 degrees and size 2 they are
    // (0, -1) and (1, 0), so the sprite's lower-left corner lands at the upper left.
    const float a = -degrees * kDegToRad;
    const Vector2 u{std::cos(a) * size * 0.5f, std::sin(a) * size * 0.5f};
    const Vector2 v{-u.y, u.x};
    pushQuad(out,
             {Vector2{at.x - u.x - v.x, at.y - u.y - v.y}, Vector2{at.x + u.x - v.x, at.y + u.y - v.y},
              Vector2{at.x + u.x + v.x, at.y + u.y + v.y}, Vector2{at.x - u.x + v.x, at.y - u.y + v.y}},
             c, std::move(sprite));
}

// The ground goes out even without a map or target, so the widget keeps its background. Water,
// roads, markers and the arrow follow, each over those before.
void drawMinimap(const MinimapPicture& picture, const Rect& r, float alpha, std::vector<InterfaceItem>& out) {
    const Minimap* map = picture.map.get();
    auto faded = [alpha](Color c) {
        c.a *= alpha;
        return c;
    };
    InterfaceItem back;
    back.rect = r;
    back.color = faded(picture.ground);
    out.push_back(std::move(back));
    if (map == nullptr || map->target() == nullptr) return;
    const Vector2 centre = r.center();
    const float k = r.width / std::max(map->mapSize.x, 1.0f);
    auto onScreen = [&](const Vector3& world) {
        const Vector2 m = map->toMap(world);
        return Vector2{centre.x + m.x * k, centre.y + m.y * k};
    };
    // Screen pixels per world unit: a 200 x 200 map with a world radius of 50, shown 300 pixels
    // wide, has k = 1.5 and 100 / 50 * 1.5 = 3.
    const float metres =
        std::min(map->mapSize.x, map->mapSize.y) * 0.5f / std::max(map->worldRadius, 1.0f) * k;
    // Water: the picture's corners on the far side of the shore line, as a quad fan.
    if (picture.waterFromX < 1e29f) {
        const Vector3 t = map->target()->position();
        const Vector2 s0 = onScreen({picture.waterFromX, 0, t.z - 1e4f});
        const Vector2 s1 = onScreen({picture.waterFromX, 0, t.z + 1e4f});
        const Vector2 sea = onScreen({picture.waterFromX + 1e4f, 0, t.z});
        // The sign tells on which side of the shore line p lies; multiplied by seaSide it is
        // positive towards the sea however the map is turned.
        const auto side = [&](Vector2 p) {
            return (s1.x - s0.x) * (p.y - s0.y) - (s1.y - s0.y) * (p.x - s0.x);
        };
        const float seaSide = side(sea);
        const Vector2 box[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        std::vector<Vector2> poly;
        for (int i = 0; i < 4; ++i) {
            const Vector2 a = box[i], b = box[(i + 1) % 4];
            const float da = side(a) * seaSide, db = side(b) * seaSide;
            if (da >= 0) poly.push_back(a);
            if ((da >= 0) != (db >= 0)) {
                // da and db lie on different sides of zero, so the divisor cannot be 0; da = 3 and
                // db = -1 put the crossing at 0.75 of the edge.
                const float t2 = da / (da - db);
                poly.push_back({a.x + (b.x - a.x) * t2, a.y + (b.y - a.y) * t2});
            }
        }
        // Each quad covers two triangles of the fan, and a single one left over repeats its last
        // corner: five corners give 0 1 2 3 and 0 3 4 4.
        for (size_t i = 1; i + 1 < poly.size(); i += 2) {
            const Vector2 last = i + 2 < poly.size() ? poly[i + 2] : poly[i + 1];
            pushQuad(out, {poly[0], poly[i], poly[i + 1], last}, faded(picture.water));
        }
    }
    for (const MinimapPicture::Road& road : picture.roads) {
        Vector2 a = onScreen(road.from), b = onScreen(road.to);
        if (!clipSegment(a, b, r)) continue;
        const Vector2 d{b.x - a.x, b.y - a.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Also keeps the division by len below away from zero.
        if (len < 0.5f) continue;
        const float w = std::max(road.width * metres, 2.0f) * 0.5f;
        const Vector2 n{-d.y / len * w, d.x / len * w};
        pushQuad(out,
                 {Vector2{a.x - n.x, a.y - n.y}, Vector2{b.x - n.x, b.y - n.y}, Vector2{b.x + n.x, b.y + n.y},
                  Vector2{a.x + n.x, a.y + n.y}},
                 faded(picture.road));
    }
    for (const MinimapMarkerView& marker : map->visibleMarkers()) {
        const Vector2 p{centre.x + marker.mapPosition.x * k, centre.y + marker.mapPosition.y * k};
        const float size = 22.0f * k * std::max(marker.size, 0.5f);
        Color c = marker.color.a > 0.0f ? marker.color : picture.objective;
        // The larger dark dot goes in first and shows as a rim around the coloured one.
        pushTurned(out, p, size * 1.3f, 0.0f, faded({0, 0, 0, 0.6f}), "ui_dot");
        pushTurned(out, p, size, 0.0f, faded(c), "ui_dot");
    }
    const Vector3 f = map->target()->forward();
    // Heading clockwise from +Z, so facing +X gives 90 degrees, the direction in which pushTurned
    // turns.
    const float yaw = std::atan2(f.x, f.z) / kDegToRad;
    pushTurned(out, centre, 40.0f * k, yaw - map->mapRotation(), faded(picture.player), "icon_arrow");
}

void visit(const GameObject& o, float alpha, Vector2 drop, const Walk& w) {
    if (!o.activeInHierarchy()) return;
    // A control that cannot be pressed shows at 40 % (what is on it included).
    if (const auto* control = o.getComponent<Selectable>(); control != nullptr && !control->isInteractable())
        alpha *= kDisabledAlpha;
    // Factors multiply: a disabled control (0.4) with a group at 0.5 shows at 0.2.
    for (const CanvasGroup* group : o.getComponents<CanvasGroup>()) {
        if (group->isActiveAndEnabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    }
    if (alpha <= 0.0f) return;  // nothing below can show
    float darken = 1.0f;
    if (const Button* button = o.getComponent<Button>(); button && button->isActiveAndEnabled()) {
        // (A button that cannot be pressed is already dimmed with every other control above.)
        if (button->isInteractable() && &o == w.pressed) {
            // The darkening stays with this object's own image, while the drop is handed on to its
            // children.
            darken = kPressDarken;
            drop.y -= kPressDrop * w.scale;
        }
    }
    const RectTransform* rt = o.getComponent<RectTransform>();
    if (rt != nullptr) {
        Rect r = rt->screenRect();
        r.x += drop.x;
        r.y += drop.y;
        // The ring gives way while the button is held, and it is added before the image so that it
        // lies behind it.
        if (&o == w.selected && w.selected != w.pressed) {
            // The focused button wears a white ring, so a pad player sees where they are.
            const float grow = kFocusRing * w.scale;
            InterfaceItem ring;
            ring.kind = InterfaceItem::Kind::Sprite;
            ring.text = "ui_frame";
            ring.rect = {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
            ring.color = {1, 1, 1, 0.9f * alpha};
            ring.pixelSize = w.scale;
            w.out.push_back(std::move(ring));
        }
        if (const Image* image = o.getComponent<Image>(); image && image->isActiveAndEnabled()) {
            Color c = image->color;
            c.r *= darken, c.g *= darken, c.b *= darken;
            c.a *= alpha;
            InterfaceItem item;
            item.rect = r;
            item.color = c;
            // The whole rectangle is kept as the track before the width shrinks: 200 pixels at a
            // fill of 0.25 give a rect of 50 over a track of 200.
            if (image->type == Image::Type::Filled) {
                item.hasTrack = true;
                item.track = r;
                item.fill = image->fillAmount();
                item.rect.width *= image->fillAmount();
            }
            if (image->sprite && !image->sprite->name.empty()) {
                item.kind = InterfaceItem::Kind::Sprite;
                item.text = image->sprite->name;
                item.pixelSize = w.scale;
            }
            // Tests the whole rectangle, not the shrunken one, so a bar filled to 0 still goes out
            // with its track.
            if (c.a > 0.0f && r.width > 0.0f && r.height > 0.0f) w.out.push_back(std::move(item));
        }
        if (const MinimapPicture* map = o.getComponent<MinimapPicture>(); map && map->isActiveAndEnabled())
            drawMinimap(*map, r, alpha, w.out);
        if (const Text* text = o.getComponent<Text>(); text && text->isActiveAndEnabled()) {
            Color c = text->color;
            c.a *= alpha;
            if (c.a > 0.0f && !text->text.empty() && text->fontSize > 0) {
                InterfaceItem item;
                item.kind = InterfaceItem::Kind::Text;
                item.rect = r;
                item.color = c;
                item.pixelSize = static_cast<float>(text->fontSize) * w.scale;
                item.bold = text->fontSize >= kBoldFrom;
                item.runs = parseMarkup(text->text, c, item.bold);
                item.text = plainText(item.runs);
                // Text that holds nothing but markup comes out empty and is dropped here.
                if (!item.text.empty()) w.out.push_back(std::move(item));
            }
        }
    }
    for (const Transform* child : o.transform().children()) visit(child->gameObject(), alpha, drop, w);
}

}  // namespace

std::vector<InterfaceItem> collectInterface(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.findObjectsOfType<Canvas>()) {
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const EventSystem* events = world.findService<EventSystem>();
    // Without an event system both stay null, and no object in the walk matches them.
    const GameObject* pressed = events ? events->pressed() : nullptr;
    const GameObject* selected = events ? events->selected() : nullptr;
    std::vector<InterfaceItem> out;
    for (const Canvas* c : canvases) {
        // A canvas inside another is drawn as its own root in its own order, not twice.
        if (c->transform().parent() != nullptr &&
            c->transform().parent()->gameObject().getComponentInParent<Canvas>() != nullptr) {
            // The walk from the outer canvas reaches this one as an ordinary child, with the outer
            // canvas's scaleFactor and place in the order.
            continue;
        }
        visit(c->gameObject(), 1.0f, {}, Walk{out, pressed, selected, c->scaleFactor});
    }
    return out;
}

}  // namespace engine::desktop
