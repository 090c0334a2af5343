#pragma once
// What the model loader does to a glTF file before the glTF parser sees it. The parser trusts
// the file: it decodes every image, reads any buffer URI relative to the file (".." included),
// allocates whatever the counts say and ignores required extensions. A model is outside input
// (an artist's or a player's replacement), so the file is read here first, within caps no real
// model meets, and only what the renderer draws is left in it:
// - only a regular file, of at most kMaxModelBytes, is read;
// - "extensionsRequired" may name only the extensions the loader reads (quantized attributes
//   and meshopt-compressed buffer views); others are refused by name;
// - images and textures are dropped (the renderer draws vertex colours and material factors);
// - the placeholder buffers of meshopt-compressed files are shrunk to one byte, since their
//   views are decoded from the compressed buffer instead;
// - each of the document's lists holds at most kMaxEntries entries.
// External buffers are then read through gltfFileAccess, which keeps them inside the model's
// own folder.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

struct PreparedGltf {
    std::string bytes;  // a GLB file or a glTF document, as `binary` says
    bool binary = false;
    std::string folder;  // where the file's external buffers must be
};

inline constexpr std::size_t kMaxModelBytes = 32u << 20;
inline constexpr std::size_t kMaxBufferBytes = 64u << 20;
inline constexpr std::size_t kMaxEntries = 20000;

/// The file at `path` made ready for the parser, or nothing with `error` saying what is wrong.
std::optional<PreparedGltf> prepareGltf(const std::string& path, std::string& error);

/// The same for a file already in memory (a .glb when `binary`), whose buffers are in `folder`.
std::optional<PreparedGltf> prepareGltfBytes(const std::string& bytes, bool binary, const std::string& folder,
                                             std::string& error);

/// Whether `file` (as a glTF names it, relative to `folder`) stays inside `folder`.
bool insideFolder(const std::string& folder, const std::string& file);

}  // namespace engine
