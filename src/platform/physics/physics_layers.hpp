#pragma once
// Layers and layer masks. Every object sits on one of 32 layers (GameObject::layer()); a mask
// has bit n set for layer n. Queries take a mask; the world's layer matrix says which layers
// collide with which.
#include <cstdint>

namespace engine {

/// Bit n set means layer n is included.
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kTransparentFXLayer = 1;
/// Objects on this layer are skipped by queries that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kWaterLayer = 4;
inline constexpr int kUILayer = 5;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kNoLayers = 0u;
/// Every layer except "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

/// The mask of one layer; layers outside 0..31 give an empty mask.
constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
}
constexpr bool maskHasLayer(LayerMask mask, int layer) {
    return (mask & layerBit(layer)) != 0u;
}

/// Whether queries report trigger volumes.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
