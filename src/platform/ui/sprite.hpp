#pragma once
#include <memory>
#include <string>

namespace engine {

/// A named picture for the interface (icons, previews, badges).
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef makeSprite(std::string name, int w = 64, int h = 64) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), w, h});
}

}  // namespace engine
