#pragma once
// The minimap: a square map centred on a followed target (the player on foot, or the vehicle
// being driven), showing the markers around it. The map is `mapSize` units across (pixels of
// the HUD image) and shows `worldRadius` metres from its centre to the nearer edge; with
// rotateWithTarget the target's heading points up, otherwise north (+Z) does. This class keeps
// the state and answers where each marker goes; the HUD draws what it says.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector2.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/packages/minimap/minimap_registry.hpp"

namespace engine {

class GameObject;

/// Where one marker is drawn.
struct MinimapMarkerView {
    Ref<MinimapItem> item;
    std::string icon;
    Color color;
    float size = 1.0f;
    Vector2 mapPosition;    ///< from the map centre, x right, y up, in map units
    float distance = 0.0f;  ///< metres from the target, on the ground plane
    bool onEdge = false;    ///< out of range and pinned to the border
};

class Minimap final : public Behaviour {
public:
    Vector2 mapSize{256.0f, 256.0f};
    float worldRadius = 120.0f;  ///< zoom: metres from the centre to the nearer edge
    float minWorldRadius = 30.0f;
    float maxWorldRadius = 600.0f;
    bool rotateWithTarget = true;

    /// The object the map is centred on; null leaves the map showing nothing.
    void setTarget(Transform* target) { target_ = target; }
    void setTarget(GameObject& target);
    Transform* target() const { return target_.get(); }

    /// Sets the zoom, kept between minWorldRadius and maxWorldRadius.
    void setWorldRadius(float metres);
    /// Multiplies the shown distance by `factor` (below 1 zooms in).
    void zoom(float factor) { setWorldRadius(worldRadius * factor); }

    /// Turn of the map in degrees (the target's heading when rotating with it, else 0).
    float mapRotation() const;
    /// The map position of a world point (whether or not it lies inside the map).
    Vector2 toMap(const Vector3& world) const;
    /// The markers to draw, nearest first; none without a target.
    std::vector<MinimapMarkerView> visibleMarkers() const;

private:
    Ref<Transform> target_;
};

}  // namespace engine
