#include "platform/render/detail/camera_registry.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"

namespace engine {

void CameraRegistry::add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void CameraRegistry::remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* CameraRegistry::main() const {
    // Every camera draws in depth order, so what shows is the deepest one on top.
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled() || !c->gameObject().compareTag(kMainCameraTag)) continue;
        if (best == nullptr || c->depth > best->depth) best = c;
    }
    return best;
}

}  // namespace engine
