#pragma once
// A surface description: shader name, main texture and colour. Materials are assets shared by
// every renderer that uses them, so changing a shared material's texture repaints all of them
// (vehicle paints work this way); a renderer's instance material is a private copy.
#include <memory>
#include <string>

#include "platform/math/color.hpp"
#include "platform/render/texture.hpp"

namespace engine {

/// Shader, main texture and colour of a surface.
class Material {
public:
    Material() = default;
    explicit Material(std::string name, std::string shader = "Standard")
        : name_(std::move(name)), shader_(std::move(shader)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }
    const TexturePtr& mainTexture() const { return mainTexture_; }
    void setMainTexture(TexturePtr texture) { mainTexture_ = std::move(texture); }
    Color color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }

private:
    std::string name_;
    std::string shader_ = "Standard";
    TexturePtr mainTexture_;
    Color color_ = Color::white();
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
