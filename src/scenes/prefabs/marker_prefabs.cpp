/*
 * Assembles street marks from engine components, leaving the caller to set anything beyond these
 * defaults through the returned reference. Discs are built by the general ground marker, so both
 * share one height and thickness.
 */
#include "scenes/prefabs/marker_prefabs.hpp"

#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"
#include "scenes/look/flat_paint.hpp"
#include "scenes/prefabs/layers.hpp"

namespace patrol::prefab {

engine::GameObject& triggerSphere(engine::Scene& s, engine::GameObject& parent, const std::string& name,
                                  engine::Vector3 at, float radius) {
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kTrigger);
    o.transform().setPosition(at);
    auto& volume = o.addComponent<engine::SphereCollider>();
    volume.setTrigger(true);
    volume.setRadius(radius);
    // The centre is relative to the object, which itself stays at ground level: a radius of 3
    // reaches 4 m above `at` and 2 m below it.
    volume.setCenter({0, 1, 0});
    return o;
}

engine::GameObject& groundMarker(engine::Scene& s, engine::GameObject& parent, engine::PrimitiveType shape,
                                 float width, float depth, const engine::MaterialPtr& paint) {
    auto& o = s.createObject("Marker", &parent);
    // Local, so the mark follows its parent. A shape one unit high then spans 0.005 to 0.055 above
    // the parent's origin.
    o.transform().setLocalPosition({0, 0.03f, 0});
    o.transform().setLocalScale({width, 0.05f, depth});
    o.addComponent<engine::MeshRenderer>(shape, paint);
    return o;
}

engine::GameObject& groundDisc(engine::Scene& s, engine::GameObject& parent, float radius,
                               const engine::Color& colour, const std::string& material) {
    // The marker takes full widths, so the radius is doubled: 3 becomes 6 by 6.
    return groundMarker(s, parent, engine::PrimitiveType::Cylinder, radius * 2.0f, radius * 2.0f,
                        paintOf(material, colour));
}

engine::MinimapItem& mapIcon(engine::GameObject& o, const char* sprite, const engine::Color& colour) {
    auto& item = o.addComponent<engine::MinimapItem>();
    item.icon = sprite;
    item.color = colour;
    item.keepOnEdge = true;
    return item;
}

}  // namespace patrol::prefab
