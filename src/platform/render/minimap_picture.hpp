#pragma once
// The picture of a minimap on the interface: put it beside a RectTransform and the backend draws
// the map in that rectangle: the roads (world segments on the ground plane), the markers of the
// map's items and an arrow for the followed target, as the Minimap says where they go.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

class Minimap;

class MinimapPicture final : public Behaviour {
public:
    /// A stretch of road from `from` to `to` (y is ignored), `width` metres wide.
    struct Road {
        Vector3 from;
        Vector3 to;
        float width = 14.0f;
    };
    Ref<Minimap> map;
    std::vector<Road> roads;
    /// Everything east of this x is water (by default, nowhere).
    float waterFromX = 1e30f;
    Color ground{0.30f, 0.36f, 0.30f, 0.92f};
    Color road{0.80f, 0.80f, 0.78f, 1.0f};
    Color water{0.18f, 0.44f, 0.62f, 1.0f};
    Color player{1.0f, 1.0f, 1.0f, 1.0f};
    Color objective{1.0f, 0.82f, 0.25f, 1.0f};
};

}  // namespace engine
