#pragma once
// The loading screen of the first scene. On its first frame the bar shows 0.1 and the saved
// record is reloaded; with consent already given the loading sequence starts at once, otherwise
// it waits for the consent dialog's buttons to call StartDisclaimer. The sequence shows the big
// banner, waits half a second of game time, then fills the bar by 0.005 every 0.005 s; when the
// bar is full the menu scene (build index 1) is loaded.
#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"
#include "platform/ui/slider.hpp"

namespace patrol {

class AssetsLoadingScript final : public engine::Behaviour {
public:
    /// The progress bar, 0 to 1 (editor-set).
    engine::Ref<engine::Slider> FillBar;

    /// Starts the loading sequence; later calls do nothing.
    void StartDisclaimer();

    void onStart() override;

    static constexpr float kStartFill = 0.1f;
    static constexpr float kStep = 0.005f;
    static constexpr float kPeriod = 0.005f;
    static constexpr float kBannerWait = 0.5f;
    static constexpr int kMenuScene = 1;

private:
    engine::Routine loading();
    void fill();
    bool started_ = false;
    bool loadRequested_ = false;
};

}  // namespace patrol
