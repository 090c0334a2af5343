// The five bikes are five builds: each looks its own, yet all keep the size, the wheels and the
// rider's places the game relies on, and the paint chosen in the garage covers the bodywork.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "content/model_table.hpp"
#include "platform/math/vector3.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model.hpp"
#include "platform/render/model_library.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using engine::Model;
using engine::ModelPtr;
using engine::Vector3;

// Surface area of a model's parts, in total and painted, leaving out the wheels.
struct Areas {
    double body = 0;
    double painted = 0;
};

bool underWheel(const Model& m, int node) {
    for (int n = node; n >= 0; n = m.nodes()[static_cast<size_t>(n)].parent)
        if (m.nodes()[static_cast<size_t>(n)].name.rfind("Wheel", 0) == 0) return true;
    return false;
}

Areas areasOf(const Model& m) {
    Areas a;
    for (const engine::ModelPart& part : m.parts()) {
        if (underWheel(m, part.node)) continue;
        for (size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
            const Vector3 p0 = part.vertices[i].position, p1 = part.vertices[i + 1].position,
                          p2 = part.vertices[i + 2].position;
            const double area = 0.5 * Vector3::cross(p1 - p0, p2 - p0).magnitude();
            a.body += area;
            if (part.paint) a.painted += area;
        }
    }
    return a;
}

ModelPtr load(const std::string& name) {
    std::string error;
    ModelPtr m = engine::ModelLibrary::loadFile(PC_SOURCE_DIR "/content/models/" + name + ".glb", error);
    EXPECT_NE(m, nullptr) << name << ": " << error;
    return m;
}

TEST(BikeModels, FiveBuildsOnTheSameWheelsEachPaintedAllOver) {
    std::set<long> silhouettes;
    for (int v = 0; v < 5; ++v) {
        const std::string name = patrol::prefab::modelOf(patrol::prefab::Look::Bike, v);
        SCOPED_TRACE(name);
        const ModelPtr m = load(name);
        ASSERT_NE(m, nullptr);
        const Vector3 size = m->boundsMax() - m->boundsMin();
        EXPECT_NEAR(size.z, 2.1f, 0.25f) << "a bike's length";
        EXPECT_LT(size.x, 0.95f) << "a bike's width";
        EXPECT_NEAR(size.y, 1.3f, 0.25f) << "a bike's height";
        EXPECT_NEAR(m->boundsMin().y, 0.0f, 0.02f) << "it stands on the ground";
        // The wheels roll where the wheel colliders are, the same on every bike.
        for (const auto& [wheel, z] :
             std::map<std::string, float>{{"WheelFront", 0.75f}, {"WheelRear", -0.72f}}) {
            const int n = m->findNode(wheel);
            ASSERT_GE(n, 0) << wheel;
            const Vector3 at = m->nodes()[static_cast<size_t>(n)].position;
            EXPECT_NEAR(at.z, z, 0.01f) << wheel;
            EXPECT_NEAR(at.y, 0.325f, 0.01f) << wheel;
        }
        const Areas a = areasOf(*m);
        EXPECT_GT(a.painted / a.body, 0.3) << "the paint is the bodywork, not a mudguard";
        // Told apart by their surface, to the square decimetre.
        silhouettes.insert(std::lround(a.body * 100.0));
    }
    EXPECT_EQ(silhouettes.size(), 5u) << "five different builds";
}

TEST(BikeModels, EachBikeOfALevelAndOfTheGarageDrawsItsOwnModel) {
    struct Case {
        int scene;
        const char* path;  // bike n's object is path + n
    };
    for (const Case c : {Case{2, "Vehicles/Bike"}, Case{3, "Showroom/Bikes/Bike"}}) {
        SCOPED_TRACE(c.path);
        for (int n = 1; n <= 5; ++n) {
            game_fixture::ShippedGame game(patrol::kBikeMode, 1);
            patrol::GameManager::Instance().CurrentBike = n;
            game.world.loadSceneNow(c.scene);
            const auto* r = game.at(c.path + std::to_string(n)).getComponent<engine::MeshRenderer>();
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->model, "bike_" + std::to_string(n));
        }
    }
}

}  // namespace
