/*
 * Loads the game content and the audio clip list from one directory, then registers four scene
 * builders with the world. The builders run after this function has returned, so three of them
 * hold the loaded content through a shared pointer.
 */
#include "scenes/game_scenes.hpp"

#include <memory>

#include "content/game_content.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "scenes/first_scene.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/garage_scene.hpp"
#include "scenes/menu_scene.hpp"
#include "session/game_manager.hpp"

namespace patrol {

std::string registerGameScenes(engine::World& world, const std::string& contentDir,
                               std::array<int, kModeCount>* levelCounts) {
    std::string error;
    std::optional<GameContent> loaded = GameContent::load(contentDir, error);
    if (!loaded) return error;
    // The clip loader reports failure as a non-empty string, which is passed straight on to the
    // caller; an empty one means it succeeded.
    if (std::string clips = world.service<engine::ClipLibrary>().load(contentDir + "/audio/clips.json");
        !clips.empty())
        return clips;
    // Counted before the content is moved out of `loaded` below. A mode without a table gets 0.
    if (levelCounts != nullptr) {
        for (int m = 1; m <= kModeCount; ++m) {
            const ModeTable* table = loaded->mode(m);
            (*levelCounts)[static_cast<size_t>(m - 1)] = table ? static_cast<int>(table->levels.size()) : 0;
        }
    }
    auto content = std::make_shared<const GameContent>(std::move(*loaded));
    world.registerScene(0, "FirstScene", [](engine::Scene& s) { buildFirstScene(s); });
    world.registerScene(1, "Menu & selections", [content](engine::Scene& s) { buildMenuScene(s, *content); });
    world.registerScene(3, "GarageSelection",
                        [content](engine::Scene& s) { buildGarageScene(s, content->shop); });
    world.registerScene(2, "Gameplay", [content](engine::Scene& s) { buildGameplayScene(s, *content); });
    return {};
}

}  // namespace patrol
