/*
 * Turns advert kinds and request extras into text for logs and titles, and builds the request
 * whose extras carry the player's consent choice.
 */
#include "platform/packages/ads/ad_request.hpp"

namespace engine {

const char* toString(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::RewardedVideo:
            return "rewarded video";
        case AdKind::RewardedInterstitial:
            return "rewarded interstitial";
        case AdKind::AppOpen:
            return "app-open";
        case AdKind::Banner:
            return "banner";
    }
    return "advert";
}

AdRequest AdRequest::withConsent(bool personalised) {
    AdRequest r;
    if (!personalised) r.extras.emplace("npa", "1");
    return r;
}

std::string describeExtras(const std::map<std::string, std::string>& extras) {
    std::string out = "{";
    for (const auto& [k, v] : extras) {
        // Past the first pair the text is longer than the opening brace, so only later pairs get a
        // comma, as in {a=1,b=2}.
        if (out.size() > 1) out.push_back(',');
        out.append(k).push_back('=');
        out.append(v);
    }
    out.push_back('}');
    return out;
}

}  // namespace engine
