#pragma once
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

/// The trigger volume on the dog's mouth: shows the HUD pick-up button while something that can
/// be picked up ("PickUp") is within reach.
class DogJaw final : public engine::Behaviour {
public:
    static constexpr const char* kPickUpTag = "PickUp";

    engine::Ref<engine::GameObject> pickbtn;
    bool pickbool = false;
    engine::Ref<engine::GameObject> policeMan;
    engine::Ref<engine::GameObject> EndPosition;

    /// The enabled jaw of the running world, or null.
    static DogJaw* instance();

    void onEnable() override;
    void onDisable() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

}  // namespace patrol
