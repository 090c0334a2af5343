#include "missions/objective_pointer.hpp"

#include <cmath>
#include <limits>

#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/minimap/minimap_item.hpp"

namespace patrol {

namespace {

bool within(const engine::Transform& t, const engine::Transform& root) {
    for (const engine::Transform* p = &t; p != nullptr; p = p->parent()) {
        if (p == &root) return true;
    }
    return false;
}

}  // namespace

const engine::Transform* ObjectivePointer::followed() const {
    const engine::GameObject* rig = onFoot.get();
    if (rig != nullptr && rig->activeInHierarchy()) return officer.get();
    if (!inVehicles) return nullptr;
    const LevelManager* lm = level.get();
    const engine::GameObject* vehicle = lm ? lm->CurrentBike.get() : nullptr;
    return vehicle != nullptr && vehicle->activeInHierarchy() ? &vehicle->transform() : nullptr;
}

void ObjectivePointer::onLateUpdate() {
    engine::Transform* turning = pointer.get();
    const engine::Transform* player = followed();
    const engine::MinimapItem* nearest = nullptr;
    if (turning != nullptr && player != nullptr) {
        float best = std::numeric_limits<float>::max();
        // The minimap's markers are what the player is sent to: checkpoints, targets, cars to
        // catch, mission zones; the player's own vehicle and rig are left out.
        for (const engine::MinimapItem* item : world().findObjectsOfType<engine::MinimapItem>()) {
            if (!item->isVisibleOnMap() || within(item->transform(), *player)) continue;
            const float d = (item->transform().position() - player->position()).sqrMagnitude();
            if (d < best) {
                best = d;
                nearest = item;
            }
        }
    }
    engine::setActive(shape, nearest != nullptr);
    if (nearest == nullptr) return;
    // Over the player's head and a little ahead, where the player's own shape does not hide it.
    engine::Vector3 ahead = transform().forward();
    ahead.y = 0.0f;
    if (ahead.sqrMagnitude() > 1e-6f) ahead = ahead.normalized() * distanceAhead;
    transform().setPosition(player->position() + ahead + engine::Vector3{0, height, 0});
    // The arrow's plane turns with the camera (ArrowLookScript); the pointer turns within it.
    const engine::Vector3 way =
        transform().inverseTransformDirection(nearest->transform().position() - transform().position());
    if (way.x == 0.0f && way.z == 0.0f) return;
    const float yaw = std::atan2(way.x, way.z) * 57.2957795f;
    turning->setLocalRotation(engine::Quaternion::euler(0.0f, yaw, 0.0f));
}

}  // namespace patrol
