#pragma once
// Every change between on foot, the mode's own vehicle and a city car: a short, screen-faded
// sequence that swaps the camera, the control set and the body, re-targets the minimap, moves
// the vehicle or the player to a sensible spot and shows the button for the opposite change.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace engine {
class Minimap;
}

namespace patrol {

class ChangePlayerMode final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> VehicalCamera;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> VehicalControlls;
    engine::Ref<engine::GameObject> FPSControls;
    engine::Ref<engine::Minimap> map;
    engine::Ref<engine::GameObject> currentVehical;
    std::vector<engine::Ref<engine::GameObject>> rccCars;
    engine::Ref<engine::GameObject> currentRccVehical;
    engine::Ref<engine::GameObject> rccCarInbtn;
    engine::Ref<engine::GameObject> rccCarOutBtn;

    void SetItems(engine::Ref<engine::GameObject> camera, engine::Ref<engine::GameObject> controls,
                  engine::Ref<engine::GameObject> vehical);
    void GetIn();
    void GetOut();
    void inRccCar();
    void OutFromRcc();

    void onStart() override;

    static constexpr float kInCover = 0.1f;
    static constexpr float kInReveal = 0.3f;
    static constexpr float kSwitchDelay = 0.3f;
    static constexpr float kOutCover = 0.2f;
    static constexpr float kOutReveal = 1.5f;
    static constexpr float kOutDelay = 0.2f;
    static constexpr float kSettleDelay = 0.3f;
    static constexpr float kHeliHandOff = 4.0f;
    static constexpr float kDropHeight = 4.0f;
    static constexpr float kCityCarStepAside = 5.0f;
    static constexpr float kBesideTheDog = 1.2f;  // metres to the dog's right

private:
    void setMapTarget(engine::GameObject* target);
    void hideButtons(bool keepCityCarButton);
    static void setOnFoot(bool onFoot);

    engine::Routine In();
    engine::Routine Out();
    engine::Routine waitforcurtscene();
    engine::Routine CarPickFromCity();
    engine::Routine DropCityCar();
    engine::Routine ScaleForDog();

    engine::Ref<engine::GameObject> takenCar_;  // the traffic car being taken
    bool takenIsDrivable_ = false;
};

}  // namespace patrol
