#pragma once
// Fitting the screen-space interfaces to a screen: layouts are made for a 1920 x 1080 reference
// screen and scaled, whole, to the largest size that fits the drawing surface.
#include "platform/core/world.hpp"

namespace engine {

inline constexpr float kCanvasReferenceWidth = 1920.0f;
inline constexpr float kCanvasReferenceHeight = 1080.0f;

/// Screen pixels per canvas unit on a surface of `width` x `height` pixels.
float canvasScale(float width, float height);

/// Fits every canvas on screen (and the hidden ones too with `hiddenToo`) to the surface.
void fitCanvases(World& world, float width, float height, bool hiddenToo);

}  // namespace engine
