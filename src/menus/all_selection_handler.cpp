/*
 * Keeps the most recently created switcher in a service of the world, so that menu screens can
 * reach it without a reference of their own and swap panels through it.
 */
#include "menus/all_selection_handler.hpp"

#include "platform/core/world.hpp"

namespace patrol {

namespace {
struct SwitcherRegistry {
    engine::Ref<AllSelectionHandler> newest;
};
}  // namespace

AllSelectionHandler* AllSelectionHandler::Instance() {
    engine::World* world = engine::World::currentOrNull();
    if (world == nullptr) return nullptr;
    return world->service<SwitcherRegistry>().newest.get();
}

void AllSelectionHandler::onCreate() {
    // Replaces whatever was registered before, and nothing falls back to the earlier switcher once
    // this one is gone.
    world().service<SwitcherRegistry>().newest = engine::Ref<AllSelectionHandler>(this);
}

void AllSelectionHandler::HandelSelection(const engine::Ref<engine::GameObject>& offScreen,
                                          const engine::Ref<engine::GameObject>& onScreen) {
    if (engine::GameObject* off = offScreen.get()) off->setActive(false);
    if (engine::GameObject* on = onScreen.get()) on->setActive(true);
}

}  // namespace patrol
