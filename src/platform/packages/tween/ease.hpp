#pragma once
// Easing curves: maps the share of a tween's time gone (0..1) to the share of the way gone.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutCubic };

/// The eased value of `t`, which is clamped to 0..1; every curve starts at 0 and ends at 1.
float evaluateEase(Ease ease, float t);

}  // namespace engine
