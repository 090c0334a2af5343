#include "vehicles/change_player_mode.hpp"

namespace patrol {

void ChangePlayerMode::SetItems(engine::Ref<engine::GameObject> camera, engine::Ref<engine::GameObject> controls,
                                engine::Ref<engine::GameObject> vehical) {
    VehicalCamera = std::move(camera);
    VehicalControlls = std::move(controls);
    currentVehical = std::move(vehical);
}

}  // namespace patrol
