// How the gameplay scene looks, checked without a window: every renderer that names a model
// names a file of the content, the vehicles' wheels are set to turn, the render quality follows
// the player's setting, and a headless run never reads a model.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "combat/gun_arm_pose.hpp"
#include "combat/weaponselector.hpp"
#include "content/model_table.hpp"
#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model.hpp"
#include "platform/render/model_library.hpp"
#include "platform/render/model_spin.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/gameplay_scene.hpp"
#include "session/game_manager.hpp"
#include "session/settings_keys.hpp"
#include "support/scratch_dir.hpp"

namespace {

struct Gameplay {
    testing_support::ScratchDir dir;
    engine::World world;
    explicit Gameplay(int mode = 1, int level = 1) {
        world.service<engine::DataDirectory>().setPath(dir.path());
        auto& app = world.service<engine::Application>();
        app.setContentDirectory(PC_SOURCE_DIR "/content");
        EXPECT_EQ(app.loadSettings(), "");
        EXPECT_EQ(patrol::registerGameScenes(world, PC_SOURCE_DIR "/content"), "");
        auto& gm = patrol::GameManager::Instance();
        gm.currentMode = mode;
        gm.CurrentLevel = level;
        gm.SessionStatus = 1;
    }
    void load() {
        world.loadSceneNow(0);
        world.loadSceneNow(2);
    }
};

TEST(SceneLook, EveryModelTheSceneNamesIsAFileOfTheContentAndWheelsTurn) {
    Gameplay g;
    g.load();
    std::set<std::string> names;
    for (engine::MeshRenderer* r : g.world.findObjectsOfType<engine::MeshRenderer>(true))
        if (!r->model.empty()) names.insert(r->model);
    for (const char* expected :
         {"bike_1", "bike_5", "jeep", "helicopter", "speed_boat", "police_dog", "police_officer_1",
          "city_car_1", "tree", "street_light", "checkpoint_arrow", "pistol", "rifle", "shotgun",
          "machine_gun", "minigun", "rocket_launcher", "pickup_ammo", "pickup_health"})
        EXPECT_EQ(names.count(expected), 1u) << expected << " is not used";
    for (const std::string& n : names)
        EXPECT_TRUE(std::filesystem::exists(PC_SOURCE_DIR "/content/models/" + n + ".glb")) << n;
    const engine::GameObject* bike = g.world.find("Vehicles/Bike1", true);
    ASSERT_NE(bike, nullptr);
    const auto* spin = bike->getComponent<engine::ModelSpin>();
    ASSERT_NE(spin, nullptr);
    ASSERT_FALSE(spin->spins.empty());
    EXPECT_EQ(spin->spins[0].prefix, "Wheel");
}

TEST(SceneLook, EachGunIsDrawnWithTheModelOfItsKind) {
    // The weapon list's guns by kind and name, and the shop's by name alone.
    struct Case {
        const char* kind;
        const char* name;
        const char* model;
    };
    const Case cases[] = {{"shooter", "Service Pistol", "pistol"},
                          {"shooter", "Assault Rifle", "rifle"},
                          {"dual_pistol", "Dual Pistols", "pistol"},
                          {"shotgun", "Riot Shotgun", "shotgun"},
                          {"machine_gun", "Machine Gun", "machine_gun"},
                          {"minigun", "Minigun", "minigun"},
                          {"rocket_launcher", "Rocket Launcher", "rocket_launcher"},
                          {"", "Riot Shotgun", "shotgun"},
                          {"", "Machine Gun", "machine_gun"},
                          {"", "Minigun", "minigun"},
                          {"", "Rocket Launcher", "rocket_launcher"},
                          {"", "Dual Pistols", "pistol"},
                          {"", "Assault Rifle", "rifle"},
                          {"laser", "Prototype", "rifle"}};
    for (const Case& c : cases) EXPECT_EQ(patrol::prefab::gunModelOf(c.kind, c.name), c.model) << c.name;

    // In free mode the gun in the hand and the guns lying in the street wear those models.
    Gameplay g(4, 1);
    g.load();
    const engine::GameObject* shotgunCrate = g.world.find("Pickups/GunPickUp4/Look", true);
    ASSERT_NE(shotgunCrate, nullptr);
    EXPECT_EQ(shotgunCrate->getComponent<engine::MeshRenderer>()->model, "shotgun");
    std::set<std::string> inHand;
    for (engine::MeshRenderer* r : g.world.findObjectsOfType<engine::MeshRenderer>(true))
        if (r->gameObject().name() == "Model" && r->transform().parent() != nullptr &&
            r->transform().parent()->parent() != nullptr)
            inHand.insert(r->model);
    for (const char* m : {"pistol", "rifle", "shotgun", "machine_gun", "minigun", "rocket_launcher"})
        EXPECT_EQ(inHand.count(m), 1u) << m << " is in no hand";
}

// A part that should turn but names no node of its model stands still without a word.
TEST(SceneLook, EveryTurningPartIsANodeOfItsModel) {
    Gameplay g;
    g.load();
    int checked = 0;
    for (engine::ModelSpin* spin : g.world.findObjectsOfType<engine::ModelSpin>(true)) {
        const auto* renderer = spin->gameObject().getComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << spin->gameObject().path();
        std::string error;
        const engine::ModelPtr model = engine::ModelLibrary::loadFile(
            PC_SOURCE_DIR "/content/models/" + renderer->model + ".glb", error);
        ASSERT_NE(model, nullptr) << renderer->model << ": " << error;
        for (const engine::ModelSpin::Spin& turn : spin->spins) {
            bool found = false;
            for (const engine::ModelNode& node : model->nodes())
                found = found || node.name.rfind(turn.prefix, 0) == 0;
            EXPECT_TRUE(found) << spin->gameObject().path() << ": " << renderer->model << " has no node "
                               << turn.prefix;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

// The officer raises the gun arm of his model while a gun is out, and lowers it put away.
TEST(SceneLook, TheOfficerHoldsADrawnGunInHisRaisedHand) {
    Gameplay g;
    g.load();
    engine::GameObject* officer = g.world.find("PlayerRig/Player", true);
    ASSERT_NE(officer, nullptr);
    auto* pose = officer->getComponent<patrol::GunArmPose>();
    auto* inventory = officer->getComponent<patrol::weaponselector>();
    ASSERT_NE(pose, nullptr);
    ASSERT_NE(inventory, nullptr);
    ASSERT_FALSE(inventory->Weapons.empty());
    const auto arm = [&](const char* name) {
        for (const auto& [node, turn] : officer->getComponent<engine::MeshRenderer>()->nodeRotations())
            if (node == name) return turn;
        return engine::Quaternion::identity();
    };
    const auto hand = [&](const char* name) { return arm(name) * engine::Vector3{0, -1, 0}; };
    // The guns held still: the raised pose itself (the guns' turn to the aim point is the combat
    // tests' part).
    pose->aimRay = {};
    officer->transform().parent()->gameObject().setActive(true);
    for (const auto& gun : inventory->Weapons) gun->gameObject().setActive(false);
    inventory->Weapons[0]->gameObject().setActive(true);
    g.world.runFrames(1);
    ASSERT_TRUE(pose->gunDrawn());
    // The hanging arm (down the model) points ahead once raised, a little out towards its side;
    // a one-handed gun leaves the other arm down.
    EXPECT_GT(hand("ArmR").z, 0.9f);
    EXPECT_GT(hand("ArmR").x, 0.1f);
    EXPECT_NEAR(hand("ArmL").y, -1.0f, 1e-4f);
    // The dual pistols (slot 3) take both hands.
    inventory->Weapons[0]->gameObject().setActive(false);
    inventory->Weapons[2]->gameObject().setActive(true);
    g.world.runFrames(1);
    EXPECT_TRUE(pose->bothHands());
    EXPECT_GT(hand("ArmL").z, 0.9f);
    EXPECT_LT(hand("ArmL").x, -0.1f);
    {  // and its two guns sit one in each hand, mirrored across the body
        const std::string dual = inventory->Weapons[2]->gameObject().path();
        const engine::Transform& body = officer->transform();
        const engine::Vector3 right =
            body.inverseTransformPoint(g.world.find(dual + "/Model")->transform().position());
        const engine::Vector3 left =
            body.inverseTransformPoint(g.world.find(dual + "/ModelLeft")->transform().position());
        EXPECT_GT(right.x, 0.2f);
        EXPECT_NEAR(left.x, -right.x, 1e-3f);
        EXPECT_NEAR(left.y, right.y, 1e-3f);
        EXPECT_NEAR(left.z, right.z, 1e-3f);
    }
    inventory->Weapons[2]->gameObject().setActive(false);
    g.world.runFrames(1);
    EXPECT_FALSE(pose->gunDrawn());
    EXPECT_NEAR(hand("ArmR").y, -1.0f, 1e-4f);
    EXPECT_NEAR(hand("ArmL").y, -1.0f, 1e-4f);
    // The drawn gun is its model; the stand-in box is no longer drawn.
    engine::GameObject& gun = inventory->Weapons[0]->gameObject();
    const engine::GameObject* model = g.world.find(gun.path() + "/Model", true);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getComponent<engine::MeshRenderer>()->model, "pistol");
    EXPECT_FALSE(
        g.world.find(gun.path() + "/Body", true)->getComponent<engine::MeshRenderer>()->enabledSelf());
}

// On foot and on the bike's seat the player is the one officer chosen in the garage.
TEST(SceneLook, TheOfficerOnFootIsTheOneChosenAsOnTheBike) {
    for (int character = 1; character <= 5; ++character) {
        SCOPED_TRACE("character " + std::to_string(character));
        Gameplay g;
        patrol::GameManager::Instance().CurrentChracter = character;
        g.load();
        const std::string model = "police_officer_" + std::to_string(character);
        engine::GameObject* officer = g.world.find("PlayerRig/Player", true);
        ASSERT_NE(officer, nullptr);
        EXPECT_EQ(officer->getComponent<engine::MeshRenderer>()->model, model);
        g.world.runFor(1.0f);  // the level puts him on the bike
        engine::GameObject* rider =
            g.world.find("Vehicles/Bike1/RiderSeat/Rider" + std::to_string(character), true);
        ASSERT_NE(rider, nullptr);
        EXPECT_TRUE(rider->activeSelf());
        EXPECT_EQ(rider->getComponent<engine::MeshRenderer>()->model, model);
    }
}

TEST(SceneLook, AHeadlessRunReadsNoModel) {
    engine::Log::setConsole(false);
    Gameplay g;
    g.load();
    g.world.runFrames(60);
    EXPECT_EQ(g.world.findService<engine::ModelLibrary>(), nullptr);
    engine::Log::setConsole(true);
}

TEST(SceneLook, TheQualityFollowsTheSettingUnlessTheCommandLineForcedOne) {
    namespace settings = patrol::pref::settings;
    struct Case {
        int stored;
        engine::RenderQuality expected;
    };
    const Case cases[] = {{0, engine::RenderQuality::Low},
                          {1, engine::RenderQuality::Medium},
                          {2, engine::RenderQuality::High},
                          {7, engine::RenderQuality::High},  // out of range: the nearest level
                          {-3, engine::RenderQuality::Low}};
    for (const Case& c : cases) {
        engine::World world;
        testing_support::ScratchDir dir;
        world.service<engine::DataDirectory>().setPath(dir.path());
        world.service<engine::PreferenceStore>().setInt(settings::graphicsQuality.name, c.stored);
        patrol::applyGraphicsQuality(world);
        EXPECT_EQ(world.service<engine::RenderSettings>().quality(), c.expected) << c.stored;
        world.service<engine::RenderSettings>().forceQuality(engine::RenderQuality::Medium);
        patrol::applyGraphicsQuality(world);
        EXPECT_EQ(world.service<engine::RenderSettings>().quality(), engine::RenderQuality::Medium)
            << c.stored;
    }
}

TEST(SceneLook, AHigherQualityDrawsMoreAndFurther) {
    engine::RenderSettings s;
    s.setQuality(engine::RenderQuality::Low);
    const int lowShadows = s.shadowMapSize();
    const float lowDistance = s.drawDistance(), lowParticles = s.particleShare(),
                lowScale = s.resolutionScale();
    s.setQuality(engine::RenderQuality::High);
    EXPECT_EQ(lowShadows, 0);
    EXPECT_GT(s.shadowMapSize(), 0);
    EXPECT_GT(s.drawDistance(), lowDistance);
    EXPECT_GT(s.particleShare(), lowParticles);
    EXPECT_GT(s.resolutionScale(), lowScale);
    // Every level with a shadow map filters it (its edges would step otherwise); high the most.
    int taps = 0;
    for (const auto q :
         {engine::RenderQuality::Low, engine::RenderQuality::Medium, engine::RenderQuality::High}) {
        s.setQuality(q);
        EXPECT_EQ(s.shadowMapSize() > 0, s.shadowFilterTaps() > 0) << engine::RenderSettings::name(q);
        EXPECT_GE(s.shadowFilterTaps(), taps) << engine::RenderSettings::name(q);
        taps = s.shadowFilterTaps();
    }
    EXPECT_EQ(engine::RenderSettings::parseQuality("medium"), engine::RenderQuality::Medium);
    EXPECT_FALSE(engine::RenderSettings::parseQuality("ultra").has_value());
}

}  // namespace
