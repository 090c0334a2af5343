#include "vehicles/hand_off_cut_scene.hpp"

#include "missions/level_manager.hpp"
#include "platform/core/transform.hpp"
#include "vehicles/change_player_mode.hpp"

namespace patrol {

void HandOffCutScene::onEnable() {
    // The shot takes over the screen from the helicopter's camera, as a level's intro does.
    if (LevelManager* lm = LevelManager::Instance()) {
        if (auto* switcher = lm->gameObject().getComponent<ChangePlayerMode>())
            engine::setActive(switcher->VehicalCamera, false);
    }
    frame();
    cancelRepeats();
    invoke(&HandOffCutScene::end, duration);
}

void HandOffCutScene::onLateUpdate() {
    frame();
}

void HandOffCutScene::frame() {
    LevelManager* lm = LevelManager::Instance();
    engine::GameObject* vehicle = lm != nullptr ? lm->CurrentBike.get() : nullptr;
    // Once the helicopter is put away the shot holds where it was.
    if (vehicle == nullptr || !vehicle->activeInHierarchy()) return;
    const engine::Transform& t = vehicle->transform();
    transform().setPosition(t.position() + t.right() * offset.x + engine::Vector3::up() * offset.y +
                            t.forward() * offset.z);
    transform().lookAt(t.position());
}

void HandOffCutScene::end() {
    gameObject().setActive(false);
}

}  // namespace patrol
