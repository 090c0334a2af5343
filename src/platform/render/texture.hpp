#pragma once
// Image assets as the game sees them: a name and a size. The pixels belong to the backend, which
// loads them by name; textures are shared between materials with std::shared_ptr.
#include <memory>
#include <string>

namespace engine {

/// A 2D image asset.
class Texture {
public:
    Texture() = default;
    Texture(std::string name, int width, int height)
        : name_(std::move(name)), width_(width), height_(height) {}
    virtual ~Texture() = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }

protected:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
