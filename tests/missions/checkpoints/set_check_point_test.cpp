// The level controller's checkpoint-marker dispenser: templates copied in turn under each
// chase gate, the gate's own mesh switched off, and bad template lists reported.
#include <gtest/gtest.h>

#include <string>

#include "missions/check_point.hpp"
#include "missions/check_point_template.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "support/game/checkpoint_rig.hpp"

using Rig = game_fixture::CheckpointRig;
using engine::GameObject;
using engine::Vector3;
using patrol::CheckPointTemplate;

namespace {

/// A marker prefab: a box trigger with a checkpoint, and a glow child.
GameObject& makeMarker(engine::Transform& parent, const std::string& kind) {
    engine::World& world = parent.world();
    GameObject& o = world.createObject(kind, &parent.gameObject());
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    box.setSize({6, 4, 1});
    auto& cp = o.addComponent<patrol::CheckPoint>();
    // Partical refers to a child of the marker itself, so a copy is only right if its reference
    // leads to its own Glow.
    cp.Partical = &world.createObject("Glow", &o);
    return o;
}

// The scene the marker tests share. The rig's world creates the objects and these are plain
// pointers to them. Each test declares the Dispenser before the Rig, because the rig's configure
// callback fills it by reference.
struct Dispenser {
    GameObject* holder = nullptr;
    std::vector<GameObject*> gates;

    // Either count may be zero. With no templates the holder is still made, but the level
    // controller's CheckPoints list gets nothing from here.
    void build(Rig& r, int templates, int gateCount) {
        holder = &r.world.createObject("MarkerTemplates");
        for (int i = 0; i < templates; ++i) {
            const std::string kind = "Marker" + std::to_string(i);
            // The builder captures kind by value, so it does not depend on this loop's local
            // string if it is called again later.
            GameObject& t = CheckPointTemplate::create(
                holder->transform(),
                [kind](engine::Transform& parent) -> GameObject& { return makeMarker(parent, kind); });
            // Each template has its own height, 2 for the first and 3 for the second, so a copy's
            // position tells which template it came from.
            t.transform().setLocalPosition({0, 2.0f + static_cast<float>(i), 0});
            r.lm->CheckPoints.push_back(&t);
        }
        for (int g = 0; g < gateCount; ++g) {
            GameObject& gate = r.world.createObject("Gate" + std::to_string(g));
            // Gates stand at x 0, 10 and 20. A marker box is 6 wide, so the boxes of neighbouring
            // gates do not overlap: the first reaches x 3 and the next begins at x 7.
            gate.transform().setPosition({10.0f * static_cast<float>(g), 0, 50});
            gate.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube);
            gates.push_back(&gate);
        }
    }
};

}  // namespace

// Three gates against two templates force the turn to wrap: gate 0 takes Marker0, gate 1 takes
// Marker1 and gate 2 takes Marker0 again.
TEST(CheckPointMarkers, TemplatesAreCopiedInTurnUnderEachGate) {
    Dispenser d;
    Rig rig({.configure = [&](Rig& r) { d.build(r, 2, 3); }});
    for (GameObject* gate : d.gates) rig.lm->setCheckPoint(gate->transform());

    const char* expected[] = {"Marker0(Clone)", "Marker1(Clone)", "Marker0(Clone)"};
    for (size_t g = 0; g < d.gates.size(); ++g) {
        engine::Transform& gate = d.gates[g]->transform();
        ASSERT_EQ(gate.childCount(), 1) << g;
        GameObject& marker = gate.child(0).gameObject();
        EXPECT_EQ(marker.name(), expected[g]);
        EXPECT_TRUE(marker.activeInHierarchy()) << "the copy shows though its template is hidden";
        // Only gate 1 gets the second template, whose height is 2 + 1 = 3. The other two carry
        // copies of the first, at 2.
        const float lift = g == 1 ? 3.0f : 2.0f;
        EXPECT_EQ(marker.transform().position(), gate.position() + Vector3(0, lift, 0))
            << "placed as its template";
        EXPECT_FALSE(d.gates[g]->getComponent<engine::MeshRenderer>()->enabled());
        auto* cp = marker.getComponent<patrol::CheckPoint>();
        ASSERT_NE(cp, nullptr);
        // Glow is looked up below the copy, so a reference still pointing at the template's glow
        // would fail here.
        EXPECT_EQ(cp->Partical.get(),
                  marker.transform().find("Glow") ? &marker.transform().find("Glow")->gameObject() : nullptr)
            << "the copy has its own effect";
        EXPECT_EQ(marker.getComponent<CheckPointTemplate>(), nullptr) << "a copy is not a template";
    }
    EXPECT_EQ(rig.lm->checkPointNo, 1) << "three markers from two templates: back to 0, then 1";
    EXPECT_FALSE(rig.lm->CheckPoints[0]->activeSelf());
    EXPECT_EQ(d.holder->transform().childCount(), 2) << "the templates themselves stay as they were";
}

TEST(CheckPointMarkers, ACopiedMarkerWorksAsACheckpoint) {
    Dispenser d;
    Rig rig({.configure = [&](Rig& r) { d.build(r, 1, 1); }});
    rig.lm->setCheckPoint(d.gates[0]->transform());
    GameObject& marker = d.gates[0]->transform().child(0).gameObject();
    GameObject& vehicle = *rig.bike;
    Rig::makeBody(vehicle);
    rig.world.runFrames(2);
    // The body is placed at the marker's own position, the middle of its trigger box, and the
    // frames that follow let physics report the contact.
    vehicle.transform().setPosition(marker.transform().position());
    rig.world.runFrames(3);
    EXPECT_FALSE(marker.activeSelf()) << "driven through like any checkpoint";
}

TEST(CheckPointMarkers, WithoutTemplatesTheGateIsLeftAsItIsAndTheProblemIsLogged) {
    Dispenser d;
    Rig rig({.configure = [&](Rig& r) { d.build(r, 0, 1); }});
    // Errors logged while the rig was being built must not count, since exactly one is expected
    // from the call below.
    rig.log.clear();
    rig.lm->setCheckPoint(d.gates[0]->transform());
    EXPECT_EQ(d.gates[0]->transform().childCount(), 0);
    // The mesh goes off only when a marker takes its place. With no marker it stays on, so the
    // gate is still visible.
    EXPECT_TRUE(d.gates[0]->getComponent<engine::MeshRenderer>()->enabled());
    ASSERT_EQ(rig.log.errors().size(), 1u);
    EXPECT_NE(rig.log.errors()[0].find("Gate0"), std::string::npos) << rig.log.errors()[0];
}

TEST(CheckPointMarkers, ATemplateThatCannotBeCopiedIsReportedAndItsTurnPasses) {
    Dispenser d;
    Rig rig({.configure = [&](Rig& r) {
        d.build(r, 1, 2);
        // PlainObject has no CheckPointTemplate. Put in front, it makes the list PlainObject,
        // Marker0, so the first turn falls on the entry that cannot be copied.
        GameObject& plain = r.world.createObject("PlainObject", d.holder);
        r.lm->CheckPoints.insert(r.lm->CheckPoints.begin(), &plain);
    }});
    rig.log.clear();
    rig.lm->setCheckPoint(d.gates[0]->transform());
    rig.lm->setCheckPoint(d.gates[1]->transform());
    EXPECT_EQ(d.gates[0]->transform().childCount(), 0);
    EXPECT_TRUE(d.gates[0]->getComponent<engine::MeshRenderer>()->enabled());
    ASSERT_EQ(rig.log.errors().size(), 1u);
    EXPECT_NE(rig.log.errors()[0].find("PlainObject"), std::string::npos) << rig.log.errors()[0];
    // The second gate shows that the turn moved on. Had the index stayed at 0, PlainObject would
    // have been drawn again, leaving this gate empty and logging a second error.
    ASSERT_EQ(d.gates[1]->transform().childCount(), 1);
    EXPECT_EQ(d.gates[1]->transform().child(0).gameObject().name(), "Marker0(Clone)");
}

TEST(CheckPointMarkers, AnIndexOutsideTheListStartsAgainFromTheFirstTemplate) {
    Dispenser d;
    Rig rig({.configure = [&](Rig& r) { d.build(r, 2, 1); }});
    // 7 is outside a list of two. The index restarts at 0 and is not wrapped by remainder: 7 % 2
    // would be 1 and would give Marker1. After the copy it moves on to 1.
    rig.lm->checkPointNo = 7;
    rig.lm->setCheckPoint(d.gates[0]->transform());
    ASSERT_EQ(d.gates[0]->transform().childCount(), 1);
    EXPECT_EQ(d.gates[0]->transform().child(0).gameObject().name(), "Marker0(Clone)");
    EXPECT_EQ(rig.lm->checkPointNo, 1);
}
