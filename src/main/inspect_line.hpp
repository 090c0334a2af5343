#pragma once
// The JSON an `inspect` line logs, and the numbers and vectors the checks print in that form.
#include <string>

#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
}

namespace patrol {

/// A number for a JSON line: millimetre (or millidegree) resolution, no "-0", null when it is
/// not finite.
std::string jsonNumber(float v);
std::string jsonVector(const engine::Vector3& v);

/// The JSON line `inspect PATH` logs for `o`: its active state and its world position,
/// rotation (degrees) and scale, and its velocity when it has a rigid body.
std::string inspectLine(const std::string& path, const engine::GameObject& o);

}  // namespace patrol
