#pragma once
// Everything the scenes are built from that is read from content files: loaded and checked once
// at start, then shared by every build of a scene.
#include <array>
#include <optional>
#include <string>

#include "content/gun_table.hpp"
#include "content/level_table.hpp"
#include "content/shop_table.hpp"
#include "session/game_mode.hpp"

namespace patrol {

struct GameContent {
    /// The level tables of modes 1 to 6 (index mode - 1); a mode without a table has no levels.
    std::array<std::optional<ModeTable>, kModeCount> modes;
    /// Prices, figures and paints of the garage (shop.json; none: an empty garage).
    ShopTable shop;

    /// The player's guns from guns.json; without the file the player walks unarmed.
    std::optional<GunTable> guns;

    const ModeTable* mode(int m) const {
        return isGameMode(m) && modes[static_cast<size_t>(m - 1)] ? &*modes[static_cast<size_t>(m - 1)]
                                                                  : nullptr;
    }
    /// Loads every modeN.json of `contentDir`/levels, `contentDir`/guns.json and
    /// `contentDir`/shop.json; a file that is there but bad is an error.
    static std::optional<GameContent> load(const std::string& contentDir, std::string& error);
};

}  // namespace patrol
