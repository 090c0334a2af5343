#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// Marks the root of an enemy's floating health-bar canvas.
class EnemyHealthCanves final : public engine::Behaviour {};

}  // namespace patrol
