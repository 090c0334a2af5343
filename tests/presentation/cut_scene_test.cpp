// The cut-scene components: the camera flight and what it reveals, the pedestrian hit by an AI
// car, the once-per-installation introduction and the timeline speed.
#include <gtest/gtest.h>

#include "platform/animation/animator.hpp"
#include "platform/animation/playable_director.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/storage/preference_store.hpp"
#include "presentation/cut_scene_sript.hpp"
#include "presentation/cutsene_civilian_script.hpp"
#include "presentation/start_cutscene.hpp"
#include "presentation/time_line_speed_set.hpp"
#include "session/pref_keys.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

namespace {

using patrol::CutSceneSript;

// A flight over `n` points 10 m apart along x; point i reveals object i when `withReveals`.
struct Flight {
    // The referenced world must outlive the flight. The raw pointers refer to objects which that
    // world created.
    engine::World& world;
    CutSceneSript* script = nullptr;
    engine::GameObject* camera = nullptr;
    std::vector<engine::GameObject*> revealed;

    Flight(engine::World& w, int n, bool withReveals) : world(w) {
        camera = &world.createObject("Cam");
        auto& path = world.createObject("Path");
        // The script is added before its camera and its points are set, so all the wiring is done
        // inside one batch that closes only when the list is complete.
        world.beginBatch();
        script = &path.addComponent<CutSceneSript>();
        script->cam = &camera->transform();
        for (int i = 0; i < n; ++i) {
            auto& p = world.createObject("Point" + std::to_string(i), &path);
            // Three points stand at x = 10, 20 and 30. None is at the origin, so reaching even the
            // first one shows as a change of position.
            p.transform().setPosition({10.0f * static_cast<float>(i + 1), 0, 0});
            // The quarter turn gives the tests a rotation to look for as well as a position.
            p.transform().setLocalEulerAngles({0, 90, 0});
            auto& cp = p.addComponent<patrol::CAmPointScript>();
            // With the three-second move, each point takes 3.5 s. The run times in the tests below
            // are built on that figure.
            cp.waitTime = 0.5f;
            if (withReveals) {
                auto& o = world.createObject("Reveal" + std::to_string(i));
                // The objects start hidden, so one found active later was shown by the flight.
                o.setActive(false);
                cp.nextPoint = &o;
                revealed.push_back(&o);
            }
            script->camPoints.emplace_back(&cp);
        }
        world.endBatch();
    }
};

TEST(CutSceneSript, WithOnePointTheCameraGoesThereAndTheFlightEndsTwoSecondsAfterArriving) {
    engine::World world;
    Flight f(world, 1, false);
    world.runFor(0.5f + 3.0f + 0.1f);  // the wait, then the three-second move
    EXPECT_NEAR(f.camera->transform().position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(f.camera->transform().eulerAngles().y, 90.0f, 1e-2f);
    EXPECT_FALSE(f.script->finished());
    // The camera arrived at 3.5 s and the clock now stands at 5.4 s, 1.9 s after arrival. The next
    // step takes it to 2.1 s, so the two checks bracket the two-second pause.
    world.runFor(1.8f);
    EXPECT_FALSE(f.script->finished());
    world.runFor(0.2f);
    EXPECT_TRUE(f.script->finished());
}

TEST(CutSceneSript, EarlierRevealsAreHiddenExceptNearTheEnd) {
    engine::World world;
    Flight f(world, 5, true);
    // This is just past the first wait of 0.5 s, so the first object is already shown and the
    // second is not yet due.
    world.runFor(0.6f);
    EXPECT_TRUE(f.revealed[0]->activeSelf());
    EXPECT_FALSE(f.revealed[1]->activeSelf());
    // Five points take 17.5 s and the closing pause ends at 19.5 s. The total run of 20.6 s lies
    // safely beyond that.
    world.runFor(5 * 3.5f + 2.5f);
    ASSERT_TRUE(f.script->finished());
    // Points 1 and 2 hid the objects before them; from point 3 (fewer than two points follow)
    // nothing is hidden, so the one shown at the third-to-last point stays to the end.
    const std::vector<bool> shown = {false, false, true, true, true};
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(f.revealed[i]->activeSelf(), shown[i]) << i;
    EXPECT_EQ(f.script->lastRevealed(), f.revealed[4]);
}

TEST(CutSceneSript, PointsWithoutARevealShowAndHideNothing) {
    engine::World world;
    Flight f(world, 3, false);
    // An unrelated object shows that a point with no reveal set leaves the rest of the scene
    // alone.
    auto& bystander = world.createObject("Bystander");
    // The flight ends at 3 * 3.5 + 2 = 12.5 s, half a second before this run does.
    world.runFor(3 * 3.5f + 2.5f);
    EXPECT_TRUE(f.script->finished());
    EXPECT_TRUE(bystander.activeSelf());
    EXPECT_EQ(f.script->lastRevealed(), nullptr);
}

TEST(CutSceneSript, SwitchedOffHalfWayItStopsWhereItIs) {
    engine::World world;
    Flight f(world, 2, false);
    // At 2.0 s the first wait is over and the camera is 1.5 s into its first move, so the path is
    // switched off in mid-flight.
    world.runFor(2.0f);
    f.script->gameObject().setActive(false);
    // Left running, the flight would have ended at 9 s. These ten seconds go past that, so an
    // unfinished script really was stopped.
    world.runFor(10.0f);
    EXPECT_FALSE(f.script->finished());
    EXPECT_LT(f.camera->transform().position().x, 20.0f);
}

class Pedestrian : public ::testing::Test {
protected:
    Pedestrian() {
        walker = &world.createObject("Pedestrian");
        animator = &walker->addComponent<engine::Animator>();
        body = &walker->addComponent<engine::Rigidbody>();
        // Gravity starts off and the collider starts as a trigger, so the tests can see the script
        // change both.
        body->useGravity = false;
        collider = &walker->addComponent<engine::SphereCollider>();
        collider->setTrigger(true);
        script = &walker->addComponent<patrol::CutseneCivilianScript>();
        // The cars stand well away: the tests deliver the contacts themselves.
        aiCar = &world.createObject("AiCar");
        aiCar->transform().setPosition({100, 0, 0});
        // The controller is on the parent and the collider on a child, so the script has to
        // recognise an AI car from a part of it.
        aiCar->addComponent<engine::carphysics::CarAIController>();
        auto& aiBody = world.createObject("Body", aiCar);
        aiCollider = &aiBody.addComponent<engine::BoxCollider>();
        auto& ownCar = world.createObject("PlayersCar");
        ownCar.transform().setPosition({-100, 0, 0});
        // The player's car has a collider but no AI controller, and that is the difference the
        // script has to tell apart.
        ownCollider = &ownCar.addComponent<engine::BoxCollider>();
    }
    engine::World world;
    engine::GameObject* walker;
    engine::Animator* animator;
    engine::Rigidbody* body;
    engine::SphereCollider* collider;
    patrol::CutseneCivilianScript* script;
    engine::GameObject* aiCar;
    engine::BoxCollider* aiCollider;
    engine::BoxCollider* ownCollider;
};

TEST_F(Pedestrian, RunOverByAnAiCarFallsAndLandsHalfASecondLater) {
    script->onTriggerEnter(*aiCollider);
    EXPECT_TRUE(animator->isTriggerSet("dead"));
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(collider->isTrigger());
    // The checks at 0.45 s and 0.55 s bracket the half second after which the collider becomes
    // solid.
    world.runFor(0.45f);
    EXPECT_TRUE(collider->isTrigger());
    world.runFor(0.1f);
    EXPECT_FALSE(collider->isTrigger());
}

TEST_F(Pedestrian, ThePlayersOwnCarIsIgnored) {
    script->onTriggerEnter(*ownCollider);
    engine::Collision hit;
    hit.gameObject = &ownCollider->gameObject();
    // The collision carries a contact, so it cannot be passed over merely because its list is
    // empty.
    hit.contacts.push_back({});
    script->onCollisionEnter(hit);
    EXPECT_FALSE(animator->isTriggerSet("dead"));
    EXPECT_FALSE(body->useGravity);
    // One second is well past the half-second delay, so a fall that had been started by mistake
    // would have made the collider solid by now.
    world.runFor(1.0f);
    EXPECT_TRUE(collider->isTrigger());
}

TEST_F(Pedestrian, HitByAnAiCarIsPushedAwayFromTheContactAndUp) {
    // A solid collider matches the collision callback, whereas the other tests begin with the
    // trigger.
    collider->setTrigger(false);
    walker->transform().setPosition({0, 0, 0});
    engine::Collision hit;
    hit.gameObject = &aiCollider->gameObject();
    engine::ContactPoint contact;
    contact.point = {0, 0, -1};
    hit.contacts.push_back(contact);
    script->onCollisionEnter(hit);
    EXPECT_TRUE(animator->isTriggerSet("dead"));
    // The frames give physics time to turn the push into a velocity before it is read.
    world.runFrames(2);
    const engine::Vector3 v = body->velocity();
    EXPECT_LT(v.z, 0.0f);  // towards the contact point, as the force's direction says
    EXPECT_GT(v.y, 0.0f);
}

class Introduction : public ::testing::Test {
protected:
    Introduction() {
        // The storage path is set before a test reads or writes a preference, so the stored flag
        // lands in the scratch folder and each test begins with the introduction unplayed.
        world.service<engine::DataDirectory>().setPath(dir.path());
        rest = &world.createObject("AllGame");
        rest->setActive(false);
    }
    patrol::StartCutscene& make() {
        // The duration and the object to show are set before the batch closes, so the introduction
        // does not begin with default values.
        world.beginBatch();
        auto& c = world.createObject("Intro").addComponent<patrol::StartCutscene>();
        c.CutSceneTime = 4.0f;
        c.AllGame = rest;
        world.endBatch();
        return c;
    }
    // The fallback of 0 stands for an introduction that has not been played yet.
    int stored() { return world.service<engine::PreferenceStore>().getInt(patrol::pref::Cutscene.name, 0); }
    // Members are destroyed in reverse order, so the folder declared before the world is still
    // there while the world shuts down.
    testing_support::ScratchDir dir;
    engine::World world;
    engine::GameObject* rest;
};

TEST_F(Introduction, PlaysOnceStoredBeforeItStartsThenShowsTheRestAndTheBanner) {
    testing_support::LogCapture log;
    auto& intro = make();
    world.runFrames(1);
    EXPECT_EQ(stored(), 1);  // written first: quitting during it skips it next time
    EXPECT_FALSE(rest->activeSelf());
    EXPECT_TRUE(log.inOrder({"AdsUtility: hideBigBanner()", "AdsUtility: hideBanner()"}));
    // The introduction lasts 4 s. The checks fall just before and just after that moment, so both
    // an early and a late end are caught.
    world.runFor(3.9f);
    EXPECT_FALSE(rest->activeSelf());
    EXPECT_FALSE(log.contains("AdsUtility: showBanner()"));
    world.runFor(0.2f);
    EXPECT_TRUE(rest->activeSelf());
    EXPECT_FALSE(intro.gameObject().activeSelf());
    EXPECT_TRUE(log.contains("AdsUtility: showBanner()"));
}

TEST_F(Introduction, AfterTheFirstTimeItIsSkippedAtOnceAndShowsNoBanner) {
    // The flag is stored before the component is created, as an earlier run of the game would have
    // left it.
    world.service<engine::PreferenceStore>().setInt(patrol::pref::Cutscene.name, 1);
    testing_support::LogCapture log;
    auto& intro = make();
    world.runFrames(1);
    EXPECT_TRUE(rest->activeSelf());
    EXPECT_FALSE(intro.gameObject().activeSelf());
    EXPECT_TRUE(log.contains("AdsUtility: hideBanner()"));
    // This runs past the 4 s length, so an ending that was still scheduled would show its banner
    // here.
    world.runFor(5.0f);
    EXPECT_FALSE(log.contains("AdsUtility: showBanner()"));
}

TEST_F(Introduction, SkippingEndsItAtOnceAndOnlyOnce) {
    testing_support::LogCapture log;
    auto& intro = make();
    world.runFrames(1);
    intro.Skip();
    EXPECT_TRUE(rest->activeSelf());
    // The introduction could end three times here: by the first skip, by the second, and when its
    // time runs out. Exactly one banner shows that only the first counted.
    intro.Skip();
    world.runFor(5.0f);
    EXPECT_EQ(log.count("AdsUtility: showBanner()"), 1);
}

TEST(TimeLineSpeedSet, TheTimelinePlaysAtTheSetSpeed) {
    engine::World world;
    auto& o = world.createObject("Timeline");
    // The batch lets the duration and the speed be set before the timeline gets going.
    world.beginBatch();
    auto& director = o.addComponent<engine::PlayableDirector>();
    director.duration = 10.0f;
    o.addComponent<patrol::TimeLineSpeedSet>().speed = 2.0f;
    world.endBatch();
    // Two seconds at double speed give a timeline position of about 4. The tolerance allows for
    // whole frames.
    world.runFor(2.0f);
    EXPECT_FLOAT_EQ(director.speed(), 2.0f);
    EXPECT_NEAR(director.time(), 4.0, 0.1);
    // Five more seconds would reach 14, so the position must be held at the duration of 10 and
    // playback must stop.
    world.runFor(5.0f);
    EXPECT_DOUBLE_EQ(director.time(), 10.0);
    EXPECT_FALSE(director.isPlaying());
}

}  // namespace
