#pragma once
// A model asset: a tree of nodes, each with a local pose, and the triangle lists ("parts") that
// hang from them, one material each. Parts keep their vertices in their node's space, so a node
// that turns (a wheel, a rotor) turns its parts with it. Vertices are a plain triangle list with
// face normals and colours already multiplied in, which is all the flat low-poly style needs.
// A part whose material is called "Paint" takes the renderer's own material colour on top, so
// one model serves every paint of a vehicle; glowing parts are drawn unlit.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

/// One corner of a model triangle.
struct ModelVertex {
    Vector3 position;
    Vector3 normal;
    Color color;
};

/// A triangle list of one material, in the space of its node.
struct ModelPart {
    int node = 0;
    std::string material;
    std::vector<ModelVertex> vertices;  // three per triangle
    bool paint = false;                 // tinted by the renderer's material colour
    Color paintBase = Color::white();   // a paint part's own colour, for a renderer of plain white
    bool glow = false;                  // emissive: drawn at full brightness
    bool transparent = false;
};

/// A node of the tree: its name, its parent (-1 for a root) and its pose in the parent.
struct ModelNode {
    std::string name;
    int parent = -1;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
};

/// A loaded model: nodes in parent-first order and their parts.
class Model {
public:
    Model(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

    const std::string& name() const { return name_; }
    /// The file the model came from.
    const std::string& path() const { return path_; }
    std::vector<ModelNode>& nodes() { return nodes_; }
    const std::vector<ModelNode>& nodes() const { return nodes_; }
    std::vector<ModelPart>& parts() { return parts_; }
    const std::vector<ModelPart>& parts() const { return parts_; }
    /// The index of the first node called `name`, or -1.
    int findNode(std::string_view name) const;
    /// The corners of the box around every vertex at rest (all nodes in their own pose).
    Vector3 boundsMin() const { return min_; }
    Vector3 boundsMax() const { return max_; }
    /// Sorts nodes parent-first when needed and works out the bounds; the loader calls it last.
    void finish();

private:
    std::string name_;
    std::string path_;
    std::vector<ModelNode> nodes_;
    std::vector<ModelPart> parts_;
    Vector3 min_;
    Vector3 max_;
};

using ModelPtr = std::shared_ptr<const Model>;

}  // namespace engine
