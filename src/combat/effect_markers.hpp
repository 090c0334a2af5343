#pragma once
// Marker components without behaviour: scene data and other components look them up.
#include "platform/core/component.hpp"

namespace patrol {

/// Marks the muzzle-flash child of a simple enemy soldier.
class muzzel_FlashScript final : public engine::Behaviour {};
/// Marks an effect removed by its own timer elsewhere.
class PEDestoryTimed final : public engine::Behaviour {};
/// Marks an item that is switched off by the level.
class OffItem final : public engine::Behaviour {};

}  // namespace patrol
