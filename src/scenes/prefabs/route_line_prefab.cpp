#include "scenes/prefabs/route_line_prefab.hpp"

#include "content/model_table.hpp"
#include "missions/path_display.hpp"
#include "missions/path_line_drawer.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/navigation/nav_mesh_source.hpp"
#include "platform/render/line_renderer.hpp"

namespace patrol::prefab {

engine::GameObject& routeLine(engine::Scene& s, engine::GameObject& onFoot) {
    auto& o = s.createObject("PathLineDrawer");
    dressRouteLine(o.addComponent<engine::LineRenderer>());
    auto& agent = o.addComponent<engine::NavMeshAgent>();
    agent.radius = 0.5f;
    auto& drawer = o.addComponent<PathLineDrawer>();
    drawer.fpsPlayer = &onFoot;
    drawer.waterLayer = engine::NavAreas::maskOf(engine::NavAreas::kWater);
    // The band lies on the street or the water, a few centimetres up (the renderer lifts a ground
    // line a hand's width more), so the vehicles and people on it are drawn over it: a metre up
    // it ran through the rider and over the boat.
    drawer.heightOffset = kRouteLineHeight;
    o.setActive(false);  // the mission script shows it when the intro ends
    return o;
}

engine::GameObject& signpostLine(engine::Scene& s, engine::GameObject& target, engine::Vector3 from) {
    auto& o = s.createObject("Signpost", &target);
    o.transform().setPosition(from + engine::Vector3{0, kRouteLineHeight, 0});
    auto& line = o.addComponent<engine::LineRenderer>();
    dressRouteLine(line);
    auto& agent = o.addComponent<engine::NavMeshAgent>();
    agent.radius = 0.5f;
    agent.updatePosition = false;  // it plans the way, the line stays where it starts
    auto& display = o.addComponent<PathDisplay>();
    display.line = &line;
    display.agent = &agent;
    display.target = &target.transform();
    return o;
}

}  // namespace patrol::prefab
