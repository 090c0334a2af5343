/*
 * Builds one mode's vehicle looks: each vehicle number's saved paint choice is resolved to a
 * colour by paintColour, then bundled as a tinted material with a texture and a sprite per paint.
 */
#include "scenes/look/vehicle_paints.hpp"

#include <memory>
#include <vector>

#include "platform/render/material.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/sprite.hpp"
#include "scenes/look/paint_colour.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

Items itemsFor(const engine::PreferenceStore& prefs, const GameModeRow& mode, const ShopTable& shop,
               const PaintNaming& naming) {
    // Static because looks binds to it by reference; a mode without a shop list then counts as
    // having no looks.
    static const std::vector<VehicleLook> kNoLooks;
    const std::vector<VehicleLook>& looks = mode.shopList != nullptr ? shop.*mode.shopList : kNoLooks;
    const ItemType type = mode.itemType.value_or(ItemType::Bike);
    const int vehicles = naming.vehicles > 0 ? naming.vehicles : static_cast<int>(looks.size());
    Items items{type, {}};
    for (int v = 1; v <= vehicles; ++v) {
        // Names and preference keys count from 1, the shop list from 0: with prefix "Bike", v = 2
        // reads looks[1] and names its first texture "Bike2_paint1".
        const size_t look = static_cast<size_t>(v - 1);
        const std::string base = naming.prefix + std::to_string(v);
        ItemData data;
        data.itemMaterial = std::make_shared<engine::Material>(base);
        const int chosen = prefs.getInt(pref::textureKey(type, v), pref::kTextureDefault);
        data.itemMaterial->setColor(paintColour(looks, look, chosen, naming.unpainted));
        // The vehicle count may exceed the shop list, so the index is checked before paints is
        // read.
        const int textures = naming.textures > 0   ? naming.textures
                             : look < looks.size() ? static_cast<int>(looks[look].paints.size())
                                                   : 0;
        for (int t = 1; t <= textures; ++t) {
            const std::string name = base + "_paint" + std::to_string(t);
            data.itemTextures.push_back(std::make_shared<engine::Texture>(name, 512, 512));
            data.itemTextureSprite.push_back(engine::makeSprite(name));
        }
        if (!data.itemTextures.empty()) data.itemMaterial->setMainTexture(data.itemTextures.front());
        items.items.push_back(std::move(data));
    }
    return items;
}

}  // namespace patrol
