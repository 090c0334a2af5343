/*
 * Each button forwards to AdsUtility or CustomAnalytics. The rewarded calls pass this panel along
 * as listener, and both completion callbacks end in reward(), which raises a count held by the
 * world rather than by the panel.
 */
#include "services/demo_script.hpp"

#include "platform/core/world.hpp"
#include "services/ads_utility.hpp"
#include "services/custom_analytics.hpp"

namespace patrol {

namespace {
struct DemoRewards {
    int count = 0;
};
}  // namespace

int DemoScript::rewards() {
    // Static, so it can be asked without a panel; with no current world the answer is 0.
    engine::World* world = engine::World::currentOrNull();
    return world != nullptr ? world->service<DemoRewards>().count : 0;
}

void DemoScript::reward() {
    const int n = ++world().service<DemoRewards>().count;
    if (engine::Text* t = rewardText.get()) t->text = "Reward : " + std::to_string(n);
}

void DemoScript::ShowBanner() {
    AdsUtility::showBanner();
}
void DemoScript::HideBanner() {
    AdsUtility::hideBanner();
}
void DemoScript::HideBigBanner() {
    AdsUtility::hideBigBanner();
}
void DemoScript::ShowInterstitial(bool isCp) {
    AdsUtility::showAd(isCp);
}
void DemoScript::ShowRewardedVideo() {
    AdsUtility::showRewardedVideo(this);
}
void DemoScript::ShowRewardedInterstitial() {
    AdsUtility::showRewardedInterstatial(this);
}
void DemoScript::LogAnalytics() {
    CustomAnalytics::logDesignEvent("Working_Well");
}

}  // namespace patrol
