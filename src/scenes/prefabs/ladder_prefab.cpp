#include "scenes/prefabs/ladder_prefab.hpp"

#include <cmath>

#include "combat/ladder.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/prefabs/layers.hpp"

namespace patrol::prefab {

namespace {
constexpr float kWidth = 1.2f;  // the volume: a little wider than the rails
constexpr float kDepth = 1.0f;  // out from the wall, where the climber stands
}  // namespace

engine::GameObject& ladder(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                           engine::Vector3 foot, float yaw, float height) {
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kTrigger);
    o.transform().setPosition(foot);
    o.transform().setEulerAngles({0, yaw, 0});
    auto& zone = o.addComponent<engine::BoxCollider>();
    zone.setTrigger(true);
    zone.setCenter({0, (height + kLadderOverTop) / 2.0f, kDepth / 2.0f});
    zone.setSize({kWidth, height + kLadderOverTop, kDepth});
    o.addComponent<Ladder>();
    // The steps, a metre at a time from the foot; the last one ends at the roof's edge under the
    // grab handles.
    const int sections = static_cast<int>(std::ceil(height - 0.01f));
    for (int i = 0; i < sections; ++i) {
        auto& step = s.createObject("Steps" + std::to_string(i + 1), &o);
        step.transform().setLocalPosition({0, std::fmin(static_cast<float>(i), height - 1.0f), 0});
        step.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube).model = "ladder";
    }
    auto& top = s.createObject("Top", &o);
    top.transform().setLocalPosition({0, height, 0});
    top.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube).model = "ladder_top";
    return o;
}

}  // namespace patrol::prefab
