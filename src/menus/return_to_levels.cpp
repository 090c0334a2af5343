#include "menus/return_to_levels.hpp"

#include "menus/all_selection_handler.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace patrol {

namespace {
// Kept by the world from the garage scene to the menu scene.
struct ReturnRequest {
    bool pending = false;
};
}  // namespace

void ReturnToLevels::request(engine::World& world) {
    world.service<ReturnRequest>().pending = true;
}

bool ReturnToLevels::requested(engine::World& world) {
    return world.service<ReturnRequest>().pending;
}

void ReturnToLevels::onUpdate() {
    auto& request = world().service<ReturnRequest>();
    AllSelectionHandler* h = AllSelectionHandler::Instance();
    if (!request.pending) {
        setEnabled(false);
        return;
    }
    const engine::GameObject* main = h != nullptr ? h->mainMenu.get() : nullptr;
    if (main == nullptr || !main->activeInHierarchy()) return;  // the menus are not up yet
    request.pending = false;
    h->HandelSelection(h->mainMenu, h->levelsSelection);
    setEnabled(false);
}

}  // namespace patrol
