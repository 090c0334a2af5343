/*
 * Turns the world into a list of things to draw, as seen by the main camera and without calling
 * OpenGL. collectSceneView() sets up the camera and lighting first, since the visibility tests and
 * the night lights depend on them, and then gathers meshes, lights, particles and lines. The
 * helpers derive each mesh's colour, surface, pose and size from its material, name, model and
 * colliders. orderForDrawing() is a separate step that arranges pointers to the gathered items for
 * an opaque or a transparent pass.
 */
#include "platform/backends/desktop/detail/scene_view.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/app/calendar_clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/model_library.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_settings.hpp"

namespace engine::desktop {

namespace {

// Expects the hue in degrees from 0 up to 360 and the rest in 0..1. Hue 120 at full saturation
// gives hp 2 and x 0, so the third case yields pure green.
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
    // Lifts all channels so the strongest equals v: with s 0.5 and v 0.8, c and m are both 0.4.
    const float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

// Lets numbered copies share a colour: "House12" becomes "House". A name made of digits alone
// becomes empty.
std::string_view withoutTrailingDigits(std::string_view name) {
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.remove_suffix(1);
    return name;
}

Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

namespace {

// The rank by which both opaque sorts below compare surfaces; the two must use the same one for
// the groups to stay together.
int surfaceOrder(Surface s) {
    switch (s) {
        case Surface::Facade:
            return 0;
        case Surface::Standard:
            return 1;
        case Surface::Unlit:
            return 2;
        case Surface::Streets:
            return 3;
        case Surface::Water:
            break;
    }
    return 4;
}

}  // namespace

// Rearranges the pointers in place; none of them may be null. Transparent items go farthest first,
// opaque ones in groups of equal surface, facing and geometry.
void orderForDrawing(std::vector<const DrawItem*>& items, const Vector3& eye, bool transparent) {
    struct Keyed {
        const DrawItem* item;
        float distance;  // squared, from the eye to the item's origin
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (const DrawItem* i : items) {
        // The matrix is stored column by column, so elements 12 to 14 are its translation.
        const Vector3 at{i->model.m[12], i->model.m[13], i->model.m[14]};
        // Worked out once per item, not in each comparison; squares sort the same as distances and
        // save the root.
        keyed.push_back({i, (at - eye).sqrMagnitude()});
    }
    if (transparent) {
        // Blending needs what lies behind to be drawn already. The stable sort keeps items at
        // equal distance in their given order.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const Keyed& a, const Keyed& b) { return a.distance > b.distance; });
    } else {
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            const DrawItem& x = *a.item;
            const DrawItem& y = *b.item;
            if (x.surface != y.surface) return surfaceOrder(x.surface) < surfaceOrder(y.surface);
            // Reached only when the two differ, so this puts unmirrored items before mirrored
            // ones.
            if (x.mirrored != y.mirrored) return y.mirrored;
            // A plain < between unrelated pointers has no guaranteed order; std::less has.
            if (x.mesh != y.mesh) return std::less<const Model*>()(x.mesh, y.mesh);
            // Part counts only for models and shape only for basic shapes. These keys must match
            // sameGroup, or one group would be split into several.
            if (x.mesh != nullptr && x.part != y.part) return x.part < y.part;
            if (x.mesh == nullptr && x.shape != y.shape) return x.shape < y.shape;
            return a.distance < b.distance;
        });
        // The groups of one surface and facing go nearest group first as well: what stands
        // close hides more, and its depth spares the shading of every group behind it.
        struct Group {
            size_t begin, end;
            // The distance of the group's first item, which is its smallest because items of a
            // group are already sorted near to far.
            float nearest;
        };
        const auto sameGroup = [](const DrawItem& x, const DrawItem& y) {
            return x.surface == y.surface && x.mirrored == y.mirrored && x.mesh == y.mesh &&
                   (x.mesh != nullptr ? x.part == y.part : x.shape == y.shape);
        };
        std::vector<Group> groups;
        for (size_t i = 0; i < keyed.size(); ++i) {
            if (groups.empty() || !sameGroup(*keyed[groups.back().begin].item, *keyed[i].item))
                groups.push_back({i, i, keyed[i].distance});
            // `end` is one past the last item, so a group just opened gets its first item here.
            groups.back().end = i + 1;
        }
        // With squared distances 4 and 100 in one group and 1 and 50 in another, the result is 1,
        // 50, 4, 100: groups stay whole and only their order changes.
        std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
            const DrawItem& x = *keyed[a.begin].item;
            const DrawItem& y = *keyed[b.begin].item;
            if (x.surface != y.surface) return surfaceOrder(x.surface) < surfaceOrder(y.surface);
            if (x.mirrored != y.mirrored) return y.mirrored;
            return a.nearest < b.nearest;
        });
        // `items` can be overwritten now because `keyed` holds its own copies of the pointers.
        size_t n = 0;
        for (const Group& g : groups)
            for (size_t i = g.begin; i < g.end; ++i) items[n++] = keyed[i].item;
        return;
    }
    for (size_t i = 0; i < keyed.size(); ++i) items[i] = keyed[i].item;
}

// Depends on the name's bytes alone, so a name has the same colour in every run.
Color colorFromName(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (const char ch : name) {
        h ^= static_cast<unsigned char>(ch);
        // Wraps around at 32 bits, as the hash intends.
        h *= 16777619u;
    }
    const float hue = static_cast<float>(h % 360u);
    // Saturation falls in 0.35..0.64 and value in 0.60..0.89, which avoids greys and extremes.
    // Each takes other bits of the hash, so they vary apart from the hue.
    const float saturation = 0.35f + static_cast<float>((h >> 9) % 30u) / 100.0f;
    const float value = 0.6f + static_cast<float>((h >> 17) % 30u) / 100.0f;
    return fromHsv(hue, saturation, value);
}

// Without a material the object's name picks the colour; with a texture the texture's name does,
// tinted by the material; otherwise the material's colour is used as it is.
Color surfaceColor(const MeshRenderer& renderer) {
    const MaterialPtr material = renderer.sharedMaterial();
    if (!material) return colorFromName(withoutTrailingDigits(renderer.gameObject().name()));
    if (const TexturePtr& texture = material->mainTexture()) {
        return times(colorFromName(texture->name()), material->color());
    }
    return material->color();
}

// The first solid collider of a matching kind decides, triggers being passed over. Without a match
// the shape keeps its unit size.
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
        // The Y scale is half the height, since the shapes are 2 tall, and the height is at least
        // the diameter. Radius 0.25 with height 1 gives the scale (0.5, 0.5, 0.5).
        if ((shape == PrimitiveType::Capsule || shape == PrimitiveType::Cylinder) &&
            s.kind == ColliderShape::Kind::Capsule) {
            // The unit shapes are 2 tall along Y and 1 across.
            const Mat4 size =
                Mat4::scale({2.0f * s.radius, 0.5f * std::max(s.height, 2.0f * s.radius), 2.0f * s.radius});
            // The shape is sized along Y and then turned: direction 0 lays it along X, 2 along Z,
            // and others leave it upright.
            Mat4 axis = Mat4::identity();
            if (s.direction == 0) axis = Mat4::rotation(Quaternion::euler(0, 0, 90));
            if (s.direction == 2) axis = Mat4::rotation(Quaternion::euler(90, 0, 0));
            return centre * axis * size;
        }
    }
    return Mat4::identity();
}

// Names are compared exactly, including case; an unknown name or a missing material counts as
// Standard.
Surface surfaceOf(const MeshRenderer& renderer) {
    const MaterialPtr material = renderer.sharedMaterial();
    if (!material) return Surface::Standard;
    const std::string& shader = material->shader();
    if (shader == "Water") return Surface::Water;
    if (shader == "Streets") return Surface::Streets;
    if (shader == "Facade") return Surface::Facade;
    if (shader == "Unlit") return Surface::Unlit;
    return Surface::Standard;
}

// Nodes must be listed with parents before their children, because a child reads its parent's
// finished matrix from `pose`.
std::vector<Mat4> poseNodes(const Model& model, const MeshRenderer& renderer) {
    const auto& nodes = model.nodes();
    std::vector<Mat4> pose(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& n = nodes[i];
        Quaternion r = n.rotation;
        for (const auto& [prefix, turn] : renderer.nodeRotations()) {
            // Matches by the start of the name, so a prefix "wheel" turns both "wheel_l" and
            // "wheel_r". If several prefixes match, their turns add up in the order given.
            if (n.name.rfind(prefix, 0) == 0) r = r * turn;
        }
        const Mat4 local = modelMatrix(n.position, r, n.scale);
        pose[i] = n.parent >= 0 ? pose[static_cast<size_t>(n.parent)] * local : local;
    }
    return pose;
}

namespace {

// The six planes of the view volume (inside: a.x + b.y + c.z + d >= 0), from the matrix rows.
struct Frustum {
    std::array<Vector4, 6> planes{};
    explicit Frustum(const Mat4& m) {
        auto row = [&](int r) { return Vector4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
        const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        // Clip space keeps -w <= x <= w, which makes w + x and w - x both non-negative inside; y
        // and z give the other four planes.
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (Vector4& p : planes) {
            // Scaled to a unit normal, so the plane equation gives a true distance that sees() can
            // compare with a radius.
            const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (len > 0.0f) p = p * (1.0f / len);
        }
    }
    // May accept a sphere just outside a corner of the volume, but does not reject one that
    // reaches into it.
    bool sees(const Vector3& c, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
        return true;
    }
};

// Drops w, so it suits placement matrices and not a projection.
Vector3 transformPoint(const Mat4& m, const Vector3& p) {
    const Vector4 v = m * Vector4{p.x, p.y, p.z, 1.0f};
    return {v.x, v.y, v.z};
}

// A paint part wears the renderer's colour; a renderer of plain white (or none) paints
// nothing, and the part keeps the colour it was modelled in.
Color paintOf(const ModelPart& part, const Color& tint) {
    // The margin below 1 lets a white with rounding errors still count as white. Alpha is not
    // tested here, but it still fades the modelled colour below.
    if (tint.r < 0.999f || tint.g < 0.999f || tint.b < 0.999f) return tint;
    return {part.paintBase.r, part.paintBase.g, part.paintBase.b, part.paintBase.a * tint.a};
}

// The determinant is negative for an odd number of flipped axes: scale (-1, 1, 1) mirrors, (-1,
// -1, 1) does not. Mirroring reverses the turning direction of triangles.
bool mirrors(const Mat4& m) {
    const float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                      m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                      m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    return det < 0.0f;
}

// The length of the longest column, which for a scale of (1, 3, 2) is 3 whatever the rotation.
float largestScale(const Mat4& m) {
    float best = 0.0f;
    for (int c = 0; c < 3; ++c)
        best = std::max(
            best, std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)));
    return best;
}

}  // namespace

namespace {
constexpr float kEyeFill = 0.9f;
constexpr float kEyeFillRange = 11.0f;
}  // namespace

// Without a main camera the view comes back as constructed, with nothing gathered.
SceneView collectSceneView(World& world, float aspect) {
    SceneView view;
    Camera* camera = Camera::main();
    if (camera == nullptr) return view;
    const Transform& eye = camera->transform();
    const RenderSettings& settings = world.service<RenderSettings>();
    view.hasCamera = true;
    view.cameraPosition = eye.position();
    view.cameraForward = eye.forward();
    view.drawDistance = settings.drawDistance();
    view.light = settings.lighting(RenderSettings::nightAmount(world.service<CalendarClock>().now()));
    view.view = viewMatrix(eye.position(), eye.rotation());
    // A near plane at 0 would make the depth values useless, and the far plane is held beyond it
    // so the projection does not divide by zero.
    const float nearPlane = std::max(camera->nearClipPlane, 0.01f);
    const float farPlane = std::max(std::min(camera->farClipPlane, view.drawDistance), nearPlane + 0.01f);
    view.farPlane = farPlane;
    // An aspect of 0 or less, as from a window without height, is replaced by 1.
    view.projection =
        perspectiveMatrix(camera->fieldOfView(), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
    // Built from both matrices, so its planes are in world space and positions can be tested
    // untransformed.
    const Frustum frustum(view.projection * view.view);
    const unsigned mask = static_cast<unsigned>(camera->cullingMask);
    ModelLibrary& models = world.service<ModelLibrary>();
    const float smallest = settings.smallestDrawnSize();
    for (MeshRenderer* renderer : world.findObjectsOfType<MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        const GameObject& object = renderer->gameObject();
        // Each layer owns one bit of the mask: layer 3 is drawn only if bit value 8 is set.
        if ((mask & (1u << object.layer())) == 0) continue;
        const Transform& t = object.transform();
        const Mat4 place = modelMatrix(t.position(), t.rotation(), t.lossyScale());
        const Surface surface = surfaceOf(*renderer);
        // An empty name or a model the library does not return leads on to the basic shape further
        // down.
        const ModelPtr model = renderer->model.empty() ? nullptr : models.get(renderer->model);
        if (model) {
            const Mat4 root =
                place * Mat4::translation(renderer->modelOffset) * Mat4::scale(renderer->modelScale);
            const Vector3 lo = model->boundsMin(), hi = model->boundsMax();
            const Vector3 centre = transformPoint(root, (lo + hi) * 0.5f);
            // Half the diagonal of the bounds: a box of 2 by 2 by 1 has the diagonal 3 and so 1.5,
            // before scaling.
            const float size = (hi - lo).magnitude() * 0.5f * largestScale(root);
            const float radius = size + 1.0f;  // turning parts
            if (!frustum.sees(centre, radius)) continue;
            // Leaves out what would look too small. With a limit of 0.01, a size of 0.5 disappears
            // beyond 50 units. The extra margin in `radius` is not counted.
            if (size < smallest * Vector3::distance(centre, view.cameraPosition)) continue;
            const MaterialPtr material = renderer->sharedMaterial();
            const Color tint = material ? material->color() : Color::white();
            // Posed only after both tests, so hidden models cost no node matrices.
            const std::vector<Mat4> pose = poseNodes(*model, *renderer);
            const auto& parts = model->parts();
            for (size_t i = 0; i < parts.size(); ++i) {
                DrawItem item;
                // A bare pointer: the model has to stay alive elsewhere until the view has been
                // drawn.
                item.mesh = model.get();
                item.part = static_cast<int>(i);
                item.model = root * pose[static_cast<size_t>(parts[i].node)];
                // Parts that take no paint ignore the tint's colour but still fade with its alpha.
                item.color = !parts[i].paint ? Color{1, 1, 1, tint.a} : paintOf(parts[i], tint);
                item.surface = parts[i].glow ? Surface::Unlit : surface;
                item.transparent = parts[i].transparent || item.color.a < 0.999f;
                // Follows the part's own transparency, so one that is merely faded by its tint
                // keeps its shadow.
                item.castShadows = renderer->castShadows && !parts[i].glow && !parts[i].transparent;
                item.mirrored = mirrors(item.model);
                view.items.push_back(item);
            }
            continue;
        }
        DrawItem item;
        item.shape = renderer->shape();
        item.model = place * shapeFit(object, item.shape);
        const Vector3 centre = transformPoint(item.model, Vector3::zero());
        // The Plane's corner lies 5 * sqrt(2), about 7.07, from its centre; the other unit shapes
        // stay within 1.
        const float radius = largestScale(item.model) * (item.shape == PrimitiveType::Plane ? 7.1f : 1.0f);
        if (!frustum.sees(centre, radius)) continue;
        item.color = surfaceColor(*renderer);
        item.surface = surface;
        item.transparent = item.color.a < 0.999f;
        item.castShadows = renderer->castShadows && surface != Surface::Water && surface != Surface::Unlit;
        item.mirrored = mirrors(item.model);
        view.items.push_back(item);
    }
    for (Light* light : world.findObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled() || light->range <= 0.0f) continue;
        // Night lights fade in with the darkness: intensity 2 at night 0.5 shines with 1, and by
        // day they drop out below.
        const float intensity = light->intensity * (light->nightOnly ? view.light.night : 1.0f);
        if (intensity <= 0.0f) continue;
        const Vector3 p = light->transform().position();
        if (!frustum.sees(p, light->range)) continue;
        const Color c = light->color;
        // A cone cosine of -1 stands for 180 degrees to each side, so a point light shines all
        // around.
        LightItem item{p, {c.r * intensity, c.g * intensity, c.b * intensity, 1.0f}, light->range, {}, -1.0f};
        if (light->spotAngle > 0.0f) {
            item.direction = light->transform().forward();
            // The setting is the full angle, so it is halved: 60 degrees gives cos(30), about
            // 0.866.
            item.cosCone = std::cos(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f);
            view.spots.push_back(item);
        } else {
            view.lights.push_back(item);
        }
    }
    // After dark a soft light from just above the eye keeps what the camera follows (the officer,
    // his vehicle) in sight against the dark street; its short reach leaves the street dark.
    if (view.light.night > 0.0f) {
        const float fill = kEyeFill * view.light.night;
        // Added before the sort and only half a unit from the eye, so it ends up near the front of
        // the list.
        view.lights.push_back({view.cameraPosition + Vector3{0.0f, 0.5f, 0.0f},
                               {0.75f * fill, 0.8f * fill, 0.95f * fill, 1.0f},
                               kEyeFillRange,
                               {},
                               -1.0f});
    }
    // Nearest first, so whoever takes only the beginning of a list gets the lights closest to the
    // camera.
    const auto nearer = [&](const LightItem& a, const LightItem& b) {
        return Vector3::distance(a.position, view.cameraPosition) <
               Vector3::distance(b.position, view.cameraPosition);
    };
    std::sort(view.lights.begin(), view.lights.end(), nearer);
    std::sort(view.spots.begin(), view.spots.end(), nearer);
    // Every n-th particle, so a lower quality thins the effects evenly rather than cutting them.
    const float share = std::clamp(settings.particleShare(), 0.0f, 1.0f);
    for (ParticleSystem* system : world.findObjectsOfType<ParticleSystem>()) {
        if (!system->isActiveAndEnabled() || system->particleCount() == 0) continue;
        float budget = 0.0f;
        for (const Particle& p : system->particles()) {
            // At a share of 0.25 the budget reaches 1 on each fourth particle; at 1 all pass and
            // at 0 none. It starts afresh for each system.
            budget += share;
            if (budget < 1.0f) continue;
            budget -= 1.0f;
            // A lifetime of 0 counts as used up, which makes the particle fully transparent and
            // drops it below.
            const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            Color c = system->startColor;
            c.a *= 1.0f - life;                                    // fade out over the life
            const float size = system->startSize * (1.0f + life);  // and spread out
            if (c.a <= 0.01f || !frustum.sees(p.position, size)) continue;
            view.particles.push_back({p.position, size, c});
        }
    }
    for (LineRenderer* line : world.findObjectsOfType<LineRenderer>()) {
        if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
        LineItem item;
        const Transform& t = line->transform();
        // Ends up in world space either way; lines are not tested against the view volume.
        for (const Vector3& p : line->positions())
            item.points.push_back(line->useWorldSpace ? p : t.transformPoint(p));
        // Closes the ring by repeating the first point, which exists because lines with fewer than
        // two were skipped.
        if (line->loop) item.points.push_back(item.points.front());
        item.startWidth = line->startWidth * line->widthMultiplier;
        item.endWidth = line->endWidth * line->widthMultiplier;
        item.startColor = line->startColor;
        item.endColor = line->endColor;
        item.flat = line->alignment == LineRenderer::Alignment::Ground;
        if (line->material) {
            const Color m = line->material->color();
            item.startColor = times(item.startColor, m);
            item.endColor = times(item.endColor, m);
        }
        view.lines.push_back(std::move(item));
    }
    return view;
}

}  // namespace engine::desktop
