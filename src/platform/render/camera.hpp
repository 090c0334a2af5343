#pragma once
// A perspective camera: lens, clip planes and the conversions between world, viewport and screen
// coordinates. Conventions: the camera looks along its transform's +Z with +Y up and +X to the
// right; viewport coordinates run 0..1 from the bottom-left corner, screen coordinates are pixels
// from the bottom-left corner, and the z of a viewport or screen point is the depth in world units
// along the camera's forward axis (zero or below means the point is not in front of the camera).
// The picture size is the camera's target texture when it has one, otherwise the Screen service.
#include <optional>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/math/ray.hpp"
#include "platform/math/vector2.hpp"
#include "platform/math/vector3.hpp"
#include "platform/render/render_texture.hpp"

namespace engine {

/// The tag that marks the camera returned by Camera::main().
inline constexpr std::string_view kMainCameraTag = "MainCamera";

/// A perspective camera component.
class Camera final : public Behaviour {
public:
    /// The enabled camera of the greatest depth on an active object tagged "MainCamera" (the
    /// first of equals), or null.
    static Camera* main();

    /// Vertical field of view in degrees; kept within [1, 179].
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Draw order among cameras: higher draws later, on top.
    float depth = 0.0f;
    /// Layers this camera draws.
    int cullingMask = ~0;

    /// Width over height: the value set with setAspect, otherwise that of the picture size.
    float aspect() const;
    void setAspect(float aspect);
    /// Back to following the picture size.
    void resetAspect() { aspect_.reset(); }

    /// Draw into this texture instead of the screen (null for the screen).
    RenderTexturePtr targetTexture;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 worldToViewportPoint(const Vector3& world) const;
    Vector3 viewportToWorldPoint(const Vector3& viewport) const;
    Vector3 worldToScreenPoint(const Vector3& world) const;
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    Vector3 screenToViewportPoint(const Vector3& screen) const;
    Vector3 viewportToScreenPoint(const Vector3& viewport) const;
    /// The ray from the near plane through a screen point (x, y in pixels; z is ignored).
    Ray screenPointToRay(const Vector3& screen) const;
    Ray viewportPointToRay(const Vector3& viewport) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    float tanHalfFov() const;

    float fieldOfView_ = 60.0f;
    std::optional<float> aspect_;
};

}  // namespace engine
