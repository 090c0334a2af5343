/*
 * Builds an enemy's health bar through the level controller's template function, then picks out
 * the fill image and canvas by searching the owner's children.
 */
#include "enemies/floating_health_bar.hpp"

#include "enemies/enemy_health_canves.hpp"
#include "menus/fill_bar.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"

namespace patrol {

FloatingHealthBar FloatingHealthBar::attach(engine::GameObject& owner, float height, float scale) {
    FloatingHealthBar bar;
    LevelManager* lm = LevelManager::Instance();
    if (lm != nullptr && lm->EnemyHealthCanves) {
        engine::GameObject& copy = lm->EnemyHealthCanves(owner.transform());
        copy.transform().setLocalPosition({0, height, 0});
        copy.transform().setLocalScale({scale, scale, scale});
    }
    // This search runs with or without a template, so a bar already among the children is found
    // too. The first FillBAR with an image wins.
    for (FillBAR* f : owner.getComponentsInChildren<FillBAR>(true)) {
        if (f->FillBar) {
            bar.fill = f->FillBar;
            break;
        }
    }
    if (engine::Image* image = bar.fill.get()) {
        if (auto* marker = image->gameObject().getComponentInParent<EnemyHealthCanves>())
            bar.canvas = &marker->gameObject();
    }
    return bar;
}

void FloatingHealthBar::faceCamera() const {
    engine::GameObject* c = canvas.get();
    if (c == nullptr) return;
    // Copying the camera's rotation, rather than aiming at its position, keeps the bar parallel to
    // the screen.
    if (const engine::Camera* camera = engine::Camera::main()) {
        c->transform().setRotation(camera->transform().rotation());
    } else {
        c->transform().setRotation(engine::Quaternion::identity());
    }
}

}  // namespace patrol
