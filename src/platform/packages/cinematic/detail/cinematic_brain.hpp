#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class VirtualCamera;

/// World service: the enabled virtual cameras and the choice of the live one, the one with the
/// highest priority; among equals the one enabled last wins.
class CinematicBrain {
public:
    void add(VirtualCamera& camera);
    void remove(VirtualCamera& camera);
    /// The live virtual camera, or null when none is enabled.
    VirtualCamera* liveCamera() const;
    int cameraCount() const { return static_cast<int>(cameras_.size()); }

private:
    struct Entry {
        VirtualCamera* camera;  // removes itself when disabled or destroyed
        std::uint64_t enabledOrder;
    };
    std::vector<Entry> cameras_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
