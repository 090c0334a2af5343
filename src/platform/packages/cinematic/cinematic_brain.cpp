/*
 * Keeps one entry per enabled camera and finds the live one by a scan at each query, so a priority
 * changed at run time counts at once.
 */
#include "platform/packages/cinematic/detail/cinematic_brain.hpp"

#include <algorithm>

#include "platform/packages/cinematic/virtual_camera.hpp"

namespace engine {

void CinematicBrain::add(VirtualCamera& camera) {
    // Dropping an old entry first prevents duplicates and lets a camera added again count as the
    // newest.
    remove(camera);
    cameras_.push_back({&camera, nextOrder_++});
}

void CinematicBrain::remove(VirtualCamera& camera) {
    std::erase_if(cameras_, [&](const Entry& e) { return e.camera == &camera; });
}

VirtualCamera* CinematicBrain::liveCamera() const {
    const Entry* best = nullptr;
    for (const Entry& e : cameras_) {
        if (best == nullptr || e.camera->priority > best->camera->priority ||
            (e.camera->priority == best->camera->priority && e.enabledOrder > best->enabledOrder)) {
            best = &e;
        }
    }
    return best ? best->camera : nullptr;
}

}  // namespace engine
