#pragma once
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

/// The proximity trigger on the on-foot character: tells the level controller which city car
/// the player stands at, and shows the take-city-car button while they do.
class BikeEnter final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> BikeEnterBtn;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static constexpr const char* kCityCarTag = "ItsCar";
};

}  // namespace patrol
