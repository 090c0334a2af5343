#pragma once
// Draws a model asset, or a primitive shape, with a list of materials. A renderer names its
// model (a file of the models folder, see ModelLibrary); without one, or while the model cannot
// be loaded, the backend draws the primitive shape instead. The renderer keeps shared materials: asset
// objects that other renderers may use too. Asking for material() or materials() gives the
// renderer private copies first, so the change stays on this renderer only.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"
#include "platform/render/material.hpp"

namespace engine {

/// The built-in shapes the backend can draw.
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// A visible shape with its materials.
class MeshRenderer final : public Behaviour {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType shape, MaterialPtr material = nullptr) : shape_(shape) {
        if (material) sharedMaterials_.push_back(std::move(material));
    }

    PrimitiveType shape() const { return shape_; }
    void setShape(PrimitiveType shape) { shape_ = shape; }

    /// The first shared material, or null.
    MaterialPtr sharedMaterial() const {
        return sharedMaterials_.empty() ? nullptr : sharedMaterials_.front();
    }
    /// Replaces slot 0 (adds it when the list is empty).
    void setSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& sharedMaterials() const { return sharedMaterials_; }
    void setSharedMaterials(std::vector<MaterialPtr> materials) { sharedMaterials_ = std::move(materials); }

    /// Slot 0 as this renderer's own copy (made on first use); null when there is no material.
    MaterialPtr material();
    /// Every slot as this renderer's own copy.
    std::vector<MaterialPtr> materials();
    /// Writes a list back (the usual copy, change, write back). Copies this renderer made stay
    /// its own; any other material in the list is used as given, shared.
    void setMaterials(std::vector<MaterialPtr> materials) { sharedMaterials_ = std::move(materials); }

    bool castShadows = true;
    bool receiveShadows = true;

    /// The model drawn in place of the shape ("" for the shape alone).
    std::string model;
    /// Where the model's origin sits in the object's space, and its size there.
    Vector3 modelOffset;
    Vector3 modelScale = Vector3::one();
    /// Turns every node of the model whose name starts with `node` (wheels, rotors) from its rest pose.
    void setNodeRotation(std::string_view node, const Quaternion& rotation);
    const std::vector<std::pair<std::string, Quaternion>>& nodeRotations() const { return nodeRotations_; }

private:
    MaterialPtr instanceOf(size_t slot);
    bool isInstance(const MaterialPtr& m) const;

    PrimitiveType shape_ = PrimitiveType::Cube;
    std::vector<MaterialPtr> sharedMaterials_;
    std::vector<MaterialPtr> instances_;  // the copies this renderer made
    std::vector<std::pair<std::string, Quaternion>> nodeRotations_;
};

}  // namespace engine
