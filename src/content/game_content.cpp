#include "content/game_content.hpp"

#include "platform/content/printable_text.hpp"

namespace patrol {

namespace {

// Every table the game is built from must be there: a deleted one is named, rather than
// leaving a mode without levels, a garage without vehicles or a player without guns.
std::optional<GameContent> loadAll(const std::string& contentDir, std::string& error) {
    GameContent content;
    for (int m = 1; m <= kModeCount; ++m) {
        const std::string path = contentDir + "/levels/mode" + std::to_string(m) + ".json";
        ModeTableLoad load = loadModeTable(path);
        if (!load.table) {
            error = load.error;
            return std::nullopt;
        }
        if (load.table->mode != m) {
            error = path + ".mode: the file of mode " + std::to_string(m) + " says mode " +
                    std::to_string(load.table->mode);
            return std::nullopt;
        }
        content.modes[static_cast<size_t>(m - 1)] = std::move(load.table);
    }
    ShopTableLoad shop = loadShopTable(contentDir + "/shop.json");
    if (!shop.table) {
        error = shop.error;
        return std::nullopt;
    }
    content.shop = std::move(*shop.table);
    GunTableLoad guns = loadGunTable(contentDir + "/guns.json");
    if (!guns.table) {
        error = guns.error;
        return std::nullopt;
    }
    content.guns = std::move(guns.table);
    return content;
}

}  // namespace

std::optional<GameContent> GameContent::load(const std::string& contentDir, std::string& error) {
    std::optional<GameContent> content = loadAll(contentDir, error);
    // The folder's name came from the command line and may hold any bytes.
    if (!content) error = engine::printableText(error);
    return content;
}

}  // namespace patrol
