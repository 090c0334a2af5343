#include "services/watch_ads.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "services/ads_utility.hpp"
#include "session/data_handler.hpp"
#include "session/save_load_manager.hpp"

namespace patrol {

void WatchAds::onStart() {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.bind(*this, &WatchAds::ShowAd);
}

void WatchAds::ShowAd() {
    AdsUtility::showRewardedVideo(this);
}

void WatchAds::RewardedVideoComplete() {
    DataHandler* holder = DataHandler::Instance();
    if (holder == nullptr) {
        engine::Log::error("WatchAds: there is no record holder to pay " + std::to_string(kReward) +
                           " coins into");
        return;
    }
    holder->Data = SaveLoadManager::LoadData();
    if (!holder->Data) {
        engine::Log::error("WatchAds: the saved record could not be read; the reward is not paid");
        return;
    }
    holder->Data->coins += kReward;
    SaveLoadManager::SaveDate(*holder->Data);
    engine::Log::info("WatchAds: " + std::to_string(kReward) + " coins paid, balance " +
                      std::to_string(holder->Data->coins));
}

}  // namespace patrol
