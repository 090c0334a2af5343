/*
 * Turns world positions into map positions around the followed target and collects the markers to
 * draw. Everything is worked out on the ground plane from the target's current pose, so nothing is
 * cached between calls and height plays no part.
 */
#include "platform/packages/minimap/minimap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
}

void Minimap::setTarget(GameObject& target) {
    target_ = &target.transform();
}

void Minimap::setWorldRadius(float metres) {
    if (!std::isfinite(metres)) return;
    // The inner maximum keeps the upper bound from falling below the lower one, for which
    // `std::clamp` is undefined.
    worldRadius = std::clamp(metres, minWorldRadius, std::max(minWorldRadius, maxWorldRadius));
}

float Minimap::mapRotation() const {
    const Transform* t = target_.get();
    if (t == nullptr || !rotateWithTarget) return 0.0f;
    const Vector3 f = t->forward();
    // A target facing straight up or down has no heading, so the map stays unturned.
    if (f.x * f.x + f.z * f.z < 1e-10f) return 0.0f;
    return std::atan2(f.x, f.z) / kDegToRad;  // yaw: +Z is 0, +X is 90
}

// Example: the target faces +X and a point lies 60 m away along +X. The turn gives (0, 60); with a
// 256 unit map and a radius of 120 m the scale is 128 / 120, so the point lands at (0, 64),
// straight up.
Vector2 Minimap::toMap(const Vector3& world) const {
    const Transform* t = target_.get();
    if (t == nullptr || !(worldRadius > 0.0f)) return {};
    const Vector3 centre = t->position();
    const float dx = world.x - centre.x;
    const float dz = world.z - centre.z;
    // Undo the target's yaw so that its heading points up the map.
    const float a = -mapRotation() * kDegToRad;
    const float rx = dx * std::cos(a) + dz * std::sin(a);
    const float rz = -dx * std::sin(a) + dz * std::cos(a);
    const float scale = std::min(mapSize.x, mapSize.y) * 0.5f / worldRadius;
    return {rx * scale, rz * scale};
}

std::vector<MinimapMarkerView> Minimap::visibleMarkers() const {
    std::vector<MinimapMarkerView> out;
    const Transform* t = target_.get();
    MinimapRegistry* registry = world().findService<MinimapRegistry>();
    const Vector2 half = mapSize * 0.5f;
    if (t == nullptr || registry == nullptr || !(half.x > 0.0f) || !(half.y > 0.0f)) return out;
    for (MinimapItem* item : registry->items()) {
        if (!item->isVisibleOnMap()) continue;
        const Vector3 p = item->transform().position();
        MinimapMarkerView view;
        view.item = item;
        view.icon = item->icon;
        view.color = item->color;
        view.size = item->size;
        view.mapPosition = toMap(p);
        const float dx = p.x - t->position().x;
        const float dz = p.z - t->position().z;
        view.distance = std::sqrt(dx * dx + dz * dz);
        // How far outside the map the marker lies, by its worse axis: 256 units out on a half
        // width of 128 gives 2, and dividing by 2 puts it on the border.
        const float over =
            std::max(std::abs(view.mapPosition.x) / half.x, std::abs(view.mapPosition.y) / half.y);
        if (over > 1.0f) {
            if (!item->keepOnEdge) continue;
            view.mapPosition = view.mapPosition / over;  // along the same bearing, on the border
            view.onEdge = true;
        }
        out.push_back(std::move(view));
    }
    // Stable, so markers at equal distances keep the registry's order.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return out;
}

}  // namespace engine
