/*
 * Rewrites a glTF file into a reduced form for the parser, or refuses it with a reason in error.
 * prepareGltf reads the file and hands its bytes to prepareGltfBytes, which splits a GLB into its
 * chunks, measures the nesting of the JSON text, parses it, lets tidy edit the document and writes
 * it out again. The order matters: nesting is measured before the parse, and a GLB is joined again
 * only after its JSON has been edited, since the chunk lengths change. insideFolder stands apart
 * and serves the reading of external buffers.
 */
#include "platform/render/detail/gltf_preflight.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/storage/regular_file.hpp"

namespace engine {

namespace {

using nlohmann::json;

// Counts levels of brackets in the JSON text, not levels of the node tree.
constexpr int kMaxDepth = 64;
constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
constexpr std::uint32_t kBinChunk = 0x004E4942;

// A name belongs here only if gltf_reader.cpp handles it: the first by reading integer attributes,
// the second by decoding compressed views.
const char* const kReadExtensions[] = {"KHR_mesh_quantization", "EXT_meshopt_compression"};

// The caller must make sure four bytes exist at `at`. memcpy allows any alignment and takes the
// bytes in the machine's own order, which fits GLB's little-endian words on a little-endian
// machine.
std::uint32_t word(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

void putWord(std::string& out, std::uint32_t v) {
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}

// hasBin tells an empty binary chunk from none at all, so joinGlb can write back the same set.
struct GlbParts {
    std::string json;
    std::string bin;
    bool hasBin = false;
};

bool splitGlb(const std::string& bytes, GlbParts& parts, std::string& error) {
    // 20 bytes are the 12-byte file header and the 8-byte header of the first chunk, so the word
    // reads below stay inside the data.
    if (bytes.size() < 20 || word(bytes, 0) != kGlbMagic) {
        error = "not a binary glTF file";
        return false;
    }
    if (word(bytes, 4) != 2) {
        error = "binary glTF version " + std::to_string(word(bytes, 4)) + " (only 2 is read)";
        return false;
    }
    // The shorter of the declared and the real length counts: bytes after the declared end are
    // ignored, and a cut-off file fails the chunk check below.
    const std::size_t total = std::min<std::size_t>(word(bytes, 8), bytes.size());
    std::size_t at = 12;
    bool first = true;
    while (at + 8 <= total) {
        const std::size_t length = word(bytes, at);
        const std::uint32_t type = word(bytes, at + 4);
        // The loop condition guarantees total - at is at least 8, so this subtraction cannot wrap.
        if (length > total - at - 8) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const std::string body = bytes.substr(at + 8, length);
        if (first && type != kJsonChunk) {
            error = "the first chunk is not the JSON chunk";
            return false;
        }
        if (first) {
            parts.json = body;
        } else if (type == kBinChunk && !parts.hasBin) {
            parts.bin = body;
            parts.hasBin = true;
        }
        // Later chunks of other types, and any second binary chunk, are stepped over without an
        // error and do not reach the output.
        first = false;
        at += 8 + length;
    }
    if (first) {
        error = "no JSON chunk";
        return false;
    }
    return true;
}

std::string joinGlb(const std::string& jsonText, const GlbParts& parts) {
    // GLB chunks are multiples of four bytes long: JSON is filled up with spaces, which leave its
    // meaning alone, and binary data with zeros. A text of 13 bytes becomes 16.
    std::string text = jsonText;
    while (text.size() % 4 != 0) text += ' ';
    std::string bin = parts.bin;
    while (bin.size() % 4 != 0) bin += '\0';
    std::string out;
    putWord(out, kGlbMagic);
    putWord(out, 2);
    // The header's total covers everything: a text of 16 bytes and a binary chunk of 8 give 12 + 8
    // + 16 + 8 + 8 = 52.
    const std::size_t total = 12 + 8 + text.size() + (parts.hasBin ? 8 + bin.size() : 0);
    putWord(out, static_cast<std::uint32_t>(total));
    putWord(out, static_cast<std::uint32_t>(text.size()));
    putWord(out, kJsonChunk);
    out += text;
    if (parts.hasBin) {
        putWord(out, static_cast<std::uint32_t>(bin.size()));
        putWord(out, kBinChunk);
        out += bin;
    }
    return out;
}

// How deep the text's arrays and objects nest (brackets inside strings do not count).
int nestingOf(const std::string& text) {
    // For example, {"a":[1]} gives 2. Closing brackets are not matched against opening ones;
    // malformed text is left for the JSON parser to refuse.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Refuses what the loader cannot read or what no model needs; drops what it will not draw.
bool tidy(json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "its JSON is not an object";
        return false;
    }
    if (const auto it = doc.find("extensionsRequired"); it != doc.end()) {
        if (!it->is_array()) {
            error = "extensionsRequired is not a list";
            return false;
        }
        // Gathers every unread name before failing, so that one message lists them all. An entry
        // that is not a string is shown as its JSON text and refused too.
        std::string unread;
        for (const json& e : *it) {
            const std::string name = e.is_string() ? e.get<std::string>() : e.dump();
            const bool known = std::any_of(std::begin(kReadExtensions), std::end(kReadExtensions),
                                           [&](const char* k) { return name == k; });
            if (!known) unread += (unread.empty() ? "" : ", ") + name;
        }
        if (!unread.empty()) {
            error = "it requires extensions the game does not read: " + unread;
            return false;
        }
    }
    // Looks only at the lists directly under the document root, and before images and textures are
    // dropped, so those count as well.
    for (auto& [key, value] : doc.items()) {
        if (value.is_array() && value.size() > kMaxEntries) {
            error = "it holds " + std::to_string(value.size()) + " " + key + " (at most " +
                    std::to_string(kMaxEntries) + ")";
            return false;
        }
    }
    // Materials may still refer to the dropped textures; the reader takes only names, factors and
    // the alpha mode from them.
    doc.erase("images");
    doc.erase("textures");
    if (const auto buffers = doc.find("buffers"); buffers != doc.end() && buffers->is_array()) {
        for (json& b : *buffers) {
            if (!b.is_object()) continue;
            const json* ext = nullptr;
            if (const auto e = b.find("extensions"); e != b.end() && e->is_object()) {
                if (const auto m = e->find("EXT_meshopt_compression"); m != e->end()) ext = &*m;
            }
            if (ext != nullptr && ext->is_object() && ext->value("fallback", false)) {
                // The length and the data URI have to agree, so change them together.
                b["byteLength"] = 1;
                b["uri"] = "data:application/octet-stream;base64,AA==";
            }
        }
    }
    return true;
}

}  // namespace

bool insideFolder(const std::string& folder, const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::path(folder), ec);
    if (ec) return false;
    const fs::path full =
        fs::weakly_canonical(fs::path(file).is_absolute() ? fs::path(file) : base / file, ec);
    if (ec) return false;
    // Compares whole path components, so /a/model2 does not count as inside /a/model. The folder
    // itself is not inside either, as at least one component must follow.
    auto b = base.begin(), f = full.begin();
    for (; b != base.end(); ++b, ++f) {
        if (f == full.end() || *b != *f) return false;
    }
    return f != full.end();
}

std::optional<PreparedGltf> prepareGltf(const std::string& path, std::string& error) {
    std::string readError;
    std::optional<std::string> bytes = readRegularFile(path, kMaxModelBytes, readError);
    if (!bytes) {
        error = readError;
        return std::nullopt;
    }
    // Only the exact ending .glb selects the binary form; any other name is read as JSON text. The
    // size test keeps the subtraction from wrapping on short names.
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    // A bare file name has an empty parent path, which becomes "." below.
    std::string folder = std::filesystem::path(path).parent_path().string();
    return prepareGltfBytes(*bytes, binary, folder.empty() ? "." : folder, error);
}

std::optional<PreparedGltf> prepareGltfBytes(const std::string& bytesIn, bool binary,
                                             const std::string& folder, std::string& error) {
    const std::string* bytes = &bytesIn;
    PreparedGltf out;
    out.binary = binary;
    out.folder = folder;
    GlbParts parts;
    const std::string* text = &*bytes;
    if (out.binary) {
        if (!splitGlb(*bytes, parts, error)) return std::nullopt;
        text = &parts.json;
    }
    // No model nests deeper than a few levels; a deep one would only exhaust the stack of
    // whatever walks it next. Measured on the text, before any parsing.
    if (nestingOf(*text) > kMaxDepth) {
        error = "it nests deeper than " + std::to_string(kMaxDepth);
        return std::nullopt;
    }
    json doc;
    try {
        doc = json::parse(*text);
    } catch (const json::exception& e) {
        // Parse errors and numbers out of range alike.
        error = std::string("its JSON cannot be read (") + e.what() + ")";
        return std::nullopt;
    }
    if (!tidy(doc, error)) return std::nullopt;
    const std::string tidied = doc.dump();
    out.bytes = out.binary ? joinGlb(tidied, parts) : tidied;
    return out;
}

}  // namespace engine
