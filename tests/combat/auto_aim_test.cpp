/*
 * Checks how aim targets join the list, which one the aim object picks, and where it then points.
 * AimScene builds a small world with a player, a camera and an AutoAim object, and the tests place
 * SetAutoAim targets in it, run a few frames and read ObjectEnemy, EnemiesList and the aim
 * object's rotation. The frames matter, since listing and choosing happen as the world runs and
 * not when a target is created. The game mode sits in the GameManager singleton, so the scene sets
 * it before building and puts it back when destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/auto_aim.hpp"
#include "combat/set_auto_aim.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "session/game_manager.hpp"
#include "support/case_name.hpp"
#include "support/log_capture.hpp"

using engine::Vector3;

namespace {

// The player at the origin, the main camera on it looking along +z, the aim object beside it.
struct AimScene {
    testing_support::LogCapture log;
    engine::World world;
    engine::GameObject* player = nullptr;
    engine::Camera* camera = nullptr;
    patrol::AutoAim* aim = nullptr;

    // The mode is written before the batch is built, so the components start up under the mode
    // being tested.
    explicit AimScene(int mode = 1) {
        patrol::GameManager::Instance().SessionStatus = 1;  // as the menus leave it
        patrol::GameManager::Instance().currentMode = mode;
        world.beginBatch();
        auto& lm = world.createObject("LevelManager").addComponent<patrol::LevelManager>();
        player = &world.createObject("Player");
        // The level manager is given its player inside the batch, before endBatch lets the
        // components start.
        lm.PlayerMain = player;
        auto& cam = world.createObject("Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<engine::Camera>();
        aim = &world.createObject("Aim").addComponent<patrol::AutoAim>();
        world.endBatch();
        world.runFrames(1);
    }
    // Mode 1 is the scene's default; without this, a test run in mode 3 would leave that mode to
    // whatever runs next in the same process.
    ~AimScene() { patrol::GameManager::Instance().currentMode = 1; }

    patrol::SetAutoAim& enemy(const std::string& name, Vector3 at) {
        auto& o = world.createObject(name);
        // The position is set before the component is added, so the target does not start out at
        // the origin, where the camera is.
        o.transform().setPosition(at);
        return o.addComponent<patrol::SetAutoAim>();
    }
    /// A point at viewport (x, y) and `depth` in front of the camera.
    Vector3 onScreen(float x, float y, float depth) const {
        // In viewport terms (0.5, 0.5) is the middle of the picture, and 0 and 1 are its edges;
        // the depth is in world units along the view.
        return camera->viewportToWorldPoint({x, y, depth});
    }
};

// One placement of an enemy, and whether it should be listed as a target in the given mode.
struct CandidateCase {
    const char* name;
    int mode;
    float x, y, depth;  // viewport point; a negative depth is behind the camera
    bool joins;
};

class AimCandidates : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(AimCandidates, JoinOnlyOnScreenAndWithinReach) {
    const CandidateCase& c = GetParam();
    AimScene s(c.mode);
    // A point behind the camera is given directly in world space: the camera is at the origin
    // looking along +z, so a depth of -5 becomes (0, 0, -5) and the x and y of the case are not
    // used.
    const Vector3 at = c.depth > 0.0f ? s.onScreen(c.x, c.y, c.depth) : Vector3{0, 0, c.depth};
    auto& e = s.enemy("Enemy", at);
    s.world.runFrames(2);
    EXPECT_EQ(e.isListed(), c.joins);
    // With one enemy in the scene, being listed and being chosen must agree: the aim object holds
    // that enemy or nothing.
    EXPECT_EQ(s.aim->ObjectEnemy.get(), c.joins ? &e.gameObject() : nullptr);
}

// The pairs straddle each limit closely: a reach of 20 in mode 1 and 45 in mode 3, and a band from
// 0.05 to 0.95 across the screen. The reach cases sit in the middle of the view, where depth
// equals distance, and the on-screen edge cases stay at depth 10, so each tests a single limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, AimCandidates,
    ::testing::Values(CandidateCase{"MiddleAt19_9", 1, 0.5f, 0.5f, 19.9f, true},
                      CandidateCase{"MiddleAt20_1", 1, 0.5f, 0.5f, 20.1f, false},
                      CandidateCase{"DogModeReachesTo45", 3, 0.5f, 0.5f, 44.9f, true},
                      CandidateCase{"DogModeNotPast45", 3, 0.5f, 0.5f, 45.1f, false},
                      CandidateCase{"JustInsideTheLeftBand", 1, 0.052f, 0.5f, 10.0f, true},
                      CandidateCase{"InTheLeftEdgeStrip", 1, 0.048f, 0.5f, 10.0f, false},
                      CandidateCase{"JustInsideTheRightBand", 1, 0.948f, 0.5f, 10.0f, true},
                      CandidateCase{"InTheRightEdgeStrip", 1, 0.952f, 0.5f, 10.0f, false},
                      CandidateCase{"NearTheTop", 1, 0.5f, 0.99f, 10.0f, true},
                      CandidateCase{"AboveTheTop", 1, 0.5f, 1.01f, 10.0f, false},
                      CandidateCase{"BelowTheBottom", 1, 0.5f, -0.01f, 10.0f, false},
                      CandidateCase{"BehindTheCamera", 1, 0.5f, 0.5f, -5.0f, false}),
    testing_support::caseName<CandidateCase>);

// The band test is strict on every side: x must be above 0.05 and below 0.95, y above 0 and below
// 1, and depth above 0. It sets no far limit, as the point at depth 900 shows, so the reach has to
// be judged separately.
TEST(AimCandidates, TheExactEdgesOfTheBandAndTheCameraPlaneAreOutside) {
    struct Point {
        Vector3 viewport;
        bool inside;
    };
    for (const Point& p :
         {Point{{0.05f, 0.5f, 5}, false}, Point{{0.95f, 0.5f, 5}, false}, Point{{0.5f, 0.0f, 5}, false},
          Point{{0.5f, 1.0f, 5}, false}, Point{{0.5f, 0.5f, 0}, false},
          Point{{0.0501f, 0.001f, 0.001f}, true}, Point{{0.9499f, 0.999f, 900}, true}}) {
        EXPECT_EQ(patrol::SetAutoAim::inAimBand(p.viewport), p.inside)
            << p.viewport.x << ", " << p.viewport.y << ", " << p.viewport.z;
    }
}

// The choice is made by distance, with the order of joining as the tie-break, and is made again as
// soon as the chosen enemy goes.
TEST(AimChoice, TheNearestWinsTheFirstToJoinWinsATieAndALeaverIsReplacedAtOnce) {
    AimScene s;
    auto& a = s.enemy("A", {2, 0, 10});
    // This frame lets A join before B exists; the tie-break below depends on that order. Both
    // stand sqrt(104), about 10.2, from the origin.
    s.world.runFrames(1);
    auto& b = s.enemy("B", {-2, 0, 10});  // the same distance, joined later
    s.world.runFrames(2);
    EXPECT_EQ(s.aim->ObjectEnemy.get(), &a.gameObject()) << "on a tie the earlier one stays";
    // C joins at distance 15, farther than A, so the list grows to three but the choice stays.
    auto& c = s.enemy("C", {0, 0, 15});
    s.world.runFrames(2);
    EXPECT_EQ(s.aim->ObjectEnemy.get(), &a.gameObject());
    EXPECT_EQ(s.aim->EnemiesList.size(), 3u);

    // The aim object looks at the chosen enemy, 1 unit above its feet.
    const Vector3 look = s.aim->transform().forward();
    // A stands at (2, 0, 10), so the point aimed at is (2, 1, 10). The dot product of two unit
    // vectors is 1 when they agree, and a tolerance of 1e-4 allows about 0.8 degrees.
    const Vector3 want = (Vector3{2, 1, 10} - s.aim->transform().position()).normalized();
    EXPECT_NEAR(Vector3::dot(look, want), 1.0f, 1e-4f);

    // The chosen enemy is the one destroyed, so the next frame has to drop it and choose between B
    // at about 10.2 and C at 15.
    s.world.destroy(a.gameObject());
    s.world.runFrames(1);
    EXPECT_EQ(s.aim->ObjectEnemy.get(), &b.gameObject()) << "the nearest remaining one, at once";
    s.world.destroy(b.gameObject());
    s.world.destroy(c.gameObject());
    s.world.runFrames(1);
    EXPECT_EQ(s.aim->ObjectEnemy.get(), nullptr);
    // The rotation is taken after the list has emptied, so any further turning in the next five
    // frames would show up against it.
    const auto still = s.aim->transform().rotation();
    s.world.runFrames(5);
    EXPECT_EQ(Vector3(s.aim->transform().rotation() * Vector3::forward()),
              Vector3(still * Vector3::forward()))
        << "with nobody listed the aim object stops turning";
}

// A dying enemy leaves the aim assist as it falls, every aim target on its body with it, while
// the body itself stays for a while.
TEST(AimChoice, ReleaseOnDeathDropsTheEnemyAtOnce) {
    AimScene s;
    auto& dying = s.enemy("Dying", {0, 0, 8});
    // The head is a second target on a child of the dying enemy, with no offset of its own, so the
    // two are equally far away. The body joined first and is therefore the one chosen.
    auto& second = s.world.createObject("Head", &dying.gameObject()).addComponent<patrol::SetAutoAim>();
    auto& other = s.enemy("Other", {1, 0, 12});
    s.world.runFrames(2);
    ASSERT_EQ(s.aim->ObjectEnemy.get(), &dying.gameObject());
    ASSERT_TRUE(second.isListed());
    // Called on the body, this must take the head off the list too; otherwise the head, nearer
    // than Other, could still draw the aim.
    patrol::SetAutoAim::releaseOnDeath(dying.gameObject());
    s.world.runFrames(1);
    EXPECT_FALSE(dying.isListed());
    EXPECT_FALSE(second.isListed());
    EXPECT_EQ(s.aim->ObjectEnemy.get(), &other.gameObject());
    EXPECT_TRUE(dying.gameObject().activeSelf()) << "the body stays";
}

// The choice is made anew when a target joins or leaves and not every frame, so the aim does not
// flicker between enemies that move about.
TEST(AimChoice, ANearerEnemyAlreadyListedDoesNotTakeOverUntilTheListChanges) {
    AimScene s;
    auto& far = s.enemy("Far", {0, 0, 15});
    auto& near = s.enemy("Near", {3, 0, 18});
    s.world.runFrames(2);
    ASSERT_EQ(s.aim->ObjectEnemy.get(), &far.gameObject());
    // Near goes from about 18.2 away to about 5.8, well inside Far's 15, yet Far must stay chosen.
    near.transform().setPosition({3, 0, 5});
    s.world.runFrames(2);
    EXPECT_EQ(s.aim->ObjectEnemy.get(), &far.gameObject()) << "moving does not re-choose";
    // Third is about 19.2 away, just inside the reach of 20. It is the farthest of the three, so
    // it serves to trigger the new choice and not to win it.
    s.enemy("Third", {-3, 0, 19});
    s.world.runFrames(2);
    EXPECT_EQ(s.aim->ObjectEnemy.get(), &near.gameObject()) << "a join re-chooses";
}

// The enemy at 30 lies past the mode 1 reach of 20 but within the 45 of mode 3, so it is listed at
// all only because of the mode. The aim point is then 2 above its position instead of 1.
TEST(AimChoice, DogModeRaisesTheAimPointBy2) {
    AimScene s(3);
    s.enemy("A", {0, 0, 30});
    s.world.runFrames(2);
    const Vector3 want = (Vector3{0, 2, 30} - s.aim->transform().position()).normalized();
    EXPECT_NEAR(Vector3::dot(s.aim->transform().forward(), want), 1.0f, 1e-5f);
}

// A gunman's aim point sits on him; the assist aims at the middle of his body (his collider),
// and turns the barrel the shots leave from as well, which points ahead again once he is gone.
TEST(AimChoice, TheBarrelIsTurnedAtTheMiddleOfTheBodyAndBackWhenNoneIsLeft) {
    AimScene s;
    auto& barrel = s.world.createObject("Barrel", &s.camera->gameObject());
    // The barrel is a child of the camera, so once it is let go, pointing ahead means sharing the
    // camera's forward direction.
    s.aim->muzzle = &barrel.transform();
    auto& gunman = s.world.createObject("Gunman");
    gunman.transform().setPosition({2, 0, 12});
    auto& capsule = gunman.addComponent<engine::CapsuleCollider>();
    capsule.setCenter({0, 0.9f, 0});
    // The trigger's centre is 5 up, far from the capsule's, so counting it as part of the body
    // would visibly pull the aim upward.
    auto& trigger = gunman.addComponent<engine::SphereCollider>();  // a trigger is no body
    trigger.setTrigger(true);
    trigger.setCenter({0, 5, 0});
    // The aim point is at (2, 1, 12) in the world and the capsule's middle at (2, 0.9, 12). The
    // target listed is the point, a child of the gunman, while the direction comes from the
    // collider on its parent.
    auto& point = s.world.createObject("AimPoint", &gunman);
    point.transform().setLocalPosition({0, 1, 0});
    point.addComponent<patrol::SetAutoAim>();
    s.world.runFrames(2);
    ASSERT_EQ(s.aim->ObjectEnemy.get(), &point);
    // Each direction is worked out from that object's own position, since the aim object and the
    // barrel need not stand in the same place.
    for (const engine::Transform* t : {&s.aim->transform(), &barrel.transform()}) {
        const Vector3 want = (Vector3{2, 0.9f, 12} - t->position()).normalized();
        EXPECT_NEAR(Vector3::dot(t->forward(), want), 1.0f, 1e-5f) << t->gameObject().name();
    }
    // Destroying the gunman takes the child aim point with him, which empties the list.
    s.world.destroy(gunman);
    s.world.runFrames(3);
    EXPECT_NEAR(Vector3::dot(barrel.transform().forward(), s.camera->transform().forward()), 1.0f, 1e-5f)
        << "back to pointing ahead";
}

}  // namespace
