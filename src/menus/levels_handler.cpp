/*
 * Takes the player from choosing a mode to choosing a level and on to the garage scene. Enabling
 * collects the level buttons, resets global time and sound, and schedules an advert and a default
 * mode press. ModeSelection stores the mode in the game manager, ModeSelectionNextBtnClicked swaps
 * the panels, and UpdateLevelStatus turns saved progress into pressable buttons, locks, stars and
 * an offered level. PlayLevel then stores the selected level in the game manager before the scene
 * changes.
 */
#include "menus/levels_handler.hpp"

#include <algorithm>
#include <string>

#include "menus/all_selection_handler.hpp"
#include "menus/menu_actions.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/image.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads_utility.hpp"
#include "services/custom_analytics.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"
#include "session/saved_record.hpp"

namespace patrol {

namespace {
// Kept outside the component, so the alternation carries on when the screen is built again, until
// resetAdvertToggle is called.
bool toggle = false;
}  // namespace

bool LevelsHandler::advertToggle() {
    return toggle;
}

void LevelsHandler::resetAdvertToggle() {
    toggle = false;
}

// Maps progress to one of four scroll positions: 5 gives 0, 6 gives 0.33, 15 gives 0.66 and 16
// gives 0.99.
float LevelsHandler::scrollFor(int u) {
    if (u < 6) return 0.0f;
    if (u <= 10) return 0.33f;
    if (u <= 15) return 0.66f;
    return 0.99f;
}

void LevelsHandler::onCreate() {
    // Gives the shared mode a value before the delayed press or the player sets one.
    GameManager::Instance().currentMode = 1;
}

void LevelsHandler::onEnable() {
    // Both lists are rebuilt on each enabling, or the entries would pile up. Every child adds one
    // entry to each list, even an empty one, so element i in both belongs to level i + 1.
    LevelButtons.clear();
    LevelButtonsSelected.clear();
    if (engine::Transform* parent = content.get()) {
        for (engine::Transform* child : parent->children()) {
            LevelButtons.emplace_back(child->gameObject().getComponent<engine::Button>());
            LevelButtonsSelected.emplace_back(child->childCount() > 0 ? &child->child(0).gameObject()
                                                                      : nullptr);
        }
    }
    if (SoundManager* s = SoundManager::Instance()) s->SSBgSound();
    AdsUtility::hideBigBanner();
    // Time scale and listener pause are global, so values set before this screen opened would
    // otherwise still apply.
    engine::Time::setTimeScale(1.0f);
    engine::AudioListener::setPaused(false);
    invoke(&LevelsHandler::RequestAdvert, 2.0f);
    // Cleared on each enabling so that the delayed press works again unless ModeSelection runs
    // first.
    modeChosen_ = false;
    invoke(&LevelsHandler::PressModeOne, 1.0f);
}

void LevelsHandler::RequestAdvert() {
    // Flipped before use: after a reset the first request passes true, the second false, and so
    // on.
    toggle = !toggle;
    AdsUtility::showAd(toggle);
}

void LevelsHandler::PressModeOne() {
    // Mode 1 is only the default: a mode the player chose in the first second stays chosen.
    if (modeChosen_) return;
    menu::press(mode1Btn);
}

void LevelsHandler::onUpdate() {
    // The back key leaves the selection for the main menu, once per press.
    if (world().service<engine::Input>().getKeyDown(engine::Key::Back) ||
        world().service<engine::Input>().getKeyDown(engine::Key::Escape)) {
        world().loadScene(1);
    }
}

void LevelsHandler::ModeSelection(int mode) {
    engine::Log::info("Mode_Select_btn_Clicked__" + std::to_string(mode));
    for (const auto& hover : modeHovers) engine::setActive(hover, false);
    // A mode without a hover object lights none, yet it still becomes the current mode below.
    if (mode >= 1 && static_cast<size_t>(mode) <= modeHovers.size())
        engine::setActive(modeHovers[static_cast<size_t>(mode - 1)], true);
    menu::playClick();
    GameManager::Instance().currentMode = mode;
    modeChosen_ = true;
}

void LevelsHandler::ModeSelectionNextBtnClicked() {
    GameManager& gm = GameManager::Instance();
    CustomAnalytics::logDesignEvent("Mode_" + std::to_string(gm.currentMode) + "Selected");
    menu::playClick();
    engine::setActive(chapterSelection, false);
    engine::setActive(levelSelection, true);
    // Must follow the mode choice, because the progress and the level limit are both looked up by
    // currentMode.
    UpdateLevelStatus();
}

// The lock mirrors the button's interactable flag, so the caller has to set that flag first.
void LevelsHandler::showProgress(engine::Button& button, bool won) {
    engine::Transform& t = button.transform();
    if (engine::Transform* lock = t.find("Lock")) lock->gameObject().setActive(!button.interactable);
    // The stars are lit for a level won, faint for the open level not won yet.
    if (engine::Transform* stars = t.find("Stars")) {
        for (engine::Transform* star : stars->children()) {
            if (auto* image = star->gameObject().getComponent<engine::Image>())
                image->color.a = won ? 1.0f : kUnwonStarAlpha;
        }
    }
}

void LevelsHandler::UpdateLevelStatus() {
    // Without a record or an entry for this chapter, progress stays at 1 and only the first level
    // counts as unlocked.
    int u = 1;
    if (GameData* data = reloadSaved()) {
        // Modes count from 1 and chapters from 0, so mode 2 reads chapter element 1.
        const int chapter = GameManager::Instance().currentMode - 1;
        if (data->chapters && chapter >= 0 && static_cast<size_t>(chapter) < data->chapters->size() &&
            (*data->chapters)[static_cast<size_t>(chapter)]) {
            u = (*data->chapters)[static_cast<size_t>(chapter)]->unlockLevels;
        }
    }
    const int mode = GameManager::Instance().currentMode;
    // A mode outside 1 to 6 gets -1, which turns the limit off in the loop below.
    const int available = mode >= 1 && mode <= 6 ? levelsPerMode[static_cast<size_t>(mode - 1)] : -1;
    // Free mode's areas (the city, the endless missions) are not won one after the other: all
    // are open, and the first is the one offered.
    const bool free = mode == kFreeMode;
    if (free) u = std::max(available, 1);
    for (size_t i = 0; i < LevelButtons.size(); ++i) {
        const int n = static_cast<int>(i);
        engine::Button* b = LevelButtons[i].get();
        if (b == nullptr) continue;
        // With Locked set, u = 3 and 10 levels available, indexes 0 to 2 can be pressed. Levels 1
        // and 2 count as won, and level 3 is open but not won.
        b->interactable = !(Locked && n >= u) && (available < 0 || n < available);
        showProgress(*b, !free && n + 1 < u);
    }
    // Progress past the last level this build has offers its last level.
    OnLevelBtnClicked(free ? 1 : available > 0 && u > available ? available : u);
    if (engine::Scrollbar* bar = levelBar.get()) bar->setValue(scrollFor(u));
}

void LevelsHandler::OnLevelBtnClicked(int level) {
    // UpdateLevelStatus also calls this, so it can run without a press; the click is played only
    // when a sound manager exists.
    if (SoundManager::Instance() != nullptr) menu::playClick();
    for (const auto& highlight : LevelButtonsSelected) engine::setActive(highlight, false);
    // The number is kept even when no highlight matches it, and PlayLevel reads it from here.
    selectedLevel = level;
    if (level >= 1 && static_cast<size_t>(level) <= LevelButtonsSelected.size())
        engine::setActive(LevelButtonsSelected[static_cast<size_t>(level - 1)], true);
}

void LevelsHandler::ShowLocked(const std::string& why) {
    if (SoundManager::Instance() != nullptr) menu::playClick();
    engine::Log::info("Locked: " + why);
    if (engine::Text* t = lockedText.get()) t->text = why;
    engine::setActive(lockedNotice, true);
    // Drops the hide still pending from an earlier notice, which would otherwise cut this one
    // short; each call gets the full kLockedSeconds.
    cancelInvoke(&LevelsHandler::HideLocked);
    invoke(&LevelsHandler::HideLocked, kLockedSeconds);
}

void LevelsHandler::HideLocked() {
    engine::setActive(lockedNotice, false);
}

void LevelsHandler::OnLevelBtnClickedStart(int level) {
    OnLevelBtnClicked(level);
}

void LevelsHandler::PlayLevel() {
    // A level whose button cannot be pressed (one this build lacks) is not played.
    if (selectedLevel >= 1 && static_cast<size_t>(selectedLevel) <= LevelButtons.size()) {
        // A number without a button, or an empty entry, is not held back by this test.
        const engine::Button* b = LevelButtons[static_cast<size_t>(selectedLevel - 1)].get();
        if (b != nullptr && !b->interactable) return;
    }
    GameManager& gm = GameManager::Instance();
    // The gun screen reads this level together with currentMode to decide whether a gun is
    // offered, so it is set before the garage scene loads.
    gm.CurrentLevel = selectedLevel;
    gm.SessionStatus = 1;
    menu::playClick();
    world().loadScene(kGarageScene);
}

void LevelsHandler::BackFromLS() {
    menu::playClick();
    invoke(&LevelsHandler::PressModeOne, 1.0f);
}

void LevelsHandler::BackBtn() {
    menu::playClick();
    if (AllSelectionHandler* h = AllSelectionHandler::Instance())
        h->HandelSelection(h->levelsSelection, h->mainMenu);
}

void LevelsHandler::GameQuit() {
    world().service<engine::Application>().quit();
}

}  // namespace patrol
