/*
 * Builds a Model from a prepared glTF file. readGltf lets tinygltf parse the bytes, with file
 * access going through gltfFileAccess, then has Reader walk the chosen scene depth first: node
 * records each node and passes its mesh to primitive, which fetches vertex data through floats
 * and, for compressed views, decompressed. A step that fails writes the shared error string and
 * returns false or null, which ends the whole walk, and the partly filled model is dropped.
 */
#include "platform/render/detail/gltf_reader.hpp"

#include <meshoptimizer.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/storage/regular_file.hpp"

namespace engine {

namespace {

constexpr int kTriangles = 4;  // glTF primitive mode
// Limits the elements of one accessor, whether they are vertices or indices. A compressed view may
// hold three times as many.
constexpr size_t kMaxVertices = 1u << 20;

// glTF colours are linear; the renderer works with the palette's sRGB values.
float toSrgb(float c) {
    // The clamp keeps negative input away from pow and cuts anything brighter than 1. Linear 0.5
    // becomes about 0.735, while 0.002 falls on the straight part and becomes about 0.026.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// A number of a glTF extension object, or `fallback` when it is absent; false when it is there
// but not a whole number in [0, max].
bool extensionSize(const tinygltf::Value& ext, const char* key, size_t max, size_t& out, size_t fallback) {
    if (!ext.Has(key)) {
        out = fallback;
        return true;
    }
    const tinygltf::Value& v = ext.Get(key);
    if (!v.IsNumber()) return false;
    const double d = v.GetNumberAsDouble();
    // The range test is written as a negation so that NaN fails it as well, and the floor test
    // refuses fractions such as 2.5. Checking before the cast matters, since converting an
    // out-of-range double to an integer is undefined.
    if (!(d >= 0.0 && d <= static_cast<double>(max)) || d != std::floor(d)) return false;
    out = static_cast<size_t>(d);
    return true;
}

// A value of the wrong type counts as absent. For decompressed that means a numeric mode ends up
// as an empty text and is refused, while a numeric filter is taken as NONE.
std::string extensionText(const tinygltf::Value& ext, const char* key, const char* fallback) {
    if (!ext.Has(key) || !ext.Get(key).IsString()) return fallback;
    return ext.Get(key).Get<std::string>();
}

// Serves one parsed document: it holds references to the document and the error string, so both
// must outlive it, and its cache is keyed by that document's view indices.
struct Reader {
    const tinygltf::Model& gltf;
    std::string& error;
    std::map<int, std::vector<unsigned char>> decoded{};  // meshopt-compressed views, by index

    // Returns false so that callers can report and leave in one statement. Functions that return a
    // pointer call it and then return null themselves.
    bool fail(const std::string& where, const std::string& why) {
        error = where + ": " + why;
        return false;
    }

    // The bytes of a view compressed with EXT_meshopt_compression, decoded once.
    const std::vector<unsigned char>* decompressed(int index, const tinygltf::Value& ext,
                                                   const std::string& at) {
        // Several accessors often share one view. The map keeps its entries in place, so pointers
        // handed out earlier stay valid when more views are added. Only successful decodes are
        // stored.
        if (auto it = decoded.find(index); it != decoded.end()) return &it->second;
        const std::string where = at + ": compressed buffer view " + std::to_string(index);
        // A required key that is absent receives a fallback just past its limit, so the test that
        // follows refuses it: a missing count becomes kMaxVertices * 3 + 1. byteOffset is optional
        // and falls back to 0, and a missing byteStride becomes 0, which the stride check further
        // down refuses for every mode.
        size_t buffer = 0, offset = 0, length = 0, stride = 0, count = 0;
        if (!ext.IsObject() ||
            !extensionSize(ext, "buffer", gltf.buffers.size() - 1, buffer, gltf.buffers.size()) ||
            buffer >= gltf.buffers.size() || !extensionSize(ext, "byteOffset", kMaxBufferBytes, offset, 0) ||
            !extensionSize(ext, "byteLength", kMaxBufferBytes, length, kMaxBufferBytes + 1) ||
            length > kMaxBufferBytes || !extensionSize(ext, "byteStride", 256, stride, 0) ||
            !extensionSize(ext, "count", kMaxVertices * 3, count, kMaxVertices * 3 + 1) ||
            count > kMaxVertices * 3) {
            fail(where, "has a missing or impossible buffer, range, stride or count");
            return nullptr;
        }
        const std::vector<unsigned char>& source = gltf.buffers[buffer].data;
        // The offset is tested first so that the subtraction cannot wrap. With 100 bytes, offset
        // 90 and length 20, only 10 remain and the view is refused.
        if (offset > source.size() || length > source.size() - offset) {
            fail(where, "reads past the end of its buffer");
            return nullptr;
        }
        const std::string mode = extensionText(ext, "mode", "");
        const std::string filter = extensionText(ext, "filter", "NONE");
        const bool attributes = mode == "ATTRIBUTES";
        // These are preconditions of the meshoptimizer decoders: vertex data needs a stride that
        // is a multiple of four and at most 256, the upper limit having been checked above, and
        // indices are two or four bytes wide.
        if (attributes ? (stride == 0 || stride % 4 != 0) : (stride != 2 && stride != 4)) {
            fail(where, "has a stride of " + std::to_string(stride) + " for " + mode);
            return nullptr;
        }
        std::vector<unsigned char> out(count * stride);
        const unsigned char* src = source.data() + offset;
        int rc = -1;
        if (attributes) {
            rc = meshopt_decodeVertexBuffer(out.data(), count, stride, src, length);
        } else if (mode == "TRIANGLES" && count % 3 == 0) {
            rc = meshopt_decodeIndexBuffer(out.data(), count, stride, src, length);
        } else if (mode == "INDICES") {
            rc = meshopt_decodeIndexSequence(out.data(), count, stride, src, length);
        } else {
            fail(where, "has the unknown mode '" + mode + "'");
            return nullptr;
        }
        if (rc != 0) {
            fail(where, "cannot be decoded");
            return nullptr;
        }
        // Filters run in place on the decoded bytes, so they must come after a successful decode
        // and run once; the cache holds the filtered result. Each accepts only certain strides, 4
        // or 8 for octahedral data and 8 for quaternions, and applies to attributes alone. Any
        // other pairing is an error, since skipping the filter would pass encoded numbers on as
        // real values.
        if (filter == "OCTAHEDRAL" && attributes && (stride == 4 || stride == 8)) {
            meshopt_decodeFilterOct(out.data(), count, stride);
        } else if (filter == "QUATERNION" && attributes && stride == 8) {
            meshopt_decodeFilterQuat(out.data(), count, stride);
        } else if (filter == "EXPONENTIAL" && attributes) {
            meshopt_decodeFilterExp(out.data(), count, stride);
        } else if (filter != "NONE") {
            fail(where, "has the filter '" + filter + "' for a stride of " + std::to_string(stride));
            return nullptr;
        }
        return &decoded.emplace(index, std::move(out)).first->second;
    }

    // Reads `count` elements of `components` floats from an accessor (normalised integers scaled
    // to 0..1), checking every byte against its buffer.
    bool floats(int index, int components, std::vector<float>& out, const std::string& where) {
        // The sign is tested before the cast, because -1 turned into size_t would be a huge index.
        if (index < 0 || static_cast<size_t>(index) >= gltf.accessors.size())
            return fail(where, "accessor " + std::to_string(index) + " does not exist");
        const tinygltf::Accessor& a = gltf.accessors[static_cast<size_t>(index)];
        const std::string at = where + ": accessor " + std::to_string(index);
        const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        // An accessor may have more components than were asked for, in which case the leading ones
        // are taken. The upper limit keeps out the larger matrix types, and an unknown type
        // reports a negative number and fails the first test.
        if (have < components || have > 4) return fail(at, "has " + std::to_string(have) + " components");
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= gltf.bufferViews.size())
            return fail(at, "has no buffer view (sparse accessors are not read)");
        const tinygltf::BufferView& view = gltf.bufferViews[static_cast<size_t>(a.bufferView)];
        const std::vector<unsigned char>* bytes = nullptr;
        size_t start = 0, end = 0;
        if (const auto ext = view.extensions.find("EXT_meshopt_compression"); ext != view.extensions.end()) {
            // The view's own buffer is only a placeholder: its bytes come out of the compressed one.
            bytes = decompressed(a.bufferView, ext->second, at);
            if (bytes == nullptr) return false;
            // Decoded bytes begin at the view's own start, so the view's byteOffset is left out
            // here, unlike in the plain case.
            start = a.byteOffset;
            end = bytes->size();
        } else {
            if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf.buffers.size())
                return fail(at, "names a buffer that does not exist");
            bytes = &gltf.buffers[static_cast<size_t>(view.buffer)].data;
            start = view.byteOffset + a.byteOffset;
            // The readable range ends at the view's end or the buffer's real end, whichever comes
            // first.
            end = std::min(bytes->size(), view.byteOffset + view.byteLength);
        }
        const std::vector<unsigned char>& data = *bytes;
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        if (size <= 0) return fail(at, "has an unknown component type");
        // Uses the accessor's own component count, not the number asked for, so tightly packed
        // elements are stepped over in full: reading three floats from a four-float accessor still
        // advances 16 bytes.
        const size_t element = static_cast<size_t>(size) * static_cast<size_t>(have);
        const size_t stride = view.byteStride != 0 ? view.byteStride : element;
        // The limits on count and stride come before the range check so that its product stays
        // small: 256 * 1048576 is 268435456, which cannot overflow.
        if (a.count > kMaxVertices) return fail(at, "holds more than a model may");
        if (stride > 256) return fail(at, "has a stride of " + std::to_string(stride));
        // The last element needs only its own size, not a full stride. Three elements of 12 bytes
        // at a stride of 16 need 16 * 2 + 12 = 44 bytes. An empty accessor skips the test, because
        // count - 1 would wrap.
        if (a.count > 0 && (start > end || stride * (a.count - 1) + element > end - start))
            return fail(at, "reads past the end of its buffer");
        out.resize(a.count * static_cast<size_t>(components));
        for (size_t i = 0; i < a.count; ++i) {
            const unsigned char* p = data.data() + start + stride * i;
            for (int c = 0; c < components; ++c) {
                float v = 0.0f;
                switch (a.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_FLOAT:
                        // memcpy is used because a vertex may start at any byte offset, where
                        // reading through a float pointer could be misaligned.
                        std::memcpy(&v, p + c * 4, 4);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                        v = static_cast<float>(p[c]) / (a.normalized ? 255.0f : 1.0f);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_BYTE: {
                        // Quantized files store normals and positions as signed integers.
                        std::int8_t b = 0;
                        std::memcpy(&b, p + c, 1);
                        // Signed types have one more negative step than positive ones: -128 / 127
                        // is about -1.008, so the result is held at -1. Without normalisation the
                        // integer is passed on as it is, and a scale on the node can bring it to
                        // size.
                        v = a.normalized ? std::max(static_cast<float>(b) / 127.0f, -1.0f)
                                         : static_cast<float>(b);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_SHORT: {
                        std::int16_t s = 0;
                        std::memcpy(&s, p + c * 2, 2);
                        v = a.normalized ? std::max(static_cast<float>(s) / 32767.0f, -1.0f)
                                         : static_cast<float>(s);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        std::uint16_t s = 0;
                        std::memcpy(&s, p + c * 2, 2);
                        v = static_cast<float>(s) / (a.normalized ? 65535.0f : 1.0f);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                        std::uint32_t s = 0;
                        std::memcpy(&s, p + c * 4, 4);
                        // The normalized flag plays no part for this type; primitive reads 32-bit
                        // indices this way.
                        v = static_cast<float>(s);
                        break;
                    }
                    default:
                        return fail(at, "has a component type the loader does not read");
                }
                // Only float data can fail here. Stopping NaN and infinity at this point keeps
                // them out of positions, normals, colours and indices alike.
                if (!std::isfinite(v)) return fail(at, "holds a value that is not a number");
                out[i * static_cast<size_t>(components) + static_cast<size_t>(c)] = v;
            }
        }
        return true;
    }

    // Unpacks one primitive into a part that belongs to `node`, an index into the model's own node
    // list and not the file's. Attributes are read first, then indices, then the material, and
    // last the corners are written out. A primitive that is skipped counts as success, so the rest
    // of the mesh is still read.
    bool primitive(const tinygltf::Primitive& prim, int node, Model& model, const std::string& where) {
        if (prim.mode != -1 && prim.mode != kTriangles) return true;  // points and lines are not drawn
        const auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) return fail(where, "has no POSITION");
        std::vector<float> p, n, c;
        if (!floats(pos->second, 3, p, where + " POSITION")) return false;
        // Every other attribute must have exactly this many entries, since the corner loop uses
        // the same index for all of them without further checks.
        const size_t count = p.size() / 3;
        if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
            if (!floats(it->second, 3, n, where + " NORMAL")) return false;
            if (n.size() / 3 != count) return fail(where, "NORMAL and POSITION differ in count");
        }
        int colourComponents = 0;
        if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end()) {
            if (it->second < 0 || static_cast<size_t>(it->second) >= gltf.accessors.size())
                return fail(where + " COLOR_0", "accessor " + std::to_string(it->second) + " does not exist");
            const auto& a = gltf.accessors[static_cast<size_t>(it->second)];
            // The type has to be looked at before floats is called, because it decides how many
            // components to ask for. Anything other than four is read as three, and floats refuses
            // accessors with fewer.
            colourComponents = a.type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
            if (!floats(it->second, colourComponents, c, where + " COLOR_0")) return false;
            if (c.size() / static_cast<size_t>(colourComponents) != count)
                return fail(where, "COLOR_0 and POSITION differ in count");
        }
        std::vector<size_t> index;
        if (prim.indices >= 0) {
            // Indices are unsigned integers (read through floats, exact below 2^24, past any
            // vertex count a model may have).
            const auto type = static_cast<size_t>(prim.indices) < gltf.accessors.size()
                                  ? gltf.accessors[static_cast<size_t>(prim.indices)].componentType
                                  : -1;
            // A type of -1 means the accessor does not exist; it is let through so that floats
            // reports it with the proper message.
            if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT && type != -1)
                return fail(where + " indices", "are not unsigned integers");
            std::vector<float> raw;
            if (!floats(prim.indices, 1, raw, where + " indices")) return false;
            for (const float f : raw) {
                if (!(f >= 0.0f)) return fail(where, "an index is negative");
                const auto i = static_cast<size_t>(f);
                // Keeps the lookups in the corner loop inside the position, normal and colour
                // arrays.
                if (i >= count) return fail(where, "an index points past the vertices");
                index.push_back(i);
            }
        } else {
            // Without indices the vertices are used in file order, three to a triangle.
            for (size_t i = 0; i < count; ++i) index.push_back(i);
        }
        ModelPart part;
        part.node = node;
        // White leaves vertex colours unchanged when multiplied, so it stands for a primitive
        // without a usable material.
        Color base = Color::white();
        if (prim.material >= 0 && static_cast<size_t>(prim.material) < gltf.materials.size()) {
            const tinygltf::Material& m = gltf.materials[static_cast<size_t>(prim.material)];
            part.material = m.name;
            const auto& f = m.pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) {
                // Only the three colour channels are converted to sRGB; alpha is a plain fraction
                // and is merely clamped.
                base = {toSrgb(static_cast<float>(f[0])), toSrgb(static_cast<float>(f[1])),
                        toSrgb(static_cast<float>(f[2])), static_cast<float>(std::clamp(f[3], 0.0, 1.0))};
            }
            // The channels are summed, so a faint glow in all three is enough: 0.02 each gives
            // 0.06, over the threshold. The glow is a yes or no, and its colour is not kept.
            part.glow = m.emissiveFactor.size() == 3 &&
                        m.emissiveFactor[0] + m.emissiveFactor[1] + m.emissiveFactor[2] > 0.05;
            // Every other alpha mode, MASK included, is treated as opaque.
            part.transparent = m.alphaMode == "BLEND";
            // Matches "Paint" and names such as "Paint.001", but not "Painted".
            part.paint = m.name == "Paint" || m.name.rfind("Paint.", 0) == 0;
        }
        if (part.paint) {
            // The renderer's colour replaces the part's own, which is kept for a renderer that
            // has none of its own (plain white): the corners carry only their vertex colours.
            part.paintBase = base;
            base = Color::white();
        }
        // Leftover indices that do not fill a triangle are ignored: 8 indices give two triangles.
        // Writing the bound as t + 2 also handles lists shorter than three without wrapping.
        for (size_t t = 0; t + 2 < index.size(); t += 3) {
            // Mirroring X turns the triangle over, so its corners go the other way round.
            const size_t corner[3] = {index[t], index[t + 2], index[t + 1]};
            // Corners are copied out for each triangle, not shared, so a vertex used by several
            // triangles appears several times in the part. That is also what allows each face its
            // own normal below.
            ModelVertex v[3];
            for (int k = 0; k < 3; ++k) {
                const size_t i = corner[k];
                v[k].position = {-p[i * 3], p[i * 3 + 1], p[i * 3 + 2]};
                // Quantized normals come back a little off unit length.
                if (!n.empty()) v[k].normal = Vector3{-n[i * 3], n[i * 3 + 1], n[i * 3 + 2]}.normalized();
                Color col = base;
                if (colourComponents > 0) {
                    const size_t o = i * static_cast<size_t>(colourComponents);
                    // Both colours are converted before they are multiplied, so the product is
                    // formed from sRGB values. Vertex alpha multiplies the material's alpha
                    // unconverted.
                    col.r *= toSrgb(c[o]), col.g *= toSrgb(c[o + 1]), col.b *= toSrgb(c[o + 2]);
                    if (colourComponents == 4) col.a *= c[o + 3];
                }
                v[k].color = col;
            }
            if (n.empty()) {
                // Computed from corners that are already mirrored and reordered, so the normal
                // agrees with the final winding and needs no sign change. All three corners share
                // it, which gives flat shading.
                const Vector3 face =
                    Vector3::cross(v[1].position - v[0].position, v[2].position - v[0].position);
                for (ModelVertex& corner3 : v) corner3.normal = face.normalized();
            }
            part.vertices.insert(part.vertices.end(), {v[0], v[1], v[2]});
        }
        // A primitive with no whole triangle leaves no part, which lets readGltf recognise a model
        // with nothing to draw by its empty part list.
        if (!part.vertices.empty()) model.parts().push_back(std::move(part));
        return true;
    }

    // Adds the node, then its mesh, then its children. A parent is therefore stored before its
    // descendants, and its index is smaller than theirs. Roots have the parent -1.
    bool node(int index, int parent, Model& model, int depth) {
        const std::string where = "node " + std::to_string(index);
        if (index < 0 || static_cast<size_t>(index) >= gltf.nodes.size())
            return fail(where, "does not exist");
        // Roots start at depth 0. A node that is its own descendant would recurse without end;
        // this limit turns that into an error.
        if (depth > 64) return fail(where, "is nested too deeply (a cycle?)");
        const tinygltf::Node& g = gltf.nodes[static_cast<size_t>(index)];
        ModelNode n;
        n.name = g.name;
        n.parent = parent;
        // A matrix takes precedence over separate translation, rotation and scale. The length of
        // each axis column is the scale on that axis, so an X column of (0, 2, 0) gives 2, and the
        // Z and Y columns divided by their lengths give the rotation. If the X or Z axis has
        // almost no length the direction is lost, and the rotation keeps its default.
        if (g.matrix.size() == 16) {
            const auto& m = g.matrix;  // column-major
            const Vector3 cx{static_cast<float>(m[0]), static_cast<float>(m[1]), static_cast<float>(m[2])};
            const Vector3 cy{static_cast<float>(m[4]), static_cast<float>(m[5]), static_cast<float>(m[6])};
            const Vector3 cz{static_cast<float>(m[8]), static_cast<float>(m[9]), static_cast<float>(m[10])};
            n.position = {static_cast<float>(m[12]), static_cast<float>(m[13]), static_cast<float>(m[14])};
            n.scale = {cx.magnitude(), cy.magnitude(), cz.magnitude()};
            if (n.scale.x > 1e-6f && n.scale.z > 1e-6f)
                n.rotation = Quaternion::lookRotation(cz / n.scale.z, cy / std::max(n.scale.y, 1e-6f));
        } else {
            if (g.translation.size() == 3)
                n.position = {static_cast<float>(g.translation[0]), static_cast<float>(g.translation[1]),
                              static_cast<float>(g.translation[2])};
            if (g.rotation.size() == 4)
                n.rotation = {static_cast<float>(g.rotation[0]), static_cast<float>(g.rotation[1]),
                              static_cast<float>(g.rotation[2]), static_cast<float>(g.rotation[3])};
            if (g.scale.size() == 3)
                n.scale = {static_cast<float>(g.scale[0]), static_cast<float>(g.scale[1]),
                           static_cast<float>(g.scale[2])};
        }
        // The mirror of X: positions negate x; rotations keep their x and negate y and z.
        n.position.x = -n.position.x;
        // Mirroring X reverses turns about Y and Z and leaves turns about X alone: a quarter turn
        // about Y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). Scale needs no change.
        // This has to match the mirroring of vertices in primitive, or parts would sit wrongly on
        // their nodes.
        n.rotation = {n.rotation.x, -n.rotation.y, -n.rotation.z, n.rotation.w};
        // Kept as an index, not a reference, because adding the children can move the list's
        // storage. A mesh used by two nodes is unpacked once for each.
        const int me = static_cast<int>(model.nodes().size());
        model.nodes().push_back(n);
        if (g.mesh >= 0) {
            if (static_cast<size_t>(g.mesh) >= gltf.meshes.size())
                return fail(where, "names a mesh that does not exist");
            const tinygltf::Mesh& mesh = gltf.meshes[static_cast<size_t>(g.mesh)];
            for (size_t k = 0; k < mesh.primitives.size(); ++k) {
                if (!primitive(mesh.primitives[k], me, model,
                               "mesh " + std::to_string(g.mesh) + " primitive " + std::to_string(k)))
                    return false;
            }
        }
        for (const int child : g.children)
            if (!node(child, me, model, depth + 1)) return false;
        return true;
    }
};

// External buffers are read only from inside the model's folder (the folder string outlives the
// parse, which is all the callbacks serve), only as regular files and within the cap.
tinygltf::FsCallbacks gltfFileAccess(const std::string& folder) {
    tinygltf::FsCallbacks fs{};
    fs.user_data = const_cast<std::string*>(&folder);
    // Hands the path back unchanged, so nothing in it is expanded.
    fs.ExpandFilePath = [](const std::string& p, void*) { return p; };
    fs.FileExists = [](const std::string& p, void*) {
        // Found wherever it is, so that reading it can say why one outside the folder is refused.
        std::error_code ec;
        return std::filesystem::exists(p, ec);
    };
    fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& p,
                          void* user) {
        if (!insideFolder(*static_cast<const std::string*>(user), p)) {
            if (err) *err += "the buffer " + p + " lies outside the model's folder\n";
            return false;
        }
        std::string why;
        // The size cap applies to each external buffer separately. The reason for a refusal is
        // appended to the parser's error text, which readGltf passes on when loading fails.
        std::optional<std::string> bytes = readRegularFile(p, kMaxBufferBytes, why);
        if (!bytes) {
            if (err) *err += "the buffer " + p + " " + why + "\n";
            return false;
        }
        out->assign(bytes->begin(), bytes->end());
        return true;
    };
    fs.WriteWholeFile = [](std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
        if (err) *err += "models are never written\n";
        return false;
    };
    return fs;
}

}  // namespace

ModelPtr readGltf(const PreparedGltf& prepared, const std::string& path, std::string& error) {
    const PreparedGltf* file = &prepared;
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(gltfFileAccess(file->folder));
    // Images are dropped before parsing; should one remain, it is not decoded either.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::Model gltf;
    std::string err, warn;
    const auto* data = reinterpret_cast<const unsigned char*>(file->bytes.data());
    const bool ok =
        file->binary
            ? loader.LoadBinaryFromMemory(&gltf, &err, &warn, data,
                                          static_cast<unsigned int>(file->bytes.size()), file->folder)
            : loader.LoadASCIIFromString(&gltf, &err, &warn, file->bytes.data(),
                                         static_cast<unsigned int>(file->bytes.size()), file->folder);
    if (!ok) {
        // The parser's messages end in line breaks, which are trimmed so the caller gets a clean
        // text; an empty message gets a general one.
        error = err.empty() ? "not a glTF 2.0 file" : err;
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return nullptr;
    }
    // The stem drops only the last extension: props/tree.v2.glb is named "tree.v2".
    auto model = std::make_shared<Model>(std::filesystem::path(path).stem().string(), path);
    Reader reader{gltf, error};
    // The file's default scene is used if it names a valid one, otherwise the first scene. A file
    // without scenes has no roots and ends in the "no triangles" error below, even if it has
    // nodes.
    std::vector<int> roots;
    if (gltf.defaultScene >= 0 && static_cast<size_t>(gltf.defaultScene) < gltf.scenes.size()) {
        roots = gltf.scenes[static_cast<size_t>(gltf.defaultScene)].nodes;
    } else if (!gltf.scenes.empty()) {
        roots = gltf.scenes.front().nodes;
    }
    for (const int r : roots)
        if (!reader.node(r, -1, *model, 0)) return nullptr;
    if (model->parts().empty()) {
        error = "it holds no triangles";
        return nullptr;
    }
    // Called once, after all nodes and parts are in place, and only for a model that has something
    // to draw.
    model->finish();
    return model;
}

// Both steps report through the same error string, so a null result carries the reason of
// whichever step failed.
ModelPtr readGltfFile(const std::string& path, std::string& error) {
    std::optional<PreparedGltf> file = prepareGltf(path, error);
    if (!file) return nullptr;
    return readGltf(*file, path, error);
}

}  // namespace engine
