#pragma once
// The two-thumb pads of the gameplay HUD: a left and a right pad in front of the main camera,
// where a thumb rests on a phone held in landscape (the left one over the vehicle control sets,
// the right one inside the column of HUD buttons), hidden until the first touch; and the pad
// flight of the helicopters.
#include <vector>

#include "platform/core/ref.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace patrol {
class MultiplePads;
class TouchPads;
}  // namespace patrol

namespace patrol::prefab {

struct TouchPadsRig {
    engine::Ref<TouchPads> touchPads;
    engine::Ref<MultiplePads> pads;
    engine::Ref<engine::GameObject> holder;
};

/// Depth in front of the camera at which the pads stand, metres.
inline constexpr float kPadDepth = 0.5f;

/// Builds the pads; `helicopters` get a pad flight model beside their named-axis one.
TouchPadsRig touchPads(engine::Scene& s, const std::vector<engine::Ref<engine::GameObject>>& helicopters);

}  // namespace patrol::prefab
