/*
 * Builds the opening scene: first the objects for data, sound and adverts, then a canvas with the
 * background, the loading bar and the consent dialog. Each helper creates its objects in the scene
 * it is given and wires their fields. The loading screen has to be built before the consent
 * screen, whose answer buttons start it. Nothing is awaited here; once the objects stand, the
 * components and the button handlers carry on.
 */
#include "scenes/first_scene.hpp"

#include "menus/assets_loading_script.hpp"
#include "menus/menu_keyboard.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/volume_settings.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "scenes/prefabs/save_problem_prefab.hpp"
#include "scenes/prefabs/sound_prefabs.hpp"
#include "services/admob_mediation_manager.hpp"
#include "services/consent_handler.hpp"
#include "session/data_handler.hpp"
#include "session/save_retrier.hpp"

namespace patrol {

namespace {

// The music source sits on the manager's own object and the button sounds on its children, so all
// of them stay with the manager when it is kept across scene loads.
void soundManager(engine::Scene& s) {
    auto& sound = s.createObject("SoundManager");
    auto& music = sound.addComponent<engine::AudioSource>();
    music.loop = true;
    // The source has no clip of its own at this point; SoundManager gives it one and starts it in
    // switchMusic.
    music.playOnAwake = false;
    music.bus = engine::AudioBus::Music;
    auto& clickHolder = s.createObject("Click", &sound);
    // Interface sounds answer presses on the pause panel too.
    auto& click = prefab::flatSource(clickHolder, "button_click");
    click.ignoreListenerPause = true;
    auto& nextHolder = s.createObject("Next", &sound);
    auto& next = prefab::flatSource(nextHolder, "button_next");
    next.ignoreListenerPause = true;
    auto& manager = sound.addComponent<SoundManager>();
    manager.MM = engine::loadClip("menu_music");
    manager.GP = engine::loadClip("gameplay_music");
    // On the same object as the manager, so volume changes are still applied in later scenes.
    sound.addComponent<VolumeSettings>();
    // Until these references are set, the manager's calls find no source and return without a
    // sound.
    manager.MyaudioSource = &music;
    manager.clickSound = &click;
    manager.NextClickedSound = &next;
}

void adManager(engine::Scene& s) {
    auto& o = s.createObject("AdmobMediationManager");
    auto& ads = o.addComponent<AdmobMediationManager>();
    // The ad unit identifiers are settings of the build.
    if (const auto* app = s.world().findService<engine::Application>();
        app != nullptr && app->hasSettings()) {
        const auto& ids = app->settings().mainAdSdk;
        ads.AppID = ids.appId;
        ads.BannerID = ids.banner;
        ads.BigBannerID = ids.bigBanner;
        ads.InterestitialID = ids.interstitial;
        ads.RewardedID = ids.rewarded;
        ads.RewardedInterstatialID = ids.rewardedInterstitial;
        ads.AppOpenID = ids.appOpen;
    }
    // The cover of an app-open advert lives with the manager, so it is there in every scene.
    auto& canvasObject = s.createObject("AppOpenCover", &o);
    // The high order puts the cover above canvases with a lower one, whichever scene they belong
    // to.
    canvasObject.addComponent<engine::Canvas>().sortingOrder = 100;
    ads.LoadingScreen = &prefab::menuPanel(s, "LoadingScreen", canvasObject, false);
}

// Returns the loading component so that the consent buttons can start it. The bar is handed over
// through FillBar, so the component need not look it up by name.
AssetsLoadingScript& loadingScreen(engine::Scene& s, engine::GameObject& canvas) {
    auto& screen = s.createObject("Loading", &canvas);
    screen.addComponent<engine::RectTransform>().stretch();
    prefab::menuText(s, "Title", screen, {0, 200}, "Patrol City", 64);
    prefab::menuText(s, "Label", screen, {0, -300}, "Loading...", 40);
    auto& bar = prefab::menuBar(s, "LoadingBar", screen, {0, -380}, {1200, 40});
    auto& loading = screen.addComponent<AssetsLoadingScript>();
    loading.FillBar = &bar;
    return loading;
}

// The consent screen: the component on "Consent", its dialog the first child. Both answers
// also start the loading bar, so an answered dialog always leads on to the menu.
void consentScreen(engine::Scene& s, engine::GameObject& canvas, AssetsLoadingScript& loading) {
    auto& holder = s.createObject("Consent", &canvas);
    holder.addComponent<engine::RectTransform>().stretch();
    // Create this panel before anything else under the holder, because the dialog has to stay its
    // first child.
    auto& dialog = prefab::menuPanel(s, "Dialog", holder, false);
    auto& consent = holder.addComponent<ConsentHandler>();
    // Tall enough to cover the loading bar waiting behind it.
    auto& box = prefab::menuBox(s, "Box", dialog, {0, 0}, {1600, 840});
    prefab::menuText(s, "Title", box, {0, 270}, "Your data, your choice", 64, {1200, 90});
    prefab::menuText(s, "Text", box, {0, 130},
                     "We use your data to show adverts that suit you and to learn how the game is played.",
                     32, {1200, 70});
    prefab::menuText(s, "Text2", box, {0, 70},
                     "Refuse and the adverts are not personalised and nothing about your play is sent.", 32,
                     {1200, 70});
    // The two policy buttons do not start the loading, so the player still has to refuse or accept
    // to go on.
    prefab::menuButton(s, "PrivacyPolicy", box, {-250, -60}, "Privacy policy", prefab::ButtonRole::Other,
                       prefab::on(consent, [](ConsentHandler& c) { c.openPrivacyPolicy(); }), {440, 90});
    prefab::menuButton(s, "Terms", box, {250, -60}, "Terms", prefab::ButtonRole::Other,
                       prefab::on(consent, [](ConsentHandler& c) { c.openTermPolicy(); }), {440, 90});
    // The handlers keep a Ref and not the plain reference, which would dangle if the loading
    // screen were destroyed before the button; in that case the answer is still passed on and only
    // the start is skipped.
    engine::Ref<AssetsLoadingScript> loadingRef(&loading);
    prefab::menuButton(s, "No", box, {-250, -230}, "Refuse", prefab::ButtonRole::Other,
                       prefab::on(consent, [loadingRef](ConsentHandler& c) {
                           // The answer is given before the loading starts, so whatever
                           // StartDisclaimer sets off finds the choice already made. The Accept
                           // handler keeps the same order.
                           c.No();
                           if (auto* l = loadingRef.get()) l->StartDisclaimer();
                       }));
    prefab::menuButton(s, "Yes", box, {250, -230}, "Accept", prefab::ButtonRole::Main,
                       prefab::on(consent, [loadingRef](ConsentHandler& c) {
                           c.Yes();
                           if (auto* l = loadingRef.get()) l->StartDisclaimer();
                       }));
}

}  // namespace

void buildFirstScene(engine::Scene& s) {
    auto& records = s.createObject("DataHandler");
    // Both components share one object, so they exist for the same span of time.
    records.addComponent<DataHandler>();
    records.addComponent<SaveRetrier>();
    soundManager(s);
    adManager(s);

    auto& canvas = s.createObject("FirstCanvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<MenuKeyboard>();
    auto& back = prefab::menuPanel(s, "Background", canvas, true);
    // There is no null check here: this relies on menuPanel putting an Image on the panel it
    // returns.
    back.getComponent<engine::Image>()->color = prefab::colours::kPanel;
    // Built after the background and before the consent screen, which is meant to lie in front of
    // it and needs the returned component.
    AssetsLoadingScript& loading = loadingScreen(s, canvas);
    consentScreen(s, canvas, loading);
    prefab::saveProblemDialog(s);
}

}  // namespace patrol
