#include "menus/all_selection_handler.hpp"

namespace patrol {

namespace {
engine::Ref<AllSelectionHandler> latest;
}

AllSelectionHandler* AllSelectionHandler::Instance() {
    return latest.get();
}

void AllSelectionHandler::onCreate() {
    latest = engine::Ref<AllSelectionHandler>(this);
}

void AllSelectionHandler::HandelSelection(const engine::Ref<engine::GameObject>& offScreen,
                                          const engine::Ref<engine::GameObject>& onScreen) {
    engine::setActive(offScreen, false);
    engine::setActive(onScreen, true);
}

}  // namespace patrol
