#pragma once
// The whole game in a world of its own for a benchmark, headless: a fresh data folder (removed
// again at the end), the shipped content and settings, every scene registered, as the game
// starts; and the inputs a player has, to get it where the benchmark measures.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/event_system.hpp"
#include "scenes/game_scenes.hpp"
#include "session/game_manager.hpp"
#include "session/pref_keys.hpp"

namespace bench {

class GameWorld {
public:
    /// `name` names the data folder under the system's temporary folder.
    explicit GameWorld(const std::string& name)
        : dir_((std::filesystem::temp_directory_path() / name).string()), world_(fresh(dir_)) {}
    ~GameWorld() {
        world_.reset();  // its last writes go in before the folder is removed
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::World& world() { return *world_; }

    /// Level `level` of `mode` as the menus start it: the first scene, then the gameplay.
    void startLevel(int mode, int level) {
        auto& gm = patrol::GameManager::Instance();
        gm.currentMode = mode;
        gm.CurrentLevel = level;
        gm.SessionStatus = 1;
        world_->loadSceneNow(0);
        world_->loadSceneNow(2);
    }

    /// The main menu as a player finds it after the loading bar: consent given, the introduction
    /// seen before, the adverts loaded and the top banner shown. True when the menu is up.
    bool openMainMenu() {
        world_->service<engine::EventSystem>();
        world_->service<engine::PreferenceStore>().setInt(patrol::pref::Cutscene.name, 1);
        world_->loadSceneNow(0);
        world_->runFrames(2);
        press("FirstCanvas/Consent/Dialog/Box/Yes");
        world_->runFor(5.0f);
        return world_->find("MenuCanvas/MainMenu") != nullptr;
    }

    /// Taps the button at `path`, as a player would; false when there is none.
    bool press(const char* path) {
        engine::GameObject* o = world_->find(path);
        auto* button = o != nullptr ? o->getComponent<engine::Button>() : nullptr;
        return button != nullptr && button->click();
    }

private:
    static std::unique_ptr<engine::World> fresh(const std::string& dir) {
        std::filesystem::remove_all(dir);
        auto world = std::make_unique<engine::World>();
        world->service<engine::DataDirectory>().setPath(dir);
        auto& app = world->service<engine::Application>();
        app.setContentDirectory(PC_SOURCE_DIR "/content");
        app.loadSettings();
        patrol::registerGameScenes(*world, PC_SOURCE_DIR "/content");
        return world;
    }

    std::string dir_;
    std::unique_ptr<engine::World> world_;
};

/// The log stays quiet while a benchmark runs.
struct QuietLog {
    QuietLog() { engine::Log::setConsole(false); }
    ~QuietLog() { engine::Log::setConsole(true); }
};

}  // namespace bench
