#pragma once
// Turns a glTF 2.0 file into a Model: the nodes with their rest poses, and each triangle
// primitive as a part with its material's colour, glow, transparency and paint flag. Every
// index, count and range is checked against the file before it is used; quantized attributes
// and meshopt-compressed buffer views are read.
//
// glTF is right-handed with +X on the model's left; the engine's +X is its right. The reader
// mirrors X (and turns the triangles round) so a model facing +Z in Blender faces +Z here too.
#include <string>

#include "platform/render/detail/gltf_preflight.hpp"
#include "platform/render/model.hpp"

namespace engine {

/// The model in a file made ready by prepareGltf (its name is the stem of `path`), or null
/// with `error` naming what is wrong.
ModelPtr readGltf(const PreparedGltf& file, const std::string& path, std::string& error);
/// prepareGltf and readGltf of the file at `path`.
ModelPtr readGltfFile(const std::string& path, std::string& error);

}  // namespace engine
