/*
 * Converts points between world, viewport and screen space, casts rays, and keeps the camera
 * listed with the world's CameraRegistry while it is enabled. The perspective maths sits in
 * worldToViewportPoint and its inverse viewportToWorldPoint; the screen variants only scale by the
 * picture size, and both ray methods end in viewportPointToRay. Only the transform's position and
 * rotation enter these conversions, not its scale.
 */
#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/math/mathf.hpp"
#include "platform/render/detail/camera_registry.hpp"
#include "platform/render/screen.hpp"

namespace engine {

namespace {
// Depths closer to zero than this are pushed out to it, so a point in the camera's plane does
// not divide by zero; its side (front or behind) is kept.
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera* Camera::main() {
    World* world = World::currentOrNull();
    if (world == nullptr) return nullptr;
    const CameraRegistry* registry = world->findService<CameraRegistry>();
    return registry != nullptr ? registry->main() : nullptr;
}

void Camera::onEnable() {
    world().service<CameraRegistry>().add(*this);
}
void Camera::onDisable() {
    world().service<CameraRegistry>().remove(*this);
}
// The registry is looked up rather than demanded here, and a missing one is skipped. A second
// removal after onDisable does nothing, because the registry erases by value.
void Camera::onDestroy() {
    if (auto* registry = world().findService<CameraRegistry>()) registry->remove(*this);
}

// The limits keep the half angle between 0.5 and 89.5 degrees, where the tangent is positive and
// finite.
void Camera::setFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

// Zero, negative and NaN values are ignored, so an earlier setting stays in force.
void Camera::setAspect(float aspect) {
    if (aspect > 0.0f) aspect_ = aspect;
}

// A texture counts as at least one pixel wide, which keeps divisions by the size finite.
int Camera::pixelWidth() const {
    return targetTexture ? std::max(1, targetTexture->width()) : world().service<Screen>().width();
}

int Camera::pixelHeight() const {
    return targetTexture ? std::max(1, targetTexture->height()) : world().service<Screen>().height();
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

float Camera::tanHalfFov() const {
    return std::tan(fieldOfView_ * 0.5f * mathf::kDeg2Rad);
}

// With a 60 degree lens, a point 10 ahead and 2.887 up has halfHeight 5.774, so y is 0.5 + 0.5 *
// 0.5 = 0.75. The returned z is the true depth, not the one pushed away from zero.
Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    const Vector3 local = t.rotation().inverse() * (world - t.position());
    float z = local.z;
    if (std::fabs(z) < kMinDepth) z = z < 0.0f ? -kMinDepth : kMinDepth;
    const float halfHeight = z * tanHalfFov();
    const float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

// At depth 0 both half sizes vanish, so whatever x and y are, the result is the camera's position.
Vector3 Camera::viewportToWorldPoint(const Vector3& viewport) const {
    const float halfHeight = viewport.z * tanHalfFov();
    const float halfWidth = halfHeight * aspect();
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight,
                        viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::screenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vector3 Camera::viewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(const Vector3& viewport) const {
    const Transform& t = transform();
    const Vector3 through = viewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    const Vector3 direction = (through - t.position()).normalized();
    // Start on the near plane: the depth of the direction is its share along forward.
    const float along = Vector3::dot(direction, t.forward());
    // Dividing by the share along forward puts the start on the plane, not on a sphere: with
    // nearClipPlane 0.3 and a share of 0.8 the ray starts 0.375 away.
    const float distance = along > kMinDepth ? nearClipPlane / along : nearClipPlane;
    return Ray(t.position() + direction * distance, direction);
}

Ray Camera::screenPointToRay(const Vector3& screen) const {
    return viewportPointToRay(screenToViewportPoint({screen.x, screen.y, 0.0f}));
}

}  // namespace engine
