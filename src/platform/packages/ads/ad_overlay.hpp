#pragma once
// What the player sees of the simulated adverts: a full-screen panel while an interstitial,
// rewarded or app-open advert is on screen (it takes every tap, as a real advert does, and has
// a close button that ends it early), and grey placeholders where banners are shown. The panels
// live on one canvas "AdOverlay" in the persistent scene, above every screen of the game, made
// on first use. A banner's exact place is in density-independent units of the screen the game
// draws to (a dp is dpi / 160 of its pixels), so it covers the share of the screen the ad code
// asked for; the top banner keeps its 50 dp of the reference phone, three canvas units a dp.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"

namespace engine {

class World;
class GameObject;
class Screen;

class AdOverlay {
public:
    struct BannerPlace {
        bool top = true;  // the adaptive banner at the top edge, else the exact place below
        int width = 0, height = 0, x = 0, y = 0;
    };

    explicit AdOverlay(World& world) : world_(world) {}

    /// Shows the full-screen panel for an advert; `close` runs when its close button is pressed.
    void showFullScreen(const std::string& title, const std::string& detail, std::function<void()> close);
    void hideFullScreen();
    bool isFullScreenShown() const;
    /// Puts the banner placeholders of `owner` ("main", "second") where `places` say.
    void setBanners(const std::string& owner, const std::vector<BannerPlace>& places);

    static constexpr float kUnitsPerDp = 3.0f;
    /// Canvas units per dp on `screen`, the canvas fitted to it as the backends fit every canvas
    /// (the 1920 x 1080 reference scaled by the smaller ratio).
    static float unitsPerDp(const Screen& screen);
    static constexpr int kTopBannerDp = 50;

private:
    GameObject& root();
    World& world_;
    Ref<GameObject> root_;
    Ref<GameObject> fullScreen_;
    std::vector<std::pair<std::string, Ref<GameObject>>> banners_;
    std::vector<std::pair<std::string, std::vector<BannerPlace>>> shownPlaces_;
};

}  // namespace engine
