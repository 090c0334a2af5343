#pragma once
// The mode and level selection panel of the menu scene: a mode list and a level list. Choosing
// a mode and pressing Next opens the level list (free mode's areas are all open: the city and the
// endless missions); the level list shows which levels are open, highlights the highest one and
// hands the chosen level to the garage scene. A second after the panel opens, mode 1 is chosen
// for a player who has chosen nothing.
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

class LevelsHandler final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> chapterSelection;
    engine::Ref<engine::GameObject> levelSelection;
    /// False: every level button can be pressed whatever the progress (for designers).
    bool Locked = true;
    std::vector<engine::Ref<engine::Button>> LevelButtons;
    std::vector<engine::Ref<engine::GameObject>> LevelButtonsSelected;
    /// Parent of the level buttons: child i is level i + 1, its child 0 the highlight.
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Scrollbar> levelBar;
    int selectedLevel = 1;
    engine::Ref<engine::Button> mode1Btn;
    std::vector<engine::Ref<engine::GameObject>> modeHovers;
    /// Levels the content of each mode holds (index mode - 1); a level beyond them cannot be
    /// pressed, whatever the progress. -1: no limit.
    std::array<int, 6> levelsPerMode{-1, -1, -1, -1, -1, -1};
    /// The notice a press on a locked mode or level shows, with its words.
    engine::Ref<engine::GameObject> lockedNotice;
    engine::Ref<engine::Text> lockedText;

    void ModeSelection(int mode);
    void ModeSelectionNextBtnClicked();
    void OnLevelBtnClicked(int level);
    void OnLevelBtnClickedStart(int level);
    void PlayLevel();
    void BackFromLS();
    void BackBtn();
    void GameQuit();
    /// Says why a mode or level cannot be chosen, for a few seconds.
    void ShowLocked(const std::string& why);

    /// The scroll position of the level list that shows level `unlocked`.
    static float scrollFor(int unlocked);
    /// Which ad SDK the next interstitial of this panel goes to (flips at every request).
    static bool advertToggle();
    /// Starts the toggle again, as a new process does.
    static void resetAdvertToggle();

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

    static constexpr const char* kGarageScene = "GarageSelection";

private:
    /// How a faint star (of a level not won yet) shows.
    static constexpr float kUnwonStarAlpha = 0.25f;
    void UpdateLevelStatus();
    /// A level button's lock (its child "Lock", over a level not open) and its stars.
    static void showProgress(engine::Button& button, bool won);
    void RequestAdvert();
    void PressModeOne();
    void HideLocked();
    /// How long the locked notice stays up.
    static constexpr float kLockedSeconds = 2.5f;
    bool modeChosen_ = false;
};

}  // namespace patrol
