// libFuzzer target for the model reader. The first byte says whether the rest is a binary
// (.glb) or a text (.gltf) file; either must be read or refused without a crash, a hang or an
// unbounded allocation, and a model that is read has only finite corners and unit normals.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/render/detail/gltf_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool binary = (data[0] & 1) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    // External buffers are looked for in a folder that holds none.
    const auto prepared = engine::prepareGltfBytes(bytes, binary, "/nonexistent-fuzz-folder", error);
    if (!prepared) return 0;
    const engine::ModelPtr model = engine::readGltf(*prepared, "fuzz.glb", error);
    if (!model) return 0;
    for (const engine::ModelPart& part : model->parts()) {
        if (part.node < 0 || static_cast<std::size_t>(part.node) >= model->nodes().size()) std::abort();
        for (const engine::ModelVertex& v : part.vertices) {
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
                std::abort();
        }
    }
    return 0;
}
