#pragma once
// The arithmetic every thumb pad shares: a knob dragged from the pad's centre gives a value
// proportional to the distance inside the rim, and the unit direction beyond it, with the knob
// pinned on the rim.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/math/vector3.hpp"

namespace patrol::pads {

/// Where a drag puts the knob and what the pad reads.
struct PadReading {
    bool changed = false;  ///< false: the drag was exactly on the centre or on the rim
    engine::Vector3 knob;  ///< where the knob goes
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;  ///< the depth figure shown by the diagnostic read-outs
};

/// A drag to `point` of a pad centred on `centre` with radius `radius`, measured in the x–y plane.
inline PadReading readPad(const engine::Vector3& point, const engine::Vector3& centre, float radius) {
    const engine::Vector3 v = point - centre;
    const float d = std::sqrt(v.x * v.x + v.y * v.y);
    PadReading r;
    if (d != 0.0f && d < radius) {
        r = {true, point, v.x / radius, v.y / radius, v.z / radius};
    } else if (d > radius) {
        r = {true, centre + (v / d) * radius, v.x / d, v.y / d, v.z / d};
    }
    return r;
}

/// A number the way the read-outs print it: up to seven significant digits, no trailing zeros.
inline std::string figure(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

/// "L: x=0.5 y=-0.25 z=0" and the like.
inline std::string readout(const char* prefix, const PadReading& r) {
    return std::string(prefix) + figure(r.x) + " y=" + figure(r.y) + " z=" + figure(r.z);
}

}  // namespace patrol::pads
