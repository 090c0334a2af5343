#pragma once
// The smallest gameplay scene the level controller and the mission script run in: HUD canvases
// and panels, cameras, control sets, the enter and exit buttons, the player rig, vehicle pools,
// and per mode a list of levels whose content root holds a mission script with its steps. The
// scene is built in one batch, so every field is set before the controller is created, with a
// save-file holder, analytics switched on, and scenes 1 and 2 registered to observe loads.
#include <functional>
#include <string>
#include <vector>

#include "missions/levels_script.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "services/ads_utility.hpp"
#include "session/data_handler.hpp"
#include "session/save_load_manager.hpp"
#include "support/game/game_fixture.hpp"

namespace game_fixture {

/// The shape of one level of a mode's list.
struct LevelShape {
    std::vector<int> steps{1};  // objectives (children) per mission step
    int pages = 1;              // instruction pages per step
    bool timed = false;
    float time = 0.0f;
    bool cutScene = false;
    float cutsceneTime = 5.0f;
    bool withScript = true;  // free roaming content has no mission script
};

/// Five one-step levels in every mode; free mode's content has no mission script.
std::vector<std::vector<LevelShape>> defaultModes();

struct LevelRigOptions {
    int mode = 1;
    int level = 1;
    int vehicle = 1;
    bool viaMenus = true;  // the session record was set up by the menus
    /// Level lists, index mode - 1; by default every mode has five one-step levels.
    std::vector<std::vector<LevelShape>> modes = defaultModes();
    int bikes = 3;
    int boats = 4;
    int dogs = 2;
    int badges = 3;
    int badgePictures = 3;
    bool dataHandler = true;
    /// Runs inside the batch, after the scene is built and before the controller wakes.
    std::function<void(struct LevelRig&)> configure;
};

struct LevelRig : GameWorld {
    LevelRigOptions opt;

    FakeAdManager* ads = nullptr;
    patrol::LevelManager* lm = nullptr;
    patrol::ChangePlayerMode* switcher = nullptr;
    engine::GameObject* playerRig = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* enterBtn = nullptr;
    engine::GameObject* pageStrip = nullptr;
    std::vector<engine::CanvasGroup*> canvases;
    int enterPresses = 0;
    std::vector<int> loads;
    /// The level roots per mode, index mode - 1, then level - 1.
    std::vector<std::vector<engine::GameObject*>> levelRoots;

    explicit LevelRig(LevelRigOptions o = {});

    engine::GameObject& canvasObject(int index) { return canvases[static_cast<size_t>(index)]->gameObject(); }

    void build();

    patrol::Level_Data buildLevel(int mode, int level, const LevelShape& shape);

    // --- Reading the scene -----------------------------------------------------------------
    engine::GameObject* levelRoot(int mode, int level) const {
        return levelRoots[static_cast<size_t>(mode - 1)][static_cast<size_t>(level - 1)];
    }
    patrol::LevelsScript& script(int mode, int level) const {
        return *levelRoot(mode, level)->getComponent<patrol::LevelsScript>();
    }
    /// The mission object of step s of the level being played.
    engine::GameObject& step(int s) const {
        return *script(opt.mode, opt.level).missionsDetail[static_cast<size_t>(s)].mission;
    }
    bool shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }
    bool panelShown() const { return shown(lm->Game_Elements.Instruction_Canves); }
    /// Wins the level being played the way its mission script does.
    void win() {
        lm->Objectives = 0;
        lm->OnLevelCheck();
    }
    void lose() {
        gm().GameStatus = patrol::GameManager::kLoose;
        lm->OnLevelCheck();
    }
};

}  // namespace game_fixture
