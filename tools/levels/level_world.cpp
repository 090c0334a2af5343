/*
 * Sets up one level for play in a fixed order: engine services first, then content, scene
 * registration, the choice of mode and level, and last the two scene loads. Each failing step
 * stores its reason in error_ and returns early, so a world with an error has no scene loaded and
 * callers must test error() before running frames.
 */
#include "level_world.hpp"

#include <memory>

#include "content/game_content.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/ui/event_system.hpp"
#include "scenes/gameplay_scene.hpp"
#include "session/game_manager.hpp"

namespace patrol::levels {

namespace {
constexpr int kFirstScene = 0;
constexpr int kMenuScene = 1;
constexpr int kGameplayScene = 2;
}  // namespace

LevelWorld::LevelWorld(const Catalog& catalog, const std::string& contentDir, const std::string& dataDir,
                       int mode, int level)
    : world_(std::make_unique<engine::World>()) {
    engine::World& world = *world_;
    // Seeding with a constant before any scene is built starts each world from the same random
    // sequence, so trials of a level can be compared.
    engine::Random::seed(1);
    world.setFrameTime(kFrameTime);
    world.service<engine::DataDirectory>().setPath(dataDir);
    auto& app = world.service<engine::Application>();
    app.setContentDirectory(contentDir);
    if (error_ = app.loadSettings(); !error_.empty()) return;
    world.service<engine::ScriptedInput>();
    world.service<engine::EventSystem>();
    if (error_ = world.service<engine::ClipLibrary>().load(contentDir + "/audio/clips.json"); !error_.empty())
        return;

    // All the content as the game loads it; when one table is broken, the others and the guns.
    std::string contentError;
    std::optional<GameContent> full = GameContent::load(contentDir, contentError);
    // Shared ownership, because the gameplay scene's builder keeps the content after this
    // constructor returns.
    auto content = std::make_shared<GameContent>(full ? std::move(*full) : GameContent{});
    if (!full) {
        for (const CatalogMode& m : catalog.modes) {
            // Modes count from 1 and the array from 0, so mode 3 fills index 2; a mode without a
            // table keeps its default entry.
            if (m.table) content->modes[static_cast<size_t>(m.mode - 1)] = *m.table;
        }
        const std::string gunsPath = contentDir + "/guns.json";
        // A missing gun file is accepted and leaves the default guns, while one that exists but
        // yields no table ends the setup.
        if (engine::AtomicFile::exists(gunsPath)) {
            GunTableLoad guns = loadGunTable(gunsPath);
            if (!guns.table) {
                error_ = guns.error;
                return;
            }
            content->guns = std::move(guns.table);
        }
    }
    world.registerScene(kFirstScene, "FirstScene", [](engine::Scene& s) { buildFirstScene(s); });
    world.registerScene(kMenuScene, "Menu & selections", [](engine::Scene&) {
        const GameManager& gm = GameManager::Instance();
        engine::Log::info("Menu scene loaded (mode " + std::to_string(gm.currentMode) + ", level " +
                          std::to_string(gm.CurrentLevel) + ")");
    });
    world.registerScene(kGameplayScene, "Gameplay",
                        [content](engine::Scene& s) { buildGameplayScene(s, *content); });

    // The gameplay builder receives only the scene and the content, so mode and level must be set
    // here before loading.
    GameManager& gm = GameManager::Instance();
    gm.currentMode = mode;
    gm.CurrentLevel = level;
    gm.SessionStatus = 1;
    world.loadSceneNow(kFirstScene);
    world.loadSceneNow(kGameplayScene);
}

}  // namespace patrol::levels
