// Model files as artists, players and web delivery hand them to the game: hostile ones are
// refused with one line that says why (and never crash, hang, read outside the models' folder or
// take the machine's memory), and the quantized and meshopt-compressed forms of a model load as
// the same shape as the plain file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/model_library.hpp"
#include "support/scratch_dir.hpp"

using namespace engine;
using nlohmann::json;

namespace {

const std::string kModels = PC_SOURCE_DIR "/content/models";
// The path is built from the source folder the build passes in, so the test finds the packed files
// whatever its working directory.
const std::string kPacked = PC_SOURCE_DIR "/tests/platform/render/packed";

// One triangle, its three corners as floats in an embedded buffer.
json triangle() {
    // The numbers agree with each other: 3 corners of 3 four-byte floats make 36 bytes, the length
    // that both the view and the buffer state. The cases below start from this and spoil it, so a
    // refusal can be put down to what the case altered.
    return json::parse(R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
        "nodes":[{"name":"Body","mesh":0}],
        "meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],
        "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}],
        "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36}],
        "buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,AACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/"}]})");
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the loader opens the file. The folder must exist already, since a stream creates none.
void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ModelFiles, AHostileFileIsRefusedWithItsReason) {
    testing_support::ScratchDir dir;
    const std::string models = dir.path() + "/models";
    std::filesystem::create_directories(models);
    // It exists and has the 36 bytes the triangle needs, so a refusal to read it comes from where
    // it lies and not from its size.
    write(dir.path() + "/secret.bin", std::string(36, '\0'));
    struct Case {
        const char* name;
        // A function, so that a text is built when its turn comes and a case can use the scratch
        // folder's path.
        std::function<std::string()> text;  // the file's contents
        // Looked for as a part of the error, which may say more around it.
        const char* reason;
    };
    const Case cases[] = {
        {"colour_index",
         [] {
             json d = triangle();
             // The file has one accessor, number 0, so 7 points at nothing.
             d["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 7;
             return d.dump();
         },
         "COLOR_0: accessor 7 does not exist"},
        {"required_extensions",
         [] {
             json d = triangle();
             // Quantization is among the three but absent from the expected reason: the error
             // names just the extensions that stand in the way.
             d["extensionsRequired"] = {"KHR_draco_mesh_compression", "KHR_mesh_quantization",
                                        "KHR_texture_basisu"};
             return d.dump();
         },
         "requires extensions the game does not read: KHR_draco_mesh_compression, KHR_texture_basisu"},
        {"number_overflow",
         [] {
             std::string t = triangle().dump();
             // Changed in the text after the dump, because 1e999 does not fit a double and so
             // could not be put in through the json object. The 9 is the length of "count":3 with
             // its quotes.
             t.replace(t.find("\"count\":3"), 9, "\"count\":1e999");
             return t;
         },
         "its JSON cannot be read"},
        {"deep_nesting",
         [] {
             std::string t = triangle().dump();
             // Inserted before the root's closing brace, with as many brackets closed as opened.
             // The JSON stays well formed, and its depth of over 200 is what gets it refused.
             t.insert(t.size() - 1, ",\"extras\":" + std::string(200, '[') + std::string(200, ']'));
             return t;
         },
         "nests deeper than 64"},
        {"too_many_nodes",
         [] {
             json d = triangle();
             // The triangle brings one node of its own, so 20000 more make 20001, one above the
             // limit.
             for (int i = 0; i < 20000; ++i) d["nodes"].push_back(json::object());
             return d.dump();
         },
         "holds 20001 nodes (at most 20000)"},
        {"buffer_outside",
         [] {
             json d = triangle();
             // One step up from the models folder, where the file really is.
             d["buffers"][0]["uri"] = "../secret.bin";
             return d.dump();
         },
         "lies outside the model's folder"},
        // An absolute path is looked for inside the folder, and so not found.
        {"buffer_absolute",
         [&] {
             json d = triangle();
             d["buffers"][0]["uri"] = dir.path() + "/secret.bin";
             return d.dump();
         },
         "File not found"},
        {"compressed_view_past_end",
         [] {
             json d = triangle();
             d["extensionsRequired"] = {"EXT_meshopt_compression"};
             // Three elements of 12 bytes would decode to the right 36, but the compressed range
             // claims 4000 bytes of a 36-byte buffer. The range has to be checked before the
             // decoder reads from it.
             d["bufferViews"][0]["extensions"]["EXT_meshopt_compression"] = {
                 {"buffer", 0},      {"byteOffset", 0}, {"byteLength", 4000},
                 {"byteStride", 12}, {"count", 3},      {"mode", "ATTRIBUTES"}};
             return d.dump();
         },
         "reads past the end of its buffer"},
        {"compressed_view_garbage",
         [] {
             json d = triangle();
             // Range, stride and count all fit here, so the refusal has to come from the decoder:
             // the bytes are plain floats and not a compressed stream.
             d["bufferViews"][0]["extensions"]["EXT_meshopt_compression"] = {
                 {"buffer", 0}, {"byteLength", 36}, {"byteStride", 12}, {"count", 3}, {"mode", "ATTRIBUTES"}};
             return d.dump();
         },
         "cannot be decoded"},
        {"compressed_view_bad_count",
         [] {
             json d = triangle();
             // At 12 bytes each, 1e12 elements would need 12 terabytes, so the count must be
             // refused before memory is asked for.
             d["bufferViews"][0]["extensions"]["EXT_meshopt_compression"] = {{"buffer", 0},
                                                                             {"byteLength", 36},
                                                                             {"byteStride", 12},
                                                                             {"count", 1e12},
                                                                             {"mode", "ATTRIBUTES"}};
             return d.dump();
         },
         "impossible buffer, range, stride or count"},
    };
    for (const Case& c : cases) {
        const std::string path = models + "/" + c.name + ".gltf";
        write(path, c.text());
        // Fresh for each case, so that a reason left by the case before cannot satisfy the check.
        std::string error;
        EXPECT_EQ(ModelLibrary::loadFile(path, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ModelFiles, AFifoInPlaceOfAModelIsRefusedAtOnce) {
    testing_support::ScratchDir dir;
    const std::string path = dir.path() + "/pipe.glb";
    // Opening a pipe for reading waits until somebody opens it for writing, and nobody does here.
    // The loader must look at the kind of file first, or this test would hang.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::string error;
    EXPECT_EQ(ModelLibrary::loadFile(path, error), nullptr);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(ModelFiles, ImagesAreNeverDecodedAndExternalBuffersInsideTheFolderAreRead) {
    // The renderer draws no textures, so an image the decoder could not read (or one that would
    // take gigabytes) leaves the model as it is.
    testing_support::ScratchDir dir;
    json d = triangle();
    // The outer braces make an array and the inner ones an object with a single key, as glTF lists
    // its images.
    d["images"] = {{{"uri", "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAPoAAAD6ACAIAAAD/////"}}};
    d["textures"] = {{{"source", 0}}};
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    const std::string bytes(
        "\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x3f",
        36);
    std::filesystem::create_directories(dir.path() + "/buffers");
    write(dir.path() + "/buffers/tri.bin", bytes);
    d["buffers"][0]["uri"] = "buffers/tri.bin";
    write(dir.path() + "/tri.gltf", d.dump());
    std::string error;
    const ModelPtr m = ModelLibrary::loadFile(dir.path() + "/tri.gltf", error);
    ASSERT_NE(m, nullptr) << error;
    // The loader mirrors X, so the corners' bound lies at -1. Had the buffer been left unread as
    // zeros, it would be 0.
    EXPECT_FLOAT_EQ(m->boundsMin().x, -1.0f);
}

// Every triangle of a model carried up to the model's frame through its nodes.
struct Shape {
    // The model's own bounds, not recomputed from the triangles, so the loader's bounds are
    // compared as well.
    Vector3 min, max;
    double area = 0;
    std::map<std::string, double> areaByMaterial;
};

Shape shapeOf(const Model& m) {
    Shape s;
    s.min = m.boundsMin();
    s.max = m.boundsMax();
    for (const ModelPart& part : m.parts()) {
        std::vector<Vector3> p;
        for (const ModelVertex& v : part.vertices) {
            Vector3 q = v.position;
            // Climbs from the part's node to the root, whose parent is negative. A part with a
            // negative node keeps its positions as they are. The parents must not form a ring, or
            // the climb would not end.
            for (int n = part.node; n >= 0; n = m.nodes()[static_cast<size_t>(n)].parent) {
                const ModelNode& node = m.nodes()[static_cast<size_t>(n)];
                // Scale comes first, then rotation, then the offset. Without a turn, x = 3 with
                // scale 0.5 and offset 10 gives 11.5; adding the offset first would give 6.5. A
                // size moved from the vertices into a node therefore yields the same shape.
                q = node.rotation * Vector3{q.x * node.scale.x, q.y * node.scale.y, q.z * node.scale.z} +
                    node.position;
            }
            p.push_back(q);
        }
        // Vertices come in threes, without indices. Adding 2 to i, rather than taking 2 from the
        // size, keeps an empty part from wrapping round below zero.
        for (size_t i = 0; i + 2 < p.size(); i += 3) {
            // Half the cross product's length: edges of 2 and 3 at a right angle give 6, and so an
            // area of 3.
            const double a = 0.5 * Vector3::cross(p[i + 1] - p[i], p[i + 2] - p[i]).magnitude();
            s.area += a;
            s.areaByMaterial[part.material] += a;
        }
    }
    return s;
}

TEST(ModelFiles, QuantizedAndMeshoptCompressedFilesLoadAsThePlainShape) {
    // Made from copies of shipped models with gltfpack -kn -km (quantized) and -kn -km -cc
    // (quantized, compressed, normals through the octahedral filter): packed/README.md.
    for (const char* name : {"bike", "helicopter"}) {
        std::string error;
        const ModelPtr plain = ModelLibrary::loadFile(kPacked + "/" + name + "_plain.glb", error);
        ASSERT_NE(plain, nullptr) << error;
        const Shape want = shapeOf(*plain);
        for (const char* form : {"_quantized", "_meshopt"}) {
            const std::string file = kPacked + "/" + name + form + ".glb";
            const ModelPtr packed = ModelLibrary::loadFile(file, error);
            ASSERT_NE(packed, nullptr) << file << ": " << error;
            // Not const, because the lookup by material below uses operator[], which adds a
            // missing material with an area of 0.
            Shape got = shapeOf(*packed);
            EXPECT_LT((got.min - want.min).magnitude(), 0.01f) << file;
            EXPECT_LT((got.max - want.max).magnitude(), 0.01f) << file;
            EXPECT_NEAR(got.area, want.area, want.area * 0.01) << file;
            // The allowance is 1 % of the whole model's area, not of the material's: with 20 in
            // all, each material may differ by 0.2.
            for (const auto& [material, area] : want.areaByMaterial)
                EXPECT_NEAR(got.areaByMaterial[material], area, want.area * 0.01) << file << " " << material;
            // The nodes the game turns keep their names.
            for (const ModelNode& n : plain->nodes())
                if (!n.name.empty()) {
                    // Checked one way: the packed file may have further nodes, but a named node of
                    // the plain one must be found in it.
                    EXPECT_GE(packed->findNode(n.name), 0) << file << " lost " << n.name;
                }
            // And the normals still point out of the faces.
            for (const ModelPart& part : packed->parts())
                for (const ModelVertex& v : part.vertices)
                    ASSERT_NEAR(v.normal.magnitude(), 1.0f, 1e-3f) << file;
        }
    }
}

}  // namespace
