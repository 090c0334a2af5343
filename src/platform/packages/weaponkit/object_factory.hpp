#pragma once
// Effects, shells, grenades and explosions are made from templates. The engine cannot copy an
// arbitrary object, so a template is the function that builds one, placed at a world pose.
#include <functional>

#include "platform/math/quaternion.hpp"
#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::weaponkit {

/// Builds one object in the running scene at a world position and rotation.
using ObjectFactory = std::function<GameObject&(World&, const Vector3& position, const Quaternion& rotation)>;

}  // namespace engine::weaponkit
