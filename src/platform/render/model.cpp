/*
 * Finds model nodes by name and brings a filled model into its final form. Nodes and parts must be
 * in place before finish runs, because it reorders the nodes, redirects the indices that point at
 * them and then measures the bounds through the new order.
 */
#include "platform/render/model.hpp"

#include <algorithm>
#include <limits>

namespace engine {

int Model::findNode(std::string_view name) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Model::finish() {
    // Parent-first order lets every walk of the tree run once from the front.
    std::vector<int> order;
    std::vector<bool> placed(nodes_.size(), false);
    // Each pass places the nodes whose parent is already placed. With parents {1, -1}, the first
    // pass places node 1 and the second node 0, so order is {1, 0}.
    while (order.size() < nodes_.size()) {
        const size_t before = order.size();
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const int p = nodes_[i].parent;
            if (!placed[i] && (p < 0 || placed[static_cast<size_t>(p)])) {
                placed[i] = true;
                order.push_back(static_cast<int>(i));
            }
        }
        if (order.size() == before) break;  // a cycle: the loader refuses those
    }
    // Maps old indices to new ones, for the parent links and the parts alike.
    std::vector<int> newIndex(nodes_.size(), -1);
    for (size_t k = 0; k < order.size(); ++k) newIndex[static_cast<size_t>(order[k])] = static_cast<int>(k);
    std::vector<ModelNode> sorted;
    sorted.reserve(order.size());
    for (const int i : order) {
        ModelNode n = nodes_[static_cast<size_t>(i)];
        if (n.parent >= 0) n.parent = newIndex[static_cast<size_t>(n.parent)];
        sorted.push_back(std::move(n));
    }
    nodes_ = std::move(sorted);
    for (ModelPart& part : parts_) part.node = std::max(0, newIndex[static_cast<size_t>(part.node)]);

    // Bounds at rest: every vertex carried up through its node's ancestors.
    const float inf = std::numeric_limits<float>::infinity();
    min_ = {inf, inf, inf};
    max_ = {-inf, -inf, -inf};
    for (const ModelPart& part : parts_) {
        for (const ModelVertex& v : part.vertices) {
            Vector3 p = v.position;
            // Goes from the part's node up to the root, applying scale, then rotation, then
            // position at each level.
            for (int n = part.node; n >= 0; n = nodes_[static_cast<size_t>(n)].parent) {
                const ModelNode& node = nodes_[static_cast<size_t>(n)];
                p = node.rotation * Vector3{p.x * node.scale.x, p.y * node.scale.y, p.z * node.scale.z} +
                    node.position;
            }
            min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z)};
            max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z)};
        }
    }
    // Without vertices the minimum is still above the maximum, and the box becomes a point at the
    // origin.
    if (min_.x > max_.x) min_ = max_ = Vector3::zero();
}

}  // namespace engine
