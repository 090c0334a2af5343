#pragma once
// A mode button of the mode list that unlocks either by the progress of another mode or after
// a fifteen-minute wait from the first time it was seen. Child 0 of the button is its unlocked
// look, child 2 its lock.
#include <string>

#include "menus/local_date_time.hpp"
#include "platform/core/component.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

class ActivateModeBtn final : public engine::Behaviour {
public:
    /// The mode whose progress unlocks this button.
    int dependedonMode = 1;
    /// Unlocked levels of that mode needed.
    int unlockAfter = 1;
    /// Unlock by waiting instead.
    bool IsTimeBase = false;
    /// The countdown of a timed button.
    engine::Ref<engine::Text> text;

    /// The countdown text for `elapsed` seconds since the first view (under fifteen minutes).
    static std::string countdownText(std::int64_t elapsed);
    static constexpr std::int64_t kWaitSeconds = 15 * 60;

    /// Why the mode is shut, to follow its name: "opens in 14:58" or "opens when you win level 8
    /// of mode 2".
    std::string lockedReason() const;

    void onEnable() override;
    void onUpdate() override;

private:
    void ShowUnlocked();
    LocalDateTime Current;
    LocalDateTime Last;
};

}  // namespace patrol
