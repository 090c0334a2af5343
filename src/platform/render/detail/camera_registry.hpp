#pragma once
#include <vector>

namespace engine {

class Camera;

/// World service: the enabled cameras, in the order they were enabled.
class CameraRegistry {
public:
    void add(Camera& camera);
    void remove(Camera& camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    /// The enabled camera of the greatest depth on an active object tagged "MainCamera" (the
    /// first of equals), or null.
    Camera* main() const;

private:
    std::vector<Camera*> cameras_;  // each removes itself when disabled or destroyed
};

}  // namespace engine
