#pragma once
// The settings of the build, read from content/settings.json: the application's identity, the
// addresses the game opens, the feedback address and the identifiers of the ad networks. The
// file is checked whole before anything is taken from it: a missing or malformed value stops
// the load with a message naming the file, the entry and the field.
#include <string>

namespace engine {

struct AppSettings {
    /// "application": the name players see and the reverse-domain application identifier.
    std::string productName;
    std::string identifier;

    /// "links": addresses opened in the system's handler.
    struct Links {
        std::string privacyPolicy;
        std::string terms;
        std::string developerPage;
        std::string storePage;
    } links;

    /// "feedback": where the rating prompt's feedback mail goes (a bare address, no "mailto:").
    std::string feedbackEmail;

    /// "mainAdSdk": the main ad network's application identifier and one ad unit per kind.
    struct MainAdSdk {
        std::string appId;
        std::string banner;
        std::string bigBanner;
        std::string interstitial;
        std::string rewarded;
        std::string rewardedInterstitial;
        std::string appOpen;
    } mainAdSdk;

    /// "secondAdSdk": the second ad network's application key and its one interstitial placement.
    struct SecondAdSdk {
        std::string appKey;
        std::string selectionPlacement;
    } secondAdSdk;
};

/// Reads and checks `path` into `out`. Returns an empty string on success; otherwise the
/// reason (naming the file, the entry and the field) and `out` is left untouched.
std::string loadAppSettings(const std::string& path, AppSettings& out);

}  // namespace engine
