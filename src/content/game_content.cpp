#include "content/game_content.hpp"

#include "platform/storage/atomic_file.hpp"

namespace patrol {

std::optional<GameContent> GameContent::load(const std::string& contentDir, std::string& error) {
    GameContent content;
    for (int m = 1; m <= kModeCount; ++m) {
        const std::string path = contentDir + "/levels/mode" + std::to_string(m) + ".json";
        if (!engine::AtomicFile::exists(path)) continue;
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
    // A content folder without a shop has an empty garage; a shop file that is there is checked.
    if (const std::string shopPath = contentDir + "/shop.json"; engine::AtomicFile::exists(shopPath)) {
        ShopTableLoad shop = loadShopTable(shopPath);
        if (!shop.table) {
            error = shop.error;
            return std::nullopt;
        }
        content.shop = std::move(*shop.table);
    }
    const std::string gunsPath = contentDir + "/guns.json";
    if (engine::AtomicFile::exists(gunsPath)) {
        GunTableLoad guns = loadGunTable(gunsPath);
        if (!guns.table) {
            error = guns.error;
            return std::nullopt;
        }
        content.guns = std::move(guns.table);
    }
    return content;
}

}  // namespace patrol
