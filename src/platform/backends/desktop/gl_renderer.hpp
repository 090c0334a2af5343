#pragma once
// Draws the world with OpenGL ES 3.0 (WebGL 2 in a browser; desktop OpenGL 3.3 core takes the
// same calls where a driver offers no ES context): the sun's shadow map (by the quality of the
// render settings), then the main camera's view: models and shapes drawn instanced by mesh and
// surface, lit by the sun, the sky's ambient light and the nearest point lights, fogged towards
// the horizon; the sky behind them; particles and lines; then the interface on top
// (InterfacePainter). The context must be current while a renderer lives.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace engine::desktop {

class GlRenderer {
public:
    /// Compiles the shaders and uploads the shapes; null (and `error` set) when that fails.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws one picture of `world` into the current framebuffer of `width` x `height` pixels.
    void draw(World& world, int width, int height);
    /// The context's OpenGL version string.
    static std::string version();
    /// Waits until every command given so far has been carried out (for timing).
    static void finish();
    /// The pixels of the current framebuffer, RGB, top row first.
    static std::vector<unsigned char> readPixels(int width, int height);

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
