#pragma once
// Scene data that belongs to some modes only: when created, it switches its own object off in
// every other mode. It runs after the environment switch, so the session is seeded by then.
#include <vector>

#include "platform/core/component.hpp"

namespace patrol {

class ModeFilter final : public engine::Behaviour {
public:
    /// The modes the object is kept in.
    std::vector<int> modes;

    void onCreate() override;
};

}  // namespace patrol
