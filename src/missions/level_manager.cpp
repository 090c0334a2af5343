// Level start, player spawn, vehicle texture and the instruction panel of the level controller.
// The end of a level (timer, results, reward, pause and leaving) is in level_manager_results.cpp.
//
// Start-up runs in onCreate, in a fixed order that the rest of the scene relies on: the session
// is reset and seeded, the mode's level list and vehicle pool are picked, only the chosen
// vehicle is kept, the player is placed and put into it, and the level content is switched on
// (which starts its mission script). The timer's first tick and the texture wait for the first
// frame. Scene data is trusted as far as it can be without crashing: a missing list entry or
// object is reported and the step that needs it is skipped.
#include "missions/level_manager.hpp"

#include <string>

#include "missions/free_mode_call_system.hpp"
#include "missions/levels_script.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/log.hpp"
#include "platform/core/singleton.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "presentation/controls_text.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads_utility.hpp"
#include "services/custom_analytics.hpp"
#include "session/debug_session.hpp"
#include "session/game_manager.hpp"
#include "session/pref_keys.hpp"
#include "vehicles/change_player_mode.hpp"

namespace patrol {

using engine::Log;

namespace {

constexpr float kBlackScreenTime = 1.2f;
constexpr int kFreeModeCanvas = 2;

// The level controller found in the running world.
struct LevelManagerSlot {
    engine::SceneSingleton<LevelManager> instance;
};

engine::PreferenceStore& prefs() {
    return engine::World::current().service<engine::PreferenceStore>();
}

// The page-name strip is the parent of the page-name text.
engine::GameObject* pageNameStrip(const Game_Dialogues& ui) {
    engine::Text* name = ui.Instruction_Name_Text.get();
    if (name == nullptr) return nullptr;
    engine::Transform* parent = name->transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

void playClickSound() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayClickSound();
}

}  // namespace

LevelManager* LevelManager::Instance() {
    engine::World* world = engine::World::currentOrNull();
    if (world == nullptr) return nullptr;
    return world->service<LevelManagerSlot>().instance.get();
}

// ---------------------------------------------------------------------------------------------
// Start-up.
void LevelManager::onCreate() {
    world().service<LevelManagerSlot>().instance.set(this);

    AdsUtility::hideBigBanner();
    // The menus' top banner would lie over the HUD's top row (pause, health, map).
    AdsUtility::hideBanner();
    engine::Time::setTimeScale(1.0f);
    Log::info("LeveleManager_Awake_Event_Called");

    GameManager& gm = GameManager::Instance();
    gm.FreeModeCount = 1;
    prefs().setInt(pref::IsAutoFire.name, 0);
    gm.GameStatus.reset();
    DebugSession{debugMode, debugLevel, debugVehical, debugPlayer}.seed(gm);

    const int mode = gm.currentMode;
    if (mode >= 1 && static_cast<size_t>(mode) <= modes.size()) {
        Levels = modes[static_cast<size_t>(mode - 1)].levelData;
    } else {
        Log::error("LevelManager: no level list for mode " + std::to_string(mode) + " ('modes' has " +
                   std::to_string(modes.size()) + " entries)");
        Levels.clear();
    }
    switch (mode) {
        case kBikeMode:
            CurrentVehicals = Bike;
            break;
        case kBoatMode:
            CurrentVehicals = speedBoat;
            break;
        case kDogMode:
            CurrentVehicals = Dogs;
            break;
        case kFreeMode:
            engine::setActive(dogCam, false);
            engine::setActive(bikeCam, false);
            engine::setActive(boatCam, false);
            if (!Bike.empty()) CurrentBike = Bike[0];
            if (engine::GameObject* player = PlayerMain.get()) {
                if (engine::Transform* parent = player->transform().parent())
                    parent->gameObject().setActive(true);
            }
            if (Canvas.size() > kFreeModeCanvas) {
                if (engine::CanvasGroup* group = Canvas[kFreeModeCanvas].get())
                    group->gameObject().setActive(true);
            }
            break;
        default:
            break;  // jeep and heli mode use the editor-set pool
    }

    if (SoundManager* sm = SoundManager::Instance()) sm->GPBgSound();

    // A vehicle number beyond the pool means the last vehicle; the lowered number is kept.
    const int poolSize = static_cast<int>(CurrentVehicals.size());
    if (poolSize > 0 && gm.CurrentBike > poolSize) gm.CurrentBike = poolSize;
    for (int v = 0; v < poolSize; ++v) {
        engine::GameObject* vehicle = CurrentVehicals[static_cast<size_t>(v)].get();
        if (vehicle == nullptr) continue;
        if (v == gm.CurrentBike - 1) {
            CurrentBike = vehicle;
        } else {
            world().destroy(*vehicle);
        }
    }

    Current = gm.CurrentLevel;
    CustomAnalytics::logDesignEvent("Mode_" + std::to_string(mode) + "_Level_Started_" +
                                    std::to_string(Current));

    const Level_Data* level = currentLevelData();
    isTimerEnabled = level != nullptr && level->isTimeBased;
    engine::setActive(Game_Elements.Timer, isTimerEnabled);

    engine::setActive(boatCam, false);
    engine::setActive(dogCam, false);
    engine::setActive(bikeCam, false);
    HideOrActiveCanvas(false);

    SetVehicleForMode(mode);
    SpawnPlayer();
    if (engine::GameObject* cover = blackScreen.get()) world().destroy(*cover, kBlackScreenTime);

    if (mode == kFreeMode) {
        // Free roaming is level 1; a later entry of the list is another area of the city that
        // only scene data reaches (the endless missions).
        for (const Level_Data& other : Levels) engine::setActive(other.LevelObject, false);
        if (level != nullptr) engine::setActive(level->LevelObject, true);
        ShowInstructionForFreeMode();
    } else {
        ActivateLevel();
    }
    Log::info("Current level ---->>>> " + std::to_string(Current));
}

void LevelManager::SetVehicleForMode(int mode) {
    engine::Ref<engine::GameObject> camera;
    engine::Ref<engine::GameObject> controls;
    size_t icon = 0;
    switch (mode) {
        case kBikeMode:
        case kFreeMode:
            camera = bikeCam;
            controls = bikeControlls;
            icon = 0;
            break;
        case kBoatMode:
            camera = boatCam;
            controls = carControlls;
            icon = 1;
            break;
        case kDogMode:
            camera = dogCam;
            controls = dogControls;
            icon = 2;
            break;
        case kJeepMode:
            icon = 3;
            break;
        case kHeliMode:
            icon = 4;
            break;
        default:
            return;
    }
    showVehicleIcon(icon);
    if (mode == kJeepMode || mode == kHeliMode) return;  // they keep the switcher's editor-set values
    if (auto* switcher = gameObject().getComponent<ChangePlayerMode>()) {
        switcher->SetItems(camera, controls, CurrentBike);
    } else {
        Log::error("LevelManager: no ChangePlayerMode on '" + gameObject().name() +
                   "' to hand the vehicle to");
    }
}

// The ride button shows the vehicle of the mode: on its icon when it has one (the plate stays a
// plate), else as the button's picture.
void LevelManager::showVehicleIcon(size_t icon) {
    engine::GameObject* button = convertToVehicalbtn.get();
    if (button == nullptr || icon >= bikeIcons.size()) return;
    engine::Transform* mark = button->transform().find("Icon");
    engine::GameObject& holder = mark != nullptr ? mark->gameObject() : *button;
    if (auto* image = holder.getComponent<engine::Image>()) image->sprite = bikeIcons[icon];
}

void LevelManager::SpawnPlayer() {
    Log::info("LeveleManager_SpawnPlayer_Event_Called");
    const Level_Data* level = currentLevelData();
    engine::GameObject* player = PlayerMain.get();
    if (level != nullptr && player != nullptr) {
        if (engine::Transform* spawn = level->SpawnPoint.get()) {
            player->transform().setPositionAndRotation(spawn->position(), spawn->rotation());
        } else {
            Log::error("LevelManager: level " + std::to_string(Current) + " has no SpawnPoint");
        }
    }
    if (GameManager::Instance().currentMode == kFreeMode) {
        engine::setActive(convertToVehicalbtn, true);
        IsEqipedMode = true;
        return;
    }
    // The enter button may still be hidden at this point; its action is fired all the same.
    engine::GameObject* button = convertToVehicalbtn.get();
    engine::Button* enter = button != nullptr ? button->getComponent<engine::Button>() : nullptr;
    if (enter != nullptr) {
        enter->onClick.invoke();
    } else {
        Log::error("LevelManager: 'convertToVehicalbtn' has no button to put the player into the vehicle");
    }
}

void LevelManager::ActivateLevel() {
    Log::info("LeveleManager_ActivateLevel_Event_Called");
    for (const Level_Data& level : Levels) engine::setActive(level.LevelObject, false);
    const Level_Data* level = currentLevelData();
    if (level == nullptr) return;
    Objectives = level->Objective;
    LevelTime = level->LevelTime;
    engine::setActive(level->LevelObject, true);
}

const Level_Data* LevelManager::currentLevelData() const {
    if (Current >= 1 && static_cast<size_t>(Current) <= Levels.size()) {
        return &Levels[static_cast<size_t>(Current - 1)];
    }
    Log::error("LevelManager: level " + std::to_string(Current) + " is not in the level list of mode " +
               std::to_string(GameManager::Instance().currentMode) + " (" + std::to_string(Levels.size()) +
               " levels)");
    return nullptr;
}

void LevelManager::onStart() {
    Log::info("LeveleManager_Start_Event_Called");
    AdsUtility::hideBigBanner();
    if (rt) rt->discardContents();
    if (isTimerEnabled) repeat(&LevelManager::GameTimer, 0.0f, 1.0f);
    OnStart();
}

// ---------------------------------------------------------------------------------------------
// Vehicle texture: the garage's choice, kept per vehicle in the preference store.
void LevelManager::OnStart() {
    GameManager& gm = GameManager::Instance();
    const std::optional<ItemType> paintedAs = gameMode(gm.currentMode).itemType;
    if (!paintedAs) return;
    const ItemType type = *paintedAs;
    const Items* entry = nullptr;
    for (const Items& it : items) {
        if (it.itemType == type) {
            entry = &it;
            break;
        }
    }
    const std::string where = "LevelManager: vehicle " + std::to_string(gm.CurrentBike) + " of type " +
                              std::string(itemTypeName(type));
    if (entry == nullptr || gm.CurrentBike < 1 || static_cast<size_t>(gm.CurrentBike) > entry->items.size()) {
        Log::error(where + " has no entry in 'items'; its texture is left as it is");
        return;
    }
    const ItemData& data = entry->items[static_cast<size_t>(gm.CurrentBike - 1)];
    const int texture = prefs().getInt(pref::textureKey(type, gm.CurrentBike), pref::kTextureDefault);
    if (!data.itemMaterial || texture < 1 || static_cast<size_t>(texture) > data.itemTextures.size()) {
        Log::error(where + ": no material or no texture " + std::to_string(texture) + " (" +
                   std::to_string(data.itemTextures.size()) + " textures)");
        return;
    }
    data.itemMaterial->setMainTexture(data.itemTextures[static_cast<size_t>(texture - 1)]);
}

// ---------------------------------------------------------------------------------------------
// HUD and the instruction panel.
void LevelManager::HideOrActiveCanvas(bool hide) {
    Log::info("LeveleManager_HideOrActiveCanvas_Event_Called");
    for (const auto& ref : Canvas) {
        engine::CanvasGroup* group = ref.get();
        if (group == nullptr) continue;
        group->alpha = hide ? 0.0f : 1.0f;
        group->blocksRaycasts = !hide;
        group->interactable = !hide;
    }
}

void LevelManager::ShowInGameInstruction(const std::vector<Instructions>& pages) {
    if (FreeModeCallSystem* calls = FreeModeCallSystem::Instance()) calls->StopTimer();
    ins = pages;
    currentIns = -1;  // a new list always opens on its first page
    HideOrActiveCanvas(true);
    const bool several = ins.size() >= 2;
    if (engine::GameObject* strip = pageNameStrip(Game_Elements)) strip->setActive(several);
    engine::setActive(Game_Elements.skipBtn, several);
    if (GameManager::Instance().currentMode == kFreeMode) {
        engine::setActive(continuebtn1, true);
        engine::setActive(continuebtn2, false);
    }
    ShowNextInstruction();
    engine::setActive(Game_Elements.Instruction_Canves, true);
}

void LevelManager::ShowNextInstruction() {
    Log::info("LeveleManager_ShowNextInstruction_Event_Called");
    Log::info("Instruction page " + std::to_string(currentIns + 1) + " of " + std::to_string(ins.size()));
    currentIns += 1;
    if (static_cast<size_t>(currentIns) < ins.size()) {
        const Instructions& page = ins[static_cast<size_t>(currentIns)];
        if (engine::Text* text = Game_Elements.Instruction_Text.get())
            text->text = ControlsText::pick(page.keys, page.discription);
        // The strip over the text names the page (it shows when there are several).
        if (engine::Text* name = Game_Elements.Instruction_Name_Text.get()) name->text = page.name;
        return;
    }
    Log::warning("Hiding");
    HideInGameInstruction();
}

void LevelManager::HideInGameInstruction() {
    Log::info("LeveleManager_HideInGameInstruction_Event_Called");
    engine::AudioListener::setPaused(false);
    engine::Time::setTimeScale(1.0f);
    engine::setActive(Game_Elements.Instruction_Canves, false);
    HideOrActiveCanvas(false);
    if (LevelsScript* script = LevelsScript::Instance()) script->OnBus();
    currentIns = -1;
    playClickSound();
}

void LevelManager::ShowInstructionForFreeMode() {
    if (isNotNew) AdsUtility::showAd(false);
    Log::info("LeveleManager_ShowInstructionForFreeMode_Event_Called");
    HideOrActiveCanvas(true);
    if (engine::GameObject* strip = pageNameStrip(Game_Elements)) strip->setActive(false);
    engine::setActive(Game_Elements.skipBtn, false);
    if (engine::Text* text = Game_Elements.Instruction_Text.get()) {
        text->text = isNotNew ? "Mission completed!" : "Find and select your mission";
    }
    isNotNew = true;
    ++i;
    engine::setActive(continuebtn1, false);
    engine::setActive(continuebtn2, true);
    engine::setActive(Game_Elements.Instruction_Canves, true);
}

void LevelManager::HideInGameInstruction2() {
    Log::info("LeveleManager_HideInGameInstruction2_Event_Called");
    if (FreeModeCallSystem* calls = FreeModeCallSystem::Instance()) {
        calls->time = 0;
        calls->StartTimer();
    }
    isInMission = false;
    engine::AudioListener::setPaused(false);
    engine::Time::setTimeScale(1.0f);
    engine::setActive(Game_Elements.Instruction_Canves, false);
    HideOrActiveCanvas(false);
    playClickSound();
}

}  // namespace patrol
