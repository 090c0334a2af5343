// The helicopter's checkpoints in the shipped heli levels: a ring hung at the table's height
// counts what flies through its opening, and a checkpoint on the ground tells a pilot who passes
// over it too high why it did not count.
#include <gtest/gtest.h>

#include <string>

#include "missions/check_point_overhead.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "support/game/shipped_game.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::Vector3;

struct HeliLevel {
    game_fixture::ShippedGame game;
    engine::GameObject* heli = nullptr;
    engine::Rigidbody* body = nullptr;

    explicit HeliLevel(int level) : game(6, level) {
        engine::Log::setConsole(false);
        game.world.runFor(0.5f);
        for (const char* page :
             {"Panels/Instruction/Skip", "Panels/Instruction/Skip", "Panels/Instruction/Continue"})
            click(page);
        game.world.runFor(0.5f);
        heli = &game.at("Vehicles/Heli1");
        body = heli->getComponent<engine::Rigidbody>();
        body->setKinematic(true);  // carried along a line, as if flown
    }
    void click(const std::string& path) {
        engine::GameObject* o = game.world.find(path);
        if (o == nullptr || !o->activeInHierarchy()) return;
        if (auto* b = o->getComponent<engine::Button>()) b->onClick.invoke();
        game.world.runFrames(1);
    }
    /// Carries the helicopter from `from` to `to` at 20 m/s.
    void fly(Vector3 from, Vector3 to) {
        const int frames = static_cast<int>(Vector3::distance(from, to) / 20.0f * 60.0f) + 1;
        for (int i = 0; i <= frames; ++i) {
            body->movePosition(Vector3::lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
            game.world.runFrames(1);
        }
    }
    engine::GameObject& step(int k, int cp) {
        return game.at("Levels/Mode6Level" + std::to_string(levelNumber()) + "/Step" + std::to_string(k) +
                       "/CheckPoint" + std::to_string(cp));
    }
    int levelNumber() const { return patrol::GameManager::Instance().CurrentLevel; }
};

TEST(AirCheckpoint, ARingHangsAtItsHeightWithATriggerAsBigAsItsOpening) {
    HeliLevel r(2);
    engine::GameObject& ring = r.step(1, 1);
    EXPECT_NEAR(ring.transform().position().y, 30.0f, 0.01f);
    auto* box = ring.getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size().x, 20.0f, 0.01f);
    EXPECT_NEAR(box->size().y, 20.0f, 0.01f);
    EXPECT_NEAR(box->center().y, 0.0f, 0.01f) << "centred on the ring, not standing on the ground";
    EXPECT_EQ(ring.transform().find("Beacon"), nullptr) << "no beam from the ground";
    EXPECT_NE(ring.transform().find("Particle/Ring"), nullptr);
}

TEST(AirCheckpoint, FlyingThroughARingAtThirtyMetresCountsIt) {
    HeliLevel r(2);
    ASSERT_TRUE(r.step(1, 1).activeSelf());
    // Off to the side of the opening first: not through it, so not counted.
    r.fly({82, 30, 80}, {82, 30, 100});
    EXPECT_TRUE(r.step(1, 1).activeSelf()) << "passed beside the ring";
    r.fly({60, 30, 80}, {60, 30, 100});
    EXPECT_FALSE(r.step(1, 1).activeSelf());
    EXPECT_TRUE(r.step(1, 2).activeSelf());
}

TEST(AirCheckpoint, PassingOverAGroundCheckpointSaysWhyItDidNotCount) {
    HeliLevel r(5);  // the air race: a ring, then the finish line on the ground
    testing_support::LogCapture log;
    engine::GameObject& finish = r.step(1, 2);
    engine::GameObject& notice = r.game.at("Levels/Mode6Level5/CheckPointNotice");
    // Not its turn yet: nothing to say.
    r.fly({60, 30, 220}, {60, 30, 260});
    EXPECT_FALSE(notice.activeSelf());
    r.fly({0, 12, 100}, {0, 12, 140});
    ASSERT_FALSE(r.step(1, 1).activeSelf()) << "the ring";

    r.fly({60, 30, 220}, {60, 30, 260});
    EXPECT_TRUE(finish.activeSelf()) << "too high to count";
    ASSERT_TRUE(notice.activeSelf());
    EXPECT_EQ(notice.transform().find("Plate/Text")->gameObject().getComponent<engine::Text>()->text,
              patrol::CheckPointOverhead::kTooHigh);
    EXPECT_TRUE(log.contains(std::string("not counted: ") + patrol::CheckPointOverhead::kTooHigh));
    r.game.world.runFor(patrol::CheckPointOverhead::kNoticeSeconds + 0.1f);
    EXPECT_FALSE(notice.activeSelf()) << "the notice goes after a few seconds";

    r.fly({60, 2, 220}, {60, 2, 260});
    EXPECT_FALSE(finish.activeSelf()) << "flown through low, it counts";
    EXPECT_LE(patrol::LevelManager::Instance()->Objectives, 0);
}

}  // namespace
