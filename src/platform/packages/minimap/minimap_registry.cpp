/*
 * Holds weak entries for the markers, pruning dead ones as it goes, and a list of vanishing
 * effects that is handed over once.
 */
#include "platform/packages/minimap/minimap_registry.hpp"

#include <algorithm>

#include "platform/packages/minimap/minimap_item.hpp"

namespace engine {

void MinimapRegistry::add(MinimapItem& item) {
    // Adding a marker twice keeps a single entry.
    if (std::none_of(items_.begin(), items_.end(),
                     [&](const Ref<MinimapItem>& r) { return r.get() == &item; })) {
        items_.emplace_back(item);
    }
}

void MinimapRegistry::remove(const MinimapItem& item) {
    std::erase_if(items_, [&](const Ref<MinimapItem>& r) { return !r || r.get() == &item; });
}

std::vector<MinimapItem*> MinimapRegistry::items() {
    // Pruned first, so no null pointer gets into the result.
    std::erase_if(items_, [](const Ref<MinimapItem>& r) { return !r; });
    std::vector<MinimapItem*> out;
    out.reserve(items_.size());
    for (const auto& r : items_) out.push_back(r.get());
    return out;
}

std::vector<MinimapVanish> MinimapRegistry::takeVanishes() {
    std::vector<MinimapVanish> out;
    // The swap leaves the stored list empty, so each effect is handed out once.
    out.swap(vanishes_);
    return out;
}

}  // namespace engine
