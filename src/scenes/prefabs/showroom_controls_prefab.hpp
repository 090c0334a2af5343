#pragma once
namespace engine {
class GameObject;
}

namespace patrol::prefab {

/// The garage showroom's controls: the camera held on its orbit round the stand, and the shown
/// models (bikes, dogs, officers, guns; each boat on the quay) turned by horizontal swipes.
/// `showroom` holds the camera "GarageCamera" and the groups of models.
void showroomControls(engine::GameObject& showroom);

}  // namespace patrol::prefab
