/*
 * Keeps a marker's shown and removed flags and enters it in the world's registry for as long as
 * the component exists.
 */
#include "platform/packages/minimap/minimap_item.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/minimap/minimap_registry.hpp"

namespace engine {

void MinimapItem::onCreate() {
    shown_ = shownAtStart;
    world().service<MinimapRegistry>().add(*this);
}

void MinimapItem::onDestroy() {
    if (auto* registry = world().findService<MinimapRegistry>()) registry->remove(*this);
}

void MinimapItem::showItem() {
    if (!removed_) shown_ = true;
}

void MinimapItem::hideItem() {
    if (!removed_) shown_ = false;
}

void MinimapItem::removeItem() {
    // Blocks later show and hide calls for good.
    removed_ = true;
    shown_ = false;
}

void MinimapItem::destroyItem(bool withEffect) {
    // Checked before `removeItem`, which clears the shown flag; a marker that was hidden or
    // inactive leaves no effect.
    if (withEffect && isVisibleOnMap()) {
        world().service<MinimapRegistry>().addVanish({icon, color, transform().position()});
    }
    removeItem();
    world().destroy(*this);
}

bool MinimapItem::isVisibleOnMap() const {
    return isShown() && isActiveAndEnabled();
}

}  // namespace engine
