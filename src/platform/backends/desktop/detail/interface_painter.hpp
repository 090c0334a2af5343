#pragma once
// Paints the interface with OpenGL in one batch over one RGBA atlas: the letters of two fonts
// (DejaVu Sans Bold for titles, buttons and figures; DejaVu Sans for running text), a solid
// block for plain rectangles, and every sprite of the content's "sprites" folder (PNG). A sprite
// may be nine-sliced: "sprites.json" beside them gives its border in its own pixels and the scale
// at which those pixels meet the 1920 x 1080 reference ({"ui_button": {"border": 24, "scale":
// 0.5}}), so rounded corners keep their radius at any size. A sprite the atlas lacks is drawn as
// a plain rectangle. Lines too wide for their box shrink to fit it. The screen fader's overlay
// goes over everything.
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace engine::desktop {

class InterfacePainter {
public:
    /// Compiles the program and bakes the fonts; null with `error` set when that fails.
    static std::unique_ptr<InterfacePainter> create(std::string& error);
    ~InterfacePainter();
    InterfacePainter(const InterfacePainter&) = delete;
    InterfacePainter& operator=(const InterfacePainter&) = delete;

    /// Draws the interface of `world` over the current framebuffer.
    void draw(World& world, int width, int height);

private:
    struct Impl;
    explicit InterfacePainter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::desktop
