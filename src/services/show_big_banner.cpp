/*
 * Showing and hiding are paired on the component's enable and disable callbacks.
 */
#include "services/show_big_banner.hpp"

#include "services/ads_utility.hpp"

namespace patrol {

void ShowBigBanner::onEnable() {
    AdsUtility::ShowBigBanner(BigBannerPosition::Left, false);
}

void ShowBigBanner::onDisable() {
    AdsUtility::hideBigBanner();
}

}  // namespace patrol
