/*
 * Keeps the running world's jaw findable and the pick-up button in step with its trigger contacts.
 * Enabling a jaw stores it in a slot held as a world service, so the one enabled last is what
 * instance() returns.
 */
#include "enemies/dog_jaw.hpp"

#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"

namespace patrol {

namespace {
// One per world, like every other singleton of the game.
struct DogJawSlot {
    engine::Ref<DogJaw> jaw;
};
}  // namespace

DogJaw* DogJaw::instance() {
    engine::World* world = engine::World::currentOrNull();
    if (world == nullptr) return nullptr;
    DogJawSlot* slot = world->findService<DogJawSlot>();
    return slot != nullptr ? slot->jaw.get() : nullptr;
}

void DogJaw::onEnable() {
    world().service<DogJawSlot>().jaw = this;
}

void DogJaw::onDisable() {
    auto& slot = world().service<DogJawSlot>();
    // Only the jaw in the slot empties it, so disabling an older one does not drop the one that
    // replaced it.
    if (slot.jaw.get() == this) slot.jaw = {};
}

void DogJaw::onTriggerStay(engine::Collider& other) {
    if (other.gameObject().tag() != kPickUpTag) return;
    engine::setActive(pickbtn, true);
    pickbool = false;
}

void DogJaw::onTriggerExit(engine::Collider& /*other*/) {
    engine::setActive(pickbtn, false);
    pickbool = false;
}

}  // namespace patrol
