#pragma once
// The world's list of minimap markers, kept by the markers themselves, and the vanishing
// effects of markers destroyed with one, which the map's drawing takes each frame.
#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

class MinimapItem;

/// A marker destroyed with its vanishing effect, at the world spot it had.
struct MinimapVanish {
    std::string icon;
    Color color;
    Vector3 worldPosition;
};

class MinimapRegistry {
public:
    void add(MinimapItem& item);
    void remove(const MinimapItem& item);
    /// Every marker still alive, removed or not; the dead are dropped on the way.
    std::vector<MinimapItem*> items();
    void addVanish(MinimapVanish vanish) { vanishes_.push_back(std::move(vanish)); }
    /// The vanishing effects since the last call.
    std::vector<MinimapVanish> takeVanishes();

private:
    std::vector<Ref<MinimapItem>> items_;
    std::vector<MinimapVanish> vanishes_;
};

}  // namespace engine
