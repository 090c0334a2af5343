/*
 * Drives the loading bar and then asks for the menu scene. Control passes from onStart() or an
 * outside call to StartDisclaimer(), on to the loading() routine, and from there to the repeating
 * fill().
 */
#include "menus/assets_loading_script.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "services/ads_utility.hpp"
#include "session/saved_record.hpp"

namespace patrol {

void AssetsLoadingScript::onStart() {
    if (engine::Slider* bar = FillBar.get()) bar->setValue(kStartFill);
    const GameData* data = reloadSavedOrStartNew();
    if (data != nullptr && data->isConsentAccept) StartDisclaimer();
}

void AssetsLoadingScript::StartDisclaimer() {
    if (started_) return;
    started_ = true;
    engine::Log::info("Loading: started");
    startRoutine(loading());
}

engine::Routine AssetsLoadingScript::loading() {
    AdsUtility::ShowBigBanner(BigBannerPosition::Left, false);
    co_await wait(kBannerWait);
    // The routine ends here and fill() carries on by itself until it cancels its own repeat.
    repeat(&AssetsLoadingScript::fill, kPeriod, kPeriod);
}

void AssetsLoadingScript::fill() {
    if (loadRequested_) return;
    // The slider's own value is the only progress count, so the menu load depends on FillBar being
    // set.
    engine::Slider* bar = FillBar.get();
    if (bar == nullptr) return;
    bar->setValue(bar->value() + kStep);
    // A small tolerance: 180 steps of 0.005 from 0.1 add up to a hair under 1 in floats.
    if (bar->value() >= 1.0f - 1e-4f) {
        // Set before the cancel and the load, so a further fill() returns at once and the scene is
        // requested once.
        loadRequested_ = true;
        cancelInvoke(&AssetsLoadingScript::fill);
        engine::Log::info("Loading: bar full at " + std::to_string(world().clock().time) +
                          " s, loading the menu");
        world().loadScene(kMenuScene);
    }
}

}  // namespace patrol
