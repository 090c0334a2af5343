/*
 * Stores a colour as four floats, opaque white by default, with fixed colours, a clamped blend and
 * a conversion from packed hex. Components are not clamped, so values outside 0..1 pass through.
 */
#pragma once
#include <algorithm>

namespace engine {

/// Linear RGBA colour, components 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Blends alpha together with the colour channels, without premultiplying; t is clamped first,
    // so the result never leaves the span between x and y.
    static Color lerp(const Color& x, const Color& y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// An opaque colour written as 0xRRGGBB, the way look guides and pickers give them.
    static constexpr Color hex(unsigned rgb) {
        // Each byte is shifted down, masked and divided by 255, so 0xFF8000 gives 1, about 0.502
        // and 0. Bits above the low 24 are ignored.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                1.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

}  // namespace engine
