// The model library: the generator's models load with the nodes the game turns and the sizes of
// the look reference; a missing or broken file logs its path once and stays missing; glTF's
// handedness is turned into the engine's without turning faces inside out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/application.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model_library.hpp"
#include "platform/render/model_spin.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

using namespace engine;

namespace {

const std::string kModels = PC_SOURCE_DIR "/content/models";

// Three bytes become one 24-bit number and then four characters of 6 bits. The single byte 77
// gives 19 and 16, "TQ", and two signs of padding: "TQ==". A triangle's 36 bytes divide by three
// and need no padding.
std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The first byte goes highest. Bytes past the end count as zero, so the last group is read
        // without leaving the vector.
        const unsigned v = (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        // The third character carries bits of the second byte, and the fourth those of the third
        // byte, so each gives way to '=' when its byte is missing.
        out += i + 1 < bytes.size() ? k[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? k[v & 63] : '=';
    }
    return out;
}

// A .gltf with one triangle of the given corners (glTF's frame), its buffer embedded; `count`
// and `byteLength` may lie about the buffer to make a broken file.
std::string triangleGltf(const std::vector<float>& corners, int count = 3, int byteLength = -1,
                         const std::string& indices = "") {
    // Four bytes for each float, copied in the machine's own byte order. glTF stores floats
    // little-endian, so the machine that runs the test has to do so too.
    std::vector<unsigned char> bytes(corners.size() * 4);
    std::memcpy(bytes.data(), corners.data(), bytes.size());
    // A negative value means the true length; 0 would be taken as stated. The stated length goes
    // into the buffer view alone, while the buffer itself keeps its real size.
    const int length = byteLength >= 0 ? byteLength : static_cast<int>(bytes.size());
    std::string prim = R"("attributes":{"POSITION":0},"material":0)";
    std::string extra;
    if (!indices.empty()) {
        // Accessor 0 holds the positions, so the one handed in through indices becomes number 1.
        // Its text is pasted straight after accessor 0 and therefore has to begin with a comma.
        prim += R"(,"indices":1)";
        extra = indices;
    }
    // The pieces are raw strings joined in order, and the braces opened in one are closed in a
    // later one. A change to a piece must keep that balance, or the good triangle becomes a broken
    // file too.
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
           R"("nodes":[{"name":"Body","mesh":0}],"meshes":[{"primitives":[{)" +
           prim +
           R"(}]}],"materials":[{"name":"Paint"}],)"
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":)" +
           std::to_string(count) + R"(,"type":"VEC3"})" + extra +
           R"(],)"
           R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":)" +
           std::to_string(length) + R"(}],"buffers":[{"byteLength":)" + std::to_string(bytes.size()) +
           R"(,"uri":"data:application/octet-stream;base64,)" + base64(bytes) + R"("}]})";
}

void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The mirror of X swaps the two ends of the box but leaves its size alone, so the result can be
// held against sizes measured in either frame.
Vector3 extent(const Model& m) {
    return m.boundsMax() - m.boundsMin();
}

TEST(ModelLibrary, EveryModelOfTheContentLoadsWithTheNodesThatTurnAndItsSize) {
    struct Case {
        const char* name;
        std::vector<const char*> nodes;
        Vector3 size;  // length along z, width along x, height; 0 for "not checked"
        // Allowed either way on each axis that is checked: the bus, 2.5 wide with 0.2, passes from
        // 2.3 to 2.7.
        float tolerance;
    };
    const Case cases[] = {
        {"bike_1", {"WheelFront", "WheelRear"}, {0.8f, 0, 2.1f}, 0.25f},
        {"police_car", {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}, {1.8f, 1.5f, 4.5f}, 0.2f},
        {"city_car_1", {"WheelFL", "WheelRR"}, {1.8f, 1.5f, 4.5f}, 0.2f},
        {"jeep", {"WheelFL", "WheelRR"}, {1.9f, 1.9f, 4.6f}, 0.35f},
        {"bus", {"WheelFL"}, {2.5f, 3.2f, 12.0f}, 0.2f},
        {"speed_boat", {"Hull"}, {2.4f, 0, 7.55f}, 0.1f},  // with the outboard
        {"speed_boat_wake", {"Wake"}, {0, 0, 0}, 0.0f},
        {"checkpoint_ring", {"Ring"}, {22.0f, 22.0f, 0}, 0.1f},
        {"helicopter", {"RotorMain", "RotorTail"}, {10.0f, 0, 0}, 0.4f},
        {"police_dog", {"Head", "Tail"}, {0, 0, 1.1f}, 0.3f},
        {"police_officer", {"Head", "ArmL", "LegR"}, {0, 1.8f, 0}, 0.1f},
        // The five officers a player chooses from, riders of every vehicle (seated by their limbs).
        {"police_officer_1", {"Head", "ArmL", "ArmR", "LegL", "LegR"}, {0, 1.8f, 0}, 0.1f},
        {"police_officer_2", {"Head", "ArmL", "ArmR", "LegL", "LegR"}, {0, 1.74f, 0}, 0.12f},
        {"police_officer_3", {"Head", "ArmL", "ArmR", "LegL", "LegR"}, {0, 1.88f, 0}, 0.1f},
        {"police_officer_4", {"Head", "ArmL", "ArmR", "LegL", "LegR"}, {0, 1.82f, 0}, 0.1f},
        {"police_officer_5", {"Head", "ArmL", "ArmR", "LegL", "LegR"}, {0, 1.84f, 0}, 0.1f},
        {"gang_member", {"Head"}, {0, 1.8f, 0}, 0.1f},
        {"soldier", {"Head"}, {0, 1.8f, 0}, 0.1f},
        {"civilian_1", {"Head"}, {0, 1.8f, 0}, 0.12f},
        {"checkpoint_arrow", {"Arrow"}, {0, 0, 0}, 0.0f},
        // The long guns: about a metre from stock to muzzle, the minigun's barrels a node.
        {"rifle", {}, {0, 0, 1.13f}, 0.1f},
        {"shotgun", {}, {0, 0, 1.16f}, 0.1f},
        {"machine_gun", {}, {0, 0, 1.21f}, 0.1f},
        {"minigun", {"Barrels"}, {0, 0, 0.96f}, 0.1f},
        {"rocket_launcher", {}, {0, 0, 1.16f}, 0.1f},
    };
    ModelLibrary library;
    library.setDirectory(kModels);
    for (const Case& c : cases) {
        // The name has no extension; the library finds the file in its folder.
        const ModelPtr m = library.get(c.name);
        ASSERT_NE(m, nullptr) << c.name;
        // A found node has an index from 0 up, so a negative number means that the model lacks it.
        for (const char* node : c.nodes) EXPECT_GE(m->findNode(node), 0) << c.name << " has no " << node;
        const Vector3 e = extent(*m);
        if (c.size.x > 0) {
            EXPECT_NEAR(e.x, c.size.x, c.tolerance) << c.name << " width";
        }
        if (c.size.y > 0) {
            EXPECT_NEAR(e.y, c.size.y, c.tolerance) << c.name << " height";
        }
        if (c.size.z > 0) {
            EXPECT_NEAR(e.z, c.size.z, c.tolerance) << c.name << " length";
        }
        // Boats float on their water line; guns are held at their grip; a ring hangs round its
        // middle.
        const std::string n = c.name;
        const bool gun =
            n == "rifle" || n == "shotgun" || n == "machine_gun" || n == "minigun" || n == "rocket_launcher";
        // These have their origin elsewhere than at their lowest point. For the rest, a caller can
        // place the model on the ground by its position alone, which is what the check below
        // protects.
        if (n != "speed_boat" && n != "checkpoint_ring" && !gun) {
            EXPECT_NEAR(m->boundsMin().y, 0.0f, 0.06f) << c.name << " stands on y = 0";
        }
    }
}

TEST(ModelLibrary, FacesOfTheGeneratedModelsPointOutwardsAfterTheMirror) {
    // The loader mirrors X and turns each triangle round; the face normals stored in the files
    // must still agree with the corners' order, or culling would show the insides.
    ModelLibrary library;
    library.setDirectory(kModels);
    for (const auto& e : std::filesystem::directory_iterator(kModels)) {
        // The name without its extension is what the library is asked for, so other files in the
        // folder are passed over.
        if (e.path().extension() != ".glb") continue;
        const ModelPtr m = library.get(e.path().stem().string());
        ASSERT_NE(m, nullptr) << e.path();
        int wrong = 0, total = 0;
        for (const ModelPart& part : m->parts()) {
            for (size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
                // Corners and normals are both in the part's own frame, so they can be compared
                // without carrying them through the nodes.
                const Vector3 a = part.vertices[i].position, b = part.vertices[i + 1].position,
                              c = part.vertices[i + 2].position;
                const Vector3 n = Vector3::cross(b - a, c - a);
                // A triangle with next to no area has no direction to compare, so it is neither
                // counted nor judged.
                if (n.magnitude() < 1e-8f) continue;
                ++total;
                // The first corner's normal stands for the face. A right angle counts as wrong
                // too, since it does not say which side is outside.
                if (Vector3::dot(n, part.vertices[i].normal) <= 0.0f) ++wrong;
            }
        }
        // Without this, a model whose triangles were all skipped would pass with nothing compared.
        EXPECT_GT(total, 0) << e.path();
        EXPECT_EQ(wrong, 0) << e.path();
    }
}

TEST(ModelLibrary, GltfsLeftIsTheEnginesMinusX) {
    testing_support::ScratchDir dir;
    // Its corners lie one unit along x, y and z. Only the first has an x other than 0, so the
    // mirror shows in the bounds as -1 to 0 instead of 0 to 1.
    write(dir.path() + "/tri.gltf", triangleGltf({1, 0, 0, 0, 1, 0, 0, 0, 1}));
    ModelLibrary library;
    library.setDirectory(dir.path());
    const ModelPtr m = library.get("tri");
    ASSERT_NE(m, nullptr);
    // One primitive gives one part. Checked before the part is taken by its index.
    ASSERT_EQ(m->parts().size(), 1u);
    const ModelPart& part = m->parts()[0];
    EXPECT_TRUE(part.paint);  // the material called "Paint" takes the renderer's colour
    EXPECT_FLOAT_EQ(m->boundsMin().x, -1.0f);
    EXPECT_FLOAT_EQ(m->boundsMax().x, 0.0f);
    // Without normals in the file, the face normal follows the (turned) corners.
    const Vector3 a = part.vertices[0].position, b = part.vertices[1].position, c = part.vertices[2].position;
    // In the file the corners' cross product is (1, 1, 1), which mirrored should be (-1, 1, 1).
    // Mirroring the corners alone would give (1, -1, -1), the opposite side; exchanging two of
    // them puts it right. A positive dot product means that the normal and the final order agree.
    EXPECT_GT(Vector3::dot(Vector3::cross(b - a, c - a), part.vertices[0].normal), 0.0f);
}

TEST(ModelLibrary, AMissingOrBrokenModelLogsItsPathOnceAndStaysMissing) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file at all
        std::string text;
        const char* reason;
    };
    // It names buffer view 1, while the file has view 0 alone. The leading comma joins it to the
    // accessor list.
    const std::string indexPastEnd = R"(,{"bufferView":1,"componentType":5125,"count":3,"type":"SCALAR"})";
    // The files break at different stages: "truncated" is JSON cut off after 120 characters,
    // "overrun" claims 300 corners, 3600 bytes, from a view of 36, and "empty" is well formed but
    // has nothing to draw.
    const Case cases[] = {
        {"absent", nullptr, "", "no such file"},
        {"garbage", "garbage.glb", "this is not a model", ""},
        {"truncated", "truncated.gltf", triangleGltf({1, 0, 0, 0, 1, 0, 0, 0, 1}).substr(0, 120), ""},
        {"overrun", "overrun.gltf", triangleGltf({1, 0, 0, 0, 1, 0, 0, 0, 1}, 300), "past the end"},
        {"empty", "empty.gltf", R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[]}],"scene":0})",
         "no triangles"},
        {"badindex", "badindex.gltf", "", "bufferView"},
    };
    testing_support::ScratchDir dir;
    for (const Case& c : cases) {
        // The "absent" case gets no file. The one for "badindex" is replaced below, before the
        // library looks at it.
        if (c.file != nullptr) write(dir.path() + "/" + c.file, c.text);
    }
    // An index accessor that names a buffer view the file lacks.
    write(dir.path() + "/badindex.gltf", triangleGltf({1, 0, 0, 0, 1, 0, 0, 0, 1}, 3, -1, indexPastEnd));
    // One library serves all the cases, so the failures it remembers must be kept apart by name.
    ModelLibrary library;
    library.setDirectory(dir.path());
    for (const Case& c : cases) {
        // A new capture for each case, so that the count of errors below belongs to this model.
        testing_support::LogCapture log;
        EXPECT_EQ(library.get(c.name), nullptr) << c.name;
        // The second request has to be answered from the remembered failure, without another line
        // in the log.
        EXPECT_EQ(library.get(c.name), nullptr) << c.name;
        EXPECT_TRUE(library.failed(c.name)) << c.name;
        ASSERT_EQ(log.errors().size(), 1u) << c.name;  // once, however often it is asked for
        const std::string line = log.errors().front();
        // The match ends at the dot, leaving the extension open: a model with no file at all has
        // none to name.
        EXPECT_NE(line.find(dir.path() + "/" + c.name + "."), std::string::npos) << line;
        EXPECT_NE(line.find("drawing its primitive"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
    // A remembered failure must not count as a loaded model.
    EXPECT_EQ(library.loadedCount(), 0);
}

TEST(ModelLibrary, ANameThatIsNotAPlainFileNameNeverReachesTheFileSystem) {
    testing_support::ScratchDir dir;
    std::filesystem::create_directories(dir.path() + "/models");
    // A sound model just outside the folder: if "../outside" were followed, get would return it
    // and the test would fail.
    write(dir.path() + "/outside.gltf", triangleGltf({1, 0, 0, 0, 1, 0, 0, 0, 1}));
    ModelLibrary library;
    library.setDirectory(dir.path() + "/models");
    for (const char* name : {"../outside", "/etc/passwd", "a b", ""}) {
        testing_support::LogCapture log;
        EXPECT_EQ(library.get(name), nullptr) << name;
        EXPECT_TRUE(log.contains("is not a plain file name")) << name;
    }
}

TEST(ModelLibrary, TheFolderIsTheContentsModelsUnlessSet) {
    World world;
    world.service<Application>().setContentDirectory("/somewhere/content");
    // Only the path is asked for, so neither folder needs to exist.
    EXPECT_EQ(world.service<ModelLibrary>().directory(), "/somewhere/content/models");
    world.service<ModelLibrary>().setDirectory("/elsewhere");
    EXPECT_EQ(world.service<ModelLibrary>().directory(), "/elsewhere");
}

TEST(ModelSpin, WheelsRollWithTheTravelAndRotorsTurnSteadily) {
    World world;
    auto& car = world.createObject("Car");
    auto& renderer = car.addComponent<MeshRenderer>();
    renderer.model = "police_car";
    auto& spin = car.addComponent<ModelSpin>();
    // The two spins show the two ways to turn. The wheel has a radius of 0.5 and no speed of its
    // own, so it follows the travel; the rotor has no radius and turns 90 degrees a second.
    spin.spins.push_back({"Wheel", {1, 0, 0}, 0.5f, 0.0f});
    spin.spins.push_back({"Rotor", {0, 1, 0}, 0.0f, 90.0f});
    // Run before the car moves, so that the spin has a starting position to measure travel from.
    world.tick(1.0f / 60.0f);
    car.transform().setPosition({0, 0, 1.0f});  // one metre forward
    world.tick(0.25f);
    // One metre over a radius of 0.5 is 2 radians, or 114.6 degrees. The length of the tick plays
    // no part.
    EXPECT_NEAR(spin.angle(0), 1.0f / 0.5f * 57.29578f, 0.05f);
    car.transform().setPosition({0, 0, 0.5f});  // half back
    world.tick(0.25f);
    // Rolling back takes the angle back: half a metre of net travel leaves 1 radian, 57.3 degrees.
    EXPECT_NEAR(spin.angle(0), 0.5f / 0.5f * 57.29578f, 0.05f);
    // The first tick counts as well: 90 * (1/60 + 0.25 + 0.25) is 46.5 degrees. Leaving it out
    // would give 45, outside the allowance.
    EXPECT_NEAR(spin.angle(1), 90.0f * (1.0f / 60.0f + 0.5f), 0.5f);
    // One rotation for each spin, in the order they were added.
    ASSERT_EQ(renderer.nodeRotations().size(), 2u);
    EXPECT_EQ(renderer.nodeRotations()[0].first, "Wheel");
}

}  // namespace
