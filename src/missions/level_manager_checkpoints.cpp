// The level controller's checkpoint-marker dispenser: every chase gate asks for a marker on its
// first frame and gets a copy of the next template, so the templates are used in turn.
#include <string>

#include "missions/check_point_template.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace patrol {

void LevelManager::setCheckPoint(engine::Transform& parent) {
    if (CheckPoints.empty()) {
        engine::Log::error("setCheckPoint for " + parent.gameObject().path() +
                           ": the level controller has no CheckPoints");
        return;
    }
    const int count = static_cast<int>(CheckPoints.size());
    if (checkPointNo < 0 || checkPointNo >= count) checkPointNo = 0;
    const int index = checkPointNo;
    checkPointNo = (checkPointNo + 1) % count;

    const engine::GameObject* original = CheckPoints[static_cast<size_t>(index)].get();
    if (original == nullptr) {
        engine::Log::error("setCheckPoint: CheckPoints entry " + std::to_string(index) + " is missing");
        return;
    }
    if (CheckPointTemplate::instantiate(*original, parent) == nullptr) return;
    // The marker stands in for the gate's own placeholder look.
    if (auto* renderer = parent.gameObject().getComponent<engine::MeshRenderer>())
        renderer->setEnabled(false);
}

}  // namespace patrol
