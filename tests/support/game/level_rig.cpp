/*
 * Builds a full level scene from the shapes in LevelRigOptions. The constructor first sets up what
 * has to exist before the scene: load observers, analytics, the ad manager, the save holder and
 * the session. It then opens a batch in which build fills the controller's fields and calls
 * buildLevel for each level of each mode, followed by the test's configure callback. No frame is
 * run after the batch, so the test decides when the first one passes.
 */
#include "support/game/level_rig.hpp"

namespace game_fixture {

// Lists are indexed by mode - 1, so modes[3] is mode 4.
std::vector<std::vector<LevelShape>> defaultModes() {
    std::vector<std::vector<LevelShape>> modes(6, std::vector<LevelShape>(5));
    for (LevelShape& l : modes[3]) l.withScript = false;
    return modes;
}

LevelRig::LevelRig(LevelRigOptions o) : opt(std::move(o)) {
    // The callbacks only note the scene's number in loads, in the order of loading, so a test can
    // check where the game went without a real scene being built.
    world.registerScene(1, "Menu & selections", [this](engine::Scene&) { loads.push_back(1); });
    world.registerScene(2, "Gameplay", [this](engine::Scene&) { loads.push_back(2); });
    // This runs two frames, so it comes before the batch; the gameplay scene has not used up any
    // frames when the test begins.
    enableAnalytics();
    ads = &installAdManager();
    if (opt.dataHandler) world.createObject("DataHandler").addComponent<patrol::DataHandler>();
    // With viaMenus off, the session is left as it stands, which lets a test start the scene
    // without the menus' choices.
    if (opt.viaMenus) seedSession(opt.mode, opt.level, opt.vehicle);
    // Messages from the setup above are dropped, so a test sees only those logged from the scene's
    // creation onwards.
    log.clear();
    world.beginBatch();
    build();
    if (opt.configure) opt.configure(*this);
    world.endBatch();
}

void LevelRig::build() {
    lm = &levelController(&switcher);
    patrol::LevelManager& m = *lm;

    // HUD: three canvases; the third is the free-mode canvas, hidden until free mode.
    for (int c = 0; c < 3; ++c) {
        auto& o = make("Canvas" + std::to_string(c), nullptr, c != 2);
        canvases.push_back(&o.addComponent<engine::CanvasGroup>());
        m.Canvas.emplace_back(canvases.back());
    }
    engine::GameObject* hud = &canvasObject(0);
    auto& ui = m.Game_Elements;
    ui.LevelComplete = &make("LevelComplete", hud, false);
    ui.LevelFailed = &make("LevelFailed", hud, false);
    ui.LoadingScreen = &make("LoadingScreen", hud, false);
    ui.Timer = &make("Timer", hud, true);
    ui.Timer_Bar = &make("TimerBar", hud).addComponent<engine::Text>();
    // This placeholder stays until something writes the timer, so a test can tell an untouched
    // text from a time.
    ui.Timer_Bar->text = "--:--";
    auto& panel = make("InstructionPanel", nullptr, false);
    ui.Instruction_Canves = &panel;
    ui.Instruction_Text = &make("Text", &panel).addComponent<engine::Text>();
    pageStrip = &make("NameStrip", &panel);
    ui.Instruction_Name_Text = &make("Name", pageStrip).addComponent<engine::Text>();
    ui.skipBtn = &make("Skip", &panel);
    m.continuebtn1 = &make("Continue1", &panel);
    m.continuebtn2 = &make("Continue2", &panel, false);
    m.Victory = &make("Victory", nullptr, false);
    m.BgVoiceOver = &make("BgVoiceOver");
    m.blackScreen = &make("BlackScreen");
    m.FreeMode = &make("FreeMode", nullptr, false);
    m.BikeOnOff = &make("BikeOnOff", hud);
    m.pathLineDrawer = &make("RouteLine", nullptr, false);

    auto& fx = make("FX");
    auto& fxSource = fx.addComponent<engine::AudioSource>();
    fxSource.playOnAwake = false;
    m.SFX_Elements.FXAudioSource = &fxSource;
    m.SFX_Elements.LevelCompleteSFX = engine::makeClip("complete", 2.0f);
    m.SFX_Elements.LevelFailedSFX = engine::makeClip("failed", 2.0f);
    m.SFX_Elements.CoundDownSFX = &make("CountDown", nullptr, false);
    auto& voice = make("KillVoice").addComponent<engine::AudioSource>();
    voice.playOnAwake = false;
    m.enemyKilledVoiceOver = &voice;
    m.enemyKilledVoiceOverClips = {engine::makeClip("nice", 1.0f), engine::makeClip("great", 1.0f)};
    // Slots and pictures have separate counts, so a test can ask for more of one than of the
    // other.
    for (int b = 0; b < opt.badges; ++b) {
        auto& slot = make("Badge" + std::to_string(b), hud, false);
        slot.addComponent<engine::Image>();
        m.Badge.emplace_back(&slot);
    }
    for (int p = 0; p < opt.badgePictures; ++p)
        m.badgeSprite.push_back(engine::makeSprite("badge" + std::to_string(p)));

    m.PlayerCam = &make("PlayerCam");
    m.bikeCam = &make("BikeCam");
    m.boatCam = &make("BoatCam");
    m.dogCam = &make("DogCam");
    m.bikeControlls = &make("BikeControls", hud, false);
    m.carControlls = &make("CarControls", hud, false);
    m.dogControls = &make("DogControls", hud, false);
    m.bikeIcons = {engine::makeSprite("bikeIcon"), engine::makeSprite("boatIcon"),
                   engine::makeSprite("dogIcon")};
    // Presses of this button are counted in enterPresses, while the exit button below is a plain
    // object without a counter.
    enterBtn = &countedButton("EnterVehicle", enterPresses, hud,
                              false);  // hidden until a getting-out sequence ends
    enterBtn->addComponent<engine::Image>();
    m.convertToVehicalbtn = enterBtn;
    m.convertToFPSbtn = &make("ExitVehicle", hud, false);

    // The rig starts hidden in free mode. The switcher is not passed along, so its player field is
    // not set here; a test can set it in configure.
    playerRig = &addPlayerRig(m, player, opt.mode != patrol::kFreeMode);
    for (int v = 0; v < opt.bikes; ++v) m.Bike.emplace_back(&make("Bike" + std::to_string(v + 1)));
    for (int v = 0; v < opt.boats; ++v) m.speedBoat.emplace_back(&make("Boat" + std::to_string(v + 1)));
    for (int v = 0; v < opt.dogs; ++v) m.Dogs.emplace_back(&make("Dog" + std::to_string(v + 1)));

    // buildLevel indexes this vector by mode - 1 and appends there, so the outer size must be in
    // place before the first call.
    levelRoots.resize(opt.modes.size());
    for (size_t mode = 0; mode < opt.modes.size(); ++mode) {
        patrol::Mode list;
        for (size_t l = 0; l < opt.modes[mode].size(); ++l) {
            list.levelData.push_back(
                buildLevel(static_cast<int>(mode + 1), static_cast<int>(l + 1), opt.modes[mode][l]));
        }
        m.modes.push_back(std::move(list));
    }
}

// Creates one level's content and returns the entry for the controller's list. Objects are named
// by position: mode 2, level 3 gives "M2L3", and its first step "M2L3Step0". A shape with steps
// {2, 1} yields two mission objects, the first with two objective children and the second with
// one.
patrol::Level_Data LevelRig::buildLevel(int mode, int level, const LevelShape& shape) {
    const std::string name = "M" + std::to_string(mode) + "L" + std::to_string(level);
    // The played mode's content starts active, so the controller has to switch it off.
    auto& root = make(name, nullptr, mode == opt.mode);
    levelRoots[static_cast<size_t>(mode - 1)].push_back(&root);
    std::vector<patrol::MissionDetail> steps;
    for (size_t s = 0; s < shape.steps.size(); ++s) {
        patrol::MissionDetail step;
        // Without a cut-scene the first step's objects are already active in the scene data.
        auto& mission = make(name + "Step" + std::to_string(s), &root, s == 0 && !shape.cutScene);
        for (int c = 0; c < shape.steps[s]; ++c) make("Objective" + std::to_string(c), &mission);
        step.mission = &mission;
        for (int p = 0; p < shape.pages; ++p) {
            step.missionDiscription.push_back(
                {"page", name + " step " + std::to_string(s) + " page " + std::to_string(p)});
        }
        steps.push_back(std::move(step));
    }
    // Without a script the mission objects still exist under the root, but the step list is
    // discarded, so script() and step() must not be called for such a level.
    if (shape.withScript) {
        auto& script = root.addComponent<patrol::LevelsScript>();
        script.CutsceneTime = shape.cutsceneTime;
        script.missionsDetail = std::move(steps);
        // The cut-scene object starts hidden, and in this case the first step was left inactive
        // above, so neither is showing when the scene wakes.
        if (shape.cutScene) script.cutScene = &make(name + "CutScene", &root, false);
    }
    // The spawn point has no parent, so switching the level's content off does not affect it.
    auto& spawn = make(name + "Spawn");
    // Each level gets its own place, so a position tells which level was used: mode 2, level 3
    // spawns at (20, 1, 3).
    spawn.transform().setPosition({static_cast<float>(10 * mode), 1.0f, static_cast<float>(level)});
    spawn.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    patrol::Level_Data data;
    data.LevelObject = &root;
    data.SpawnPoint = &spawn.transform();
    // The count is 1 whatever the number of steps or objectives in the shape; a test that needs
    // another value can change it in configure.
    data.Objective = 1;
    data.isTimeBased = shape.timed;
    data.LevelTime = shape.time;
    return data;
}

}  // namespace game_fixture
