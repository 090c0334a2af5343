/*
 * A click runs ShowAd, which hands this object to AdsUtility as listener; the reward comes back
 * later through RewardedVideoComplete and is paid by modifySaved. The notice is separate from the
 * payment. notice_ holds the id of the pending hide routine, and 0 means that none is pending.
 */
#include "services/watch_ads.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "services/ads_utility.hpp"
#include "session/data_handler.hpp"
#include "session/saved_record.hpp"

namespace patrol {

void WatchAds::onStart() {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.bind(*this, &WatchAds::ShowAd);
}

void WatchAds::ShowAd() {
    // Sampled before the request, so the notice reflects what the click met and not what the
    // request changed.
    const bool ready = AdsUtility::rewardedVideoReady();
    AdsUtility::showRewardedVideo(this);  // with none ready, this asks for one
    if (ready) return;
    engine::Log::info("WatchAds: no rewarded video ready");
    if (engine::GameObject* notice = noVideoNotice.get()) {
        notice->setActive(true);
        // A second tap keeps the notice up for the full time again.
        if (notice_ != 0) stopRoutine(notice_);
        notice_ = startRoutine(HideNoticeLater());
    }
}

engine::Routine WatchAds::HideNoticeLater() {
    co_await waitRealtime(kNoticeSeconds);
    // Cleared as the routine ends, so a later click does not stop a finished one.
    notice_ = 0;
    engine::setActive(noVideoNotice, false);
}

void WatchAds::onDisable() {
    // Routines end with the object; the notice must not outlive them on screen.
    notice_ = 0;
    engine::setActive(noVideoNotice, false);
}

void WatchAds::RewardedVideoComplete() {
    if (DataHandler::Instance() == nullptr) {
        engine::Log::error("WatchAds: there is no record holder to pay " + std::to_string(kReward) +
                           " coins into");
        return;
    }
    // The sum is added to the record passed in, not to an earlier copy: 200 coins become 700.
    const SavedChange change = modifySaved([](GameData& d) {
        d.coins += kReward;
        return true;
    });
    if (!changeMade(change)) {
        engine::Log::error("WatchAds: the saved record could not be read; the reward is not paid");
        return;
    }
    engine::Log::info("WatchAds: " + std::to_string(kReward) + " coins paid, balance " +
                      std::to_string(savedInMemory()->coins));
}

}  // namespace patrol
