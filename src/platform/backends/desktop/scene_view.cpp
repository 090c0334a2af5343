#include "platform/backends/desktop/scene_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"

namespace engine::desktop {

namespace {

Color fromHsv(float h, float s, float v) {
    const float c = v * s;
    const float hp = h / 60.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c, g = x;
    } else if (hp < 2) {
        r = x, g = c;
    } else if (hp < 3) {
        g = c, b = x;
    } else if (hp < 4) {
        g = x, b = c;
    } else if (hp < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    const float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

std::string_view withoutTrailingDigits(std::string_view name) {
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
    return name;
}

Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

Color colorFromName(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (const char ch : name) {
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    const float hue = static_cast<float>(h % 360u);
    const float saturation = 0.35f + static_cast<float>((h >> 9) % 30u) / 100.0f;
    const float value = 0.6f + static_cast<float>((h >> 17) % 30u) / 100.0f;
    return fromHsv(hue, saturation, value);
}

Color surfaceColor(const MeshRenderer& renderer) {
    const MaterialPtr material = renderer.sharedMaterial();
    if (!material) return colorFromName(withoutTrailingDigits(renderer.gameObject().name()));
    if (const TexturePtr& texture = material->mainTexture()) {
        return times(colorFromName(texture->name()), material->color());
    }
    return material->color();
}

Mat4 shapeFit(const GameObject& object, PrimitiveType shape) {
    for (const Collider* collider : object.getComponents<Collider>()) {
        if (collider->isTrigger()) continue;
        const ColliderShape s = collider->shape();
        const Mat4 centre = Mat4::translation(collider->center());
        if (shape == PrimitiveType::Cube && s.kind == ColliderShape::Kind::Box) {
            return centre * Mat4::scale(s.size);
        }
        if (shape == PrimitiveType::Sphere && s.kind == ColliderShape::Kind::Sphere) {
            return centre * Mat4::scale(Vector3::one() * (2.0f * s.radius));
        }
        if ((shape == PrimitiveType::Capsule || shape == PrimitiveType::Cylinder) &&
            s.kind == ColliderShape::Kind::Capsule) {
            // The unit shapes are 2 tall along Y and 1 across.
            const Mat4 size =
                Mat4::scale({2.0f * s.radius, 0.5f * std::max(s.height, 2.0f * s.radius), 2.0f * s.radius});
            Mat4 axis = Mat4::identity();
            if (s.direction == 0) axis = Mat4::rotation(Quaternion::euler(0, 0, 90));
            if (s.direction == 2) axis = Mat4::rotation(Quaternion::euler(90, 0, 0));
            return centre * axis * size;
        }
    }
    return Mat4::identity();
}

SceneView collectSceneView(World& world, float aspect) {
    SceneView view;
    Camera* camera = Camera::main();
    if (camera == nullptr) return view;
    const Transform& eye = camera->transform();
    view.hasCamera = true;
    view.cameraPosition = eye.position();
    view.farPlane = camera->farClipPlane;
    view.view = viewMatrix(eye.position(), eye.rotation());
    const float nearPlane = std::max(camera->nearClipPlane, 0.01f);
    const float farPlane = std::max(camera->farClipPlane, nearPlane + 0.01f);
    view.projection =
        perspectiveMatrix(camera->fieldOfView(), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
    for (MeshRenderer* renderer : world.findObjectsOfType<MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        const GameObject& object = renderer->gameObject();
        if ((static_cast<unsigned>(camera->cullingMask) & (1u << object.layer())) == 0) continue;
        const Transform& t = object.transform();
        DrawItem item;
        item.shape = renderer->shape();
        item.model = modelMatrix(t.position(), t.rotation(), t.lossyScale()) * shapeFit(object, item.shape);
        item.color = surfaceColor(*renderer);
        view.items.push_back(item);
    }
    return view;
}

}  // namespace engine::desktop
