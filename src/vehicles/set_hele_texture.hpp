#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/material.hpp"

namespace patrol {

/// Paints the helicopter chosen in the menus: the body material is shared, so every part that
/// wears it changes with it.
class setHeleTexture final : public engine::Behaviour {
public:
    engine::MaterialPtr m;
    /// One paint per helicopter, in vehicle order.
    std::vector<engine::TexturePtr> t;

    void onStart() override;
};

}  // namespace patrol
