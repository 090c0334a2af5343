#pragma once
// What the two ad SDK stand-ins share: the kinds of advert, a request with its network extras,
// the record each SDK keeps of every request, and the reward a rewarded advert pays.
#include <map>
#include <string>

namespace engine {

enum class AdKind { Interstitial, RewardedVideo, RewardedInterstitial, AppOpen, Banner };
const char* toString(AdKind kind);

/// One advert request. Extras are the network's key/value flags, e.g. {"npa": "1"}.
struct AdRequest {
    std::map<std::string, std::string> extras;
    /// A request carrying the player's consent choice: without consent, "npa" = "1"
    /// (non-personalised adverts only); with consent, no extra.
    static AdRequest withConsent(bool personalised);
};

/// What an SDK remembers of a request (tests and scripts read these).
struct AdRequestRecord {
    std::string sdk;
    AdKind kind = AdKind::Interstitial;
    std::string unitId;  // ad unit, or placement for the second SDK
    std::map<std::string, std::string> extras;
    std::string detail;  // banner size and place, app-open orientation
    double realTime = 0.0;
};

/// Text of the extras for log lines: "{npa=1}", "{}".
std::string describeExtras(const std::map<std::string, std::string>& extras);

struct AdReward {
    std::string type = "Reward";
    double amount = 1.0;
};

}  // namespace engine
