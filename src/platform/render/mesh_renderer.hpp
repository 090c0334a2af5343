#pragma once
// Draws a primitive shape with a list of materials. The renderer keeps shared materials: asset
// objects that other renderers may use too. Asking for material() or materials() gives the
// renderer private copies first, so the change stays on this renderer only.
#include <vector>

#include "platform/core/component.hpp"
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

private:
    MaterialPtr instanceOf(size_t slot);
    bool isInstance(const MaterialPtr& m) const;

    PrimitiveType shape_ = PrimitiveType::Cube;
    std::vector<MaterialPtr> sharedMaterials_;
    std::vector<MaterialPtr> instances_;  // the copies this renderer made
};

}  // namespace engine
