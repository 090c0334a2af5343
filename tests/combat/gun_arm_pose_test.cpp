// The officer of the shipped game points his gun where his shots go: off the bike in bike level 2,
// aiming up, down and to the side and firing, the drawn gun's barrel lies along the line from
// the gun to the point the aim ray meets, and his raised arm follows it.
#include "combat/gun_arm_pose.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/weaponselector.hpp"
#include "platform/core/log.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

float angleBetween(engine::Vector3 a, engine::Vector3 b) {
    const float c = engine::Vector3::dot(a.normalized(), b.normalized());
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * kDegrees;
}

struct Officer {
    game_fixture::ShippedGame game{patrol::kBikeMode, 2};
    engine::ScriptedInput& input = game.world.service<engine::ScriptedInput>();
    engine::GameObject* officer = nullptr;
    patrol::weaponselector* inventory = nullptr;
    engine::weaponkit::RayFirer* barrel = nullptr;

    Officer() {
        engine::Log::setConsole(false);
        game.world.runFor(6.0f);  // the pages close by themselves
        EXPECT_TRUE(game.at("HUD/Controls/ExitVehicle").getComponent<engine::Button>()->click());
        game.world.runFor(2.5f);
        officer = &game.at("PlayerRig/Player");
        inventory = officer->getComponent<patrol::weaponselector>();
        barrel = game.world.findObjectOfType<engine::weaponkit::RayFirer>();
    }
    ~Officer() { engine::Log::setConsole(true); }

    const engine::Transform* drawnModel() const {
        for (const auto& gun : inventory->Weapons)
            if (gun.get() != nullptr && gun->gameObject().activeInHierarchy())
                if (engine::GameObject* m = game.world.find(gun->gameObject().path() + "/Model"))
                    return &m->transform();
        return nullptr;
    }

    /// How far, in degrees, the drawn gun's barrel points off the line to where the shots go.
    float offTheLine() {
        const engine::Transform* model = drawnModel();
        if (model == nullptr || barrel == nullptr) return 180.0f;
        const engine::Transform& ray = barrel->transform();
        engine::RaycastHit hit;
        float reach = barrel->range;
        if (game.world.service<engine::PhysicsWorld>().raycast(ray.position(), ray.forward(), &hit,
                                                               barrel->range, barrel->mask,
                                                               engine::QueryTriggerInteraction::Ignore))
            reach = hit.distance;
        const engine::Vector3 shot = ray.position() + ray.forward() * reach;
        return angleBetween(model->forward(), shot - model->position());
    }
};

TEST(GunArmPose, TheDrawnGunPointsWhereTheShotsGoWhileAimingAndFiring) {
    Officer o;
    ASSERT_NE(o.officer, nullptr);
    ASSERT_NE(o.barrel, nullptr);
    ASSERT_TRUE(o.officer->activeInHierarchy()) << "the officer is off the bike";
    ASSERT_NE(o.drawnModel(), nullptr) << "a gun is drawn";
    struct Look {
        const char* name;
        float mouseX, mouseY;  // held for half a second
    };
    const Look looks[] = {
        {"ahead", 0.0f, 0.0f}, {"up", 0.0f, 0.6f}, {"back down", 0.0f, -0.5f}, {"right", 2.0f, 0.0f}};
    o.input.hold("Aim", 60.0f);
    o.game.world.runFor(1.0f);
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        o.input.setAxis("Mouse X", l.mouseX);
        o.input.setAxis("Mouse Y", l.mouseY);
        o.game.world.runFor(0.5f);
        o.input.setAxis("Mouse X", 0.0f);
        o.input.setAxis("Mouse Y", 0.0f);
        o.game.world.runFor(0.3f);
        EXPECT_LT(o.offTheLine(), 4.0f) << "aiming";
        // Firing: every frame of a burst, the kick of each shot included.
        o.input.hold("Fire1", 0.5f);
        float worst = 0.0f;
        for (int f = 0; f < 30; ++f) {
            o.game.world.runFrames(1);
            worst = std::max(worst, o.offTheLine());
        }
        EXPECT_LT(worst, 5.0f) << "firing";
    }
    // The arm that holds it is raised along the same line: the hanging arm (down the model)
    // now points as the gun does.
    const engine::Transform* model = o.drawnModel();
    ASSERT_NE(model, nullptr);
    engine::Quaternion arm = engine::Quaternion::identity();
    for (const auto& [node, turn] : o.officer->getComponent<engine::MeshRenderer>()->nodeRotations())
        if (node == "ArmR") arm = turn;
    const engine::Vector3 hand = o.officer->transform().rotation() * (arm * engine::Vector3{0, -1, 0});
    EXPECT_LT(angleBetween(hand, model->forward()), 25.0f) << "the arm is out along the gun (a little out)";
}

}  // namespace
