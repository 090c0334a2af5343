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
    /// The level tables of modes 1 to 6 (index mode - 1).
    std::array<std::optional<ModeTable>, kModeCount> modes;
    /// Prices, figures and paints of the garage (shop.json).
    ShopTable shop;

    /// The player's guns from guns.json (tools that play a table alone may go without).
    std::optional<GunTable> guns;

    const ModeTable* mode(int m) const {
        return isGameMode(m) && modes[static_cast<size_t>(m - 1)] ? &*modes[static_cast<size_t>(m - 1)]
                                                                  : nullptr;
    }
    /// Loads modes 1 to 6 from `contentDir`/levels/modeN.json, `contentDir`/shop.json and
    /// `contentDir`/guns.json; a missing or bad file is an error that names it.
    static std::optional<GameContent> load(const std::string& contentDir, std::string& error);
};

}  // namespace patrol
