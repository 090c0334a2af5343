#pragma once
#include <vector>

#include "missions/level_data.hpp"

namespace patrol {

class LevelsScript;

/// One mission step: an object whose direct children are its objectives, and its pages.
struct MissionDetail {
    engine::Ref<engine::GameObject> mission;
    std::vector<Instructions> missionDiscription;
};

/// An entry of the free-mode call list.
struct Mission {
    engine::Ref<LevelsScript> mission;
};

}  // namespace patrol
