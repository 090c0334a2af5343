#pragma once
// The looks of one mode's vehicles, as the garage and a level both build them: a shared
// material per vehicle, wearing the paint chosen for it in the garage, with a texture per paint.
#include <string>

#include "content/shop_table.hpp"
#include "missions/level_data.hpp"
#include "platform/math/color.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/game_mode.hpp"

namespace patrol {

/// How a scene names and counts one mode's vehicle looks.
struct PaintNaming {
    /// Vehicle n's material is prefix + n; its paint k's texture prefix + n + "_paint" + k.
    std::string prefix;
    /// How many vehicles; 0: one per vehicle of the mode's shop list.
    int vehicles = 0;
    /// How many paint textures each; 0: one per paint the shop list gives the vehicle.
    int textures = 0;
    /// The colour of a vehicle the shop list has no paints for.
    engine::Color unpainted = engine::Color::white();
};

/// The looks of the vehicles of `mode`, of its item type and in the paints of its shop list.
Items itemsFor(const engine::PreferenceStore& prefs, const GameModeRow& mode, const ShopTable& shop,
               const PaintNaming& naming);

}  // namespace patrol
