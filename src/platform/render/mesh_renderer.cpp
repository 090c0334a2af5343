/*
 * Manages a renderer's material slots and the rotations of its model's nodes, copying a shared
 * material only when a caller asks for its own.
 */
#include "platform/render/mesh_renderer.hpp"

#include <algorithm>

namespace engine {

void MeshRenderer::setSharedMaterial(MaterialPtr material) {
    if (sharedMaterials_.empty()) {
        sharedMaterials_.push_back(std::move(material));
    } else {
        sharedMaterials_.front() = std::move(material);
    }
}

bool MeshRenderer::isInstance(const MaterialPtr& m) const {
    return std::find(instances_.begin(), instances_.end(), m) != instances_.end();
}

MaterialPtr MeshRenderer::instanceOf(size_t slot) {
    MaterialPtr& m = sharedMaterials_[slot];
    // A copy made earlier is returned as it is, so repeated calls give the same material; an empty
    // slot stays null.
    if (m && !isInstance(m)) {
        // The reference writes the copy into the slot, so sharedMaterial() returns it from now on.
        m = std::make_shared<Material>(*m);
        m->setName(m->name() + " (Instance)");
        instances_.push_back(m);
    }
    return m;
}

void MeshRenderer::setNodeRotation(std::string_view node, const Quaternion& rotation) {
    for (auto& [name, q] : nodeRotations_) {
        if (name == node) {
            q = rotation;
            return;
        }
    }
    nodeRotations_.emplace_back(std::string(node), rotation);
}

MaterialPtr MeshRenderer::material() {
    return sharedMaterials_.empty() ? nullptr : instanceOf(0);
}

std::vector<MaterialPtr> MeshRenderer::materials() {
    for (size_t i = 0; i < sharedMaterials_.size(); ++i) instanceOf(i);
    return sharedMaterials_;
}

}  // namespace engine
