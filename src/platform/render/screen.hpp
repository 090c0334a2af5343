#pragma once
// The size and density of the screen the game draws to. The headless backend keeps the default,
// a 1920 x 1080 landscape phone at 480 dpi; the desktop backend sets the window's size.
#include "platform/math/vector2.hpp"

namespace engine {

class World;

/// World service: the screen's resolution in pixels and its density in dots per inch.
class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
    static constexpr float kDefaultDpi = 480.0f;

    /// The screen of the running world.
    static Screen& current();

    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Width over height.
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

    /// Sizes below one pixel are raised to one, so no aspect ratio ever divides by zero.
    void setResolution(int width, int height);
    /// A density of zero or less is refused (the previous one is kept) with an error.
    void setDpi(float dpi);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    float dpi_ = kDefaultDpi;
};

}  // namespace engine
