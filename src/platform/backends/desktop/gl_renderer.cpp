/*
 * Draws one frame of a world with OpenGL: a sun shadow map, the opaque surfaces, the sky, the
 * transparent surfaces and then particles and lines, with the interface painted on top. Impl owns
 * the GL objects and keeps mesh buffers and shader programs between frames, while the scene to
 * draw is collected anew for each one. Items are sorted into batches, their matrices and colours
 * go into one shared instance buffer, and one instanced call draws each batch. Below full
 * resolution the world goes to an offscreen picture that is stretched over the screen before the
 * interface is painted. GL state carries over from pass to pass, so the order of the passes and
 * the resets at their ends matter.
 */
#include "platform/backends/desktop/gl_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "platform/backends/desktop/detail/interface_painter.hpp"
#include "platform/backends/desktop/detail/primitive_mesh.hpp"
#include "platform/backends/desktop/detail/scene_view.hpp"
#include "platform/backends/desktop/detail/sun_shadow.hpp"
#include "platform/backends/desktop/gl_shaders.hpp"
#include "platform/backends/gles/gl_program.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_settings.hpp"

namespace engine::desktop {

namespace {

// The order counts: meshOf takes the shape's enum value as the index into the meshes built from
// this list, so entry i has to be the shape whose value is i.
constexpr PrimitiveType kShapes[] = {PrimitiveType::Cube,     PrimitiveType::Sphere, PrimitiveType::Capsule,
                                     PrimitiveType::Cylinder, PrimitiveType::Plane,  PrimitiveType::Quad};
constexpr int kSurfaceCount = 5;
// drawSurfaces picks a program by the numeric value of the item's Surface, so these names have to
// stand in the order of that enum, and kSurfaceCount has to cover its values.
constexpr const char* kSurfaceDefines[kSurfaceCount] = {"SURFACE_STANDARD", "SURFACE_UNLIT", "SURFACE_WATER",
                                                        "SURFACE_STREETS", "SURFACE_FACADE"};
// Lights past this number in the view's list are left out of the frame. The uniform arrays are
// uploaded at this full length, with zeros in the unused places.
constexpr int kMaxLights = 4;
constexpr int kMaxSpots = 4;  // each one costs every pixel it may reach
// Faces whose corners give cross(b - a, c - a) outwards turn clockwise on the screen: the
// engine's frame is left-handed and the view matrix mirrors it into OpenGL's.
constexpr GLenum kFront = GL_CW;
// A mirroring model matrix turns the corners of its triangles the other way round on the screen,
// so culling needs the opposite winding there.
constexpr GLenum kMirroredFront = GL_CCW;

// What the GPU reads per vertex of a surface, and per instance.
struct GpuVertex {
    // Ten tightly packed floats, 40 bytes: position at byte 0, normal at 12, colour at 24. The
    // attribute pointers in upload count on this order.
    float px, py, pz, nx, ny, nz, r, g, b, a;
};
// Twenty floats, 80 bytes: the four columns of the model matrix, then the colour at byte 64.
// bindInstances reads them as attributes 3 to 7, so a field added or moved here has to be followed
// there.
struct Instance {
    std::array<float, 16> model;
    float r, g, b, a;
};
// Nine floats, 36 bytes, with u, v at byte 12 and the colour at byte 20, as build sets up for the
// effect vertex array.
struct EffectVertex {
    float x, y, z, u, v, r, g, b, a;
};

const void* offsetOf(size_t bytes) {
    // OpenGL takes attribute offsets into the bound buffer as pointers.
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace

// Holds the GL state of one renderer. The context it was built in has to be current for its
// methods and its destructor alike.
struct GlRenderer::Impl {
    struct Mesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei count = 0;
        bool twoSided = false;  // flat shapes (a quad, a plane) are seen from both sides
    };
    // The locations start at -1, which glUniform calls ignore without an error. A uniform that a
    // surface's shader does not use also comes back as -1, so setSurfaceUniforms can set the full
    // list for any surface without asking which ones it has.
    struct SurfaceProgram {
        GLuint id = 0;
        GLint viewProjection = -1, sunViewProjection = -1, toSun = -1, sunColor = -1, ambient = -1, eye = -1,
              fogColor = -1, fog = -1, time = -1, night = -1, shadows = -1, shadowMap = -1, shadowBias = -1,
              shadowTexel = -1, lightCount = -1, lightPosition = -1, lightColor = -1, spotCount = -1,
              spotPosition = -1, spotDirection = -1, spotColor = -1;
    };
    // The surface programs of each set of per-pixel features, compiled when first drawn with.
    using SurfaceSet = std::array<SurfaceProgram, kSurfaceCount>;
    // The feature bits themselves are the index, so kFeatureSets has to be larger than the
    // greatest combination of bits that drawWorld can put together.
    std::array<SurfaceSet, shaders::kFeatureSets> surfaces{};
    std::array<bool, shaders::kFeatureSets> built{};
    GLuint shadowProgram = 0, skyProgram = 0, effectProgram = 0, upscaleProgram = 0;
    GLint shadowSunViewProjection = -1;
    GLint skyRays = -1, skyHorizon = -1, skyZenith = -1, skyToSun = -1, skySunGlow = -1;
    GLint upscalePicture = -1;
    GLint effectViewProjection = -1, effectEye = -1, effectFogColor = -1, effectFog = -1;
    std::array<Mesh, std::size(kShapes)> shapes{};
    // Buffers uploaded from models, one mesh for each part, under the model's address. An entry
    // stays until the renderer is destroyed, so a model is expected to keep its address and its
    // vertices once it has been drawn.
    std::unordered_map<const Model*, std::vector<Mesh>> models;
    GLuint instanceVbo = 0;
    // A vertex array without attributes for the sky and the upscaling, which draw without vertex
    // data. A core profile refuses to draw with no vertex array bound.
    GLuint emptyVao = 0;
    GLuint effectVao = 0, effectVbo = 0;
    GLuint shadowTexture = 0, shadowFbo = 0;
    // The side last asked for, kept even if the map could not be made. Whether there is a map to
    // use is told by shadowFbo, not by this.
    int shadowSize = 0;
    // The world's picture below full size: colour and depth of `sceneWidth` x `sceneHeight`.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;
    // Scratch lists, refilled for each pass. clear() keeps their memory, so frames of similar size
    // do not allocate again.
    std::vector<Instance> instances;
    std::vector<EffectVertex> effects;
    std::unique_ptr<InterfacePainter> painter;

    // Also runs after a build that stopped halfway: the glDelete calls skip names that are 0, so
    // objects that were not made yet need no test.
    ~Impl() {
        auto drop = [](Mesh& m) {
            glDeleteBuffers(1, &m.vbo);
            glDeleteVertexArrays(1, &m.vao);
        };
        for (Mesh& s : shapes) drop(s);
        for (auto& [model, meshes] : models)
            for (Mesh& m : meshes) drop(m);
        glDeleteBuffers(1, &instanceVbo);
        glDeleteBuffers(1, &effectVbo);
        glDeleteVertexArrays(1, &effectVao);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &shadowFbo);
        dropSceneTarget();
        for (auto& set : surfaces)
            for (SurfaceProgram& p : set) glDeleteProgram(p.id);
        glDeleteProgram(shadowProgram);
        glDeleteProgram(skyProgram);
        glDeleteProgram(effectProgram);
        glDeleteProgram(upscaleProgram);
    }

    // Stops at the first failure, with `error` handed down to the step that failed. What was made
    // up to then is released by the destructor when create() drops the Impl.
    bool build(std::string& error) {
        // Every quality's set is built up front, so a broken shader shows at once.
        for (const int features : {0, shaders::kShadows | shaders::kDetail,
                                   shaders::kShadows | shaders::kDetail | shaders::kSoftShadows})
            if (!buildSet(features, error)) return false;
        shadowProgram = gles::buildProgram("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error);
        if (shadowProgram == 0) return false;
        shadowSunViewProjection = glGetUniformLocation(shadowProgram, "uSunViewProjection");
        skyProgram = gles::buildProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
        if (skyProgram == 0) return false;
        skyRays = glGetUniformLocation(skyProgram, "uRays");
        skyHorizon = glGetUniformLocation(skyProgram, "uHorizon");
        skyZenith = glGetUniformLocation(skyProgram, "uZenith");
        skyToSun = glGetUniformLocation(skyProgram, "uToSun");
        skySunGlow = glGetUniformLocation(skyProgram, "uSunGlow");
        upscaleProgram =
            gles::buildProgram("upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment, error);
        if (upscaleProgram == 0) return false;
        upscalePicture = glGetUniformLocation(upscaleProgram, "uPicture");
        effectProgram = gles::buildProgram("effect", shaders::kEffectVertex, shaders::kEffectFragment, error);
        if (effectProgram == 0) return false;
        effectViewProjection = glGetUniformLocation(effectProgram, "uViewProjection");
        effectEye = glGetUniformLocation(effectProgram, "uEye");
        effectFogColor = glGetUniformLocation(effectProgram, "uFogColor");
        effectFog = glGetUniformLocation(effectProgram, "uFog");

        glGenBuffers(1, &instanceVbo);
        for (size_t i = 0; i < std::size(kShapes); ++i) {
            std::vector<GpuVertex> v;
            for (const MeshVertex& m : buildPrimitive(kShapes[i]))
                v.push_back({m.px, m.py, m.pz, m.nx, m.ny, m.nz, 1, 1, 1, 1});
            shapes[i] = upload(v);
            shapes[i].twoSided = kShapes[i] == PrimitiveType::Quad || kShapes[i] == PrimitiveType::Plane;
        }
        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &effectVao);
        glGenBuffers(1, &effectVbo);
        // The pointers set here are recorded in effectVao together with the buffer bound at the
        // time. drawEffects can therefore replace the buffer's contents every frame and has only
        // to bind the array again.
        glBindVertexArray(effectVao);
        glBindBuffer(GL_ARRAY_BUFFER, effectVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), offsetOf(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), offsetOf(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), offsetOf(5 * sizeof(float)));
        glBindVertexArray(0);

        painter = InterfacePainter::create(error);
        return painter != nullptr;
    }

    // Compiles the surface programs of one feature set, once. The set is marked as built only when
    // its last program has linked, so surfaceSet does not hand out one with gaps.
    bool buildSet(int features, std::string& error) {
        const size_t k = static_cast<size_t>(features);
        if (built[k]) return true;
        for (int i = 0; i < kSurfaceCount; ++i)
            if (!buildSurface(surfaces[k][static_cast<size_t>(i)], kSurfaceDefines[i], features, error))
                return false;
        built[k] = true;
        return true;
    }

    // The set for `features`, or the plainest one should it not build (it was checked at start).
    const SurfaceSet& surfaceSet(int features) {
        // Settings can change while running, so a combination that build() did not prepare may
        // turn up here and is compiled in the middle of that frame. Set 0 can serve as the
        // fallback because build() fails without it.
        std::string error;
        if (!buildSet(features, error)) return surfaces[0];
        return surfaces[static_cast<size_t>(features)];
    }

    bool buildSurface(SurfaceProgram& p, const char* define, int features, std::string& error) {
        const std::string vertex = shaders::surfaceVertex(define, features);
        const std::string fragment = shaders::surface(define, features);
        p.id = gles::buildProgram(define, vertex, fragment, error);
        if (p.id == 0) return false;
        p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
        p.sunViewProjection = glGetUniformLocation(p.id, "uSunViewProjection");
        p.toSun = glGetUniformLocation(p.id, "uToSun");
        p.sunColor = glGetUniformLocation(p.id, "uSunColor");
        p.ambient = glGetUniformLocation(p.id, "uAmbient");
        p.eye = glGetUniformLocation(p.id, "uEye");
        p.fogColor = glGetUniformLocation(p.id, "uFogColor");
        p.fog = glGetUniformLocation(p.id, "uFog");
        p.time = glGetUniformLocation(p.id, "uTime");
        p.night = glGetUniformLocation(p.id, "uNight");
        p.shadows = glGetUniformLocation(p.id, "uShadows");
        p.shadowMap = glGetUniformLocation(p.id, "uShadowMap");
        p.shadowBias = glGetUniformLocation(p.id, "uShadowBias");
        p.shadowTexel = glGetUniformLocation(p.id, "uShadowTexel");
        p.lightCount = glGetUniformLocation(p.id, "uLightCount");
        p.lightPosition = glGetUniformLocation(p.id, "uLightPosition");
        p.lightColor = glGetUniformLocation(p.id, "uLightColor");
        p.spotCount = glGetUniformLocation(p.id, "uSpotCount");
        p.spotPosition = glGetUniformLocation(p.id, "uSpotPosition");
        p.spotDirection = glGetUniformLocation(p.id, "uSpotDirection");
        p.spotColor = glGetUniformLocation(p.id, "uSpotColor");
        return true;
    }

    // Makes a vertex array and a static buffer of plain triangles without indices, so count is the
    // number of vertices. The caller owns both names.
    Mesh upload(const std::vector<GpuVertex>& v) {
        Mesh m;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GpuVertex)), v.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), offsetOf(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), offsetOf(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), offsetOf(6 * sizeof(float)));
        // Attributes 3 to 7 are the instance's matrix columns and colour. A divisor of 1 moves
        // them on once per instance instead of once per vertex. Their pointers stay unset here
        // because they differ from batch to batch, so bindInstances has to run before each draw.
        for (GLuint a = 3; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        m.count = static_cast<GLsizei>(v.size());
        return m;
    }

    // Uploads a model's parts the first time one of them is drawn and finds them again afterwards.
    // The reference stays good while more models are added: an unordered_map does not move its
    // elements when it grows, and the vectors inside are not changed again. The Batch pointers
    // depend on that.
    const Mesh& meshOf(const DrawItem& item) {
        if (item.mesh == nullptr) return shapes[static_cast<size_t>(item.shape)];
        auto it = models.find(item.mesh);
        if (it == models.end()) {
            std::vector<Mesh> meshes;
            for (const ModelPart& part : item.mesh->parts()) {
                std::vector<GpuVertex> v;
                v.reserve(part.vertices.size());
                for (const ModelVertex& m : part.vertices) {
                    v.push_back({m.position.x, m.position.y, m.position.z, m.normal.x, m.normal.y, m.normal.z,
                                 m.color.r, m.color.g, m.color.b, m.color.a});
                }
                meshes.push_back(upload(v));
            }
            it = models.emplace(item.mesh, std::move(meshes)).first;
        }
        return it->second[static_cast<size_t>(item.part)];
    }

    // Points the instance attributes of the bound vertex array at instances [first, ...).
    void bindInstances(size_t first) {
        // The start of a batch is given by moving the pointers, as drawing from a base instance is
        // not part of OpenGL 3.3 or ES 3.0. For first = 3 the base is 3 * 80 = 240 bytes, so the
        // matrix columns lie at 240, 256, 272 and 288 and the colour at 304.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const size_t base = first * sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  offsetOf(base + c * 4 * sizeof(float)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              offsetOf(base + 16 * sizeof(float)));
    }

    // Items that share a mesh and a surface, drawn with one call.
    struct Batch {
        // Points into the shapes or the models map, both of which outlast the frame.
        const Mesh* mesh;
        Surface surface;
        bool mirrored;
        // `first` and `count` are a range of the `instances` list and so of the instance buffer.
        // They hold until batch() runs again.
        size_t first;
        size_t count;
    };

    // Neighbours in the drawing order (see orderForDrawing) that share a mesh, a surface and a
    // facing are drawn with one call.
    std::vector<Batch> batch(std::vector<const DrawItem*> items, const Vector3& eye, bool transparent) {
        // The list was taken by value, so sorting it leaves the caller's order alone.
        orderForDrawing(items, eye, transparent);
        std::vector<Batch> out;
        instances.clear();
        for (const DrawItem* item : items) {
            const Mesh* mesh = &meshOf(*item);
            // Only the last batch is compared, so the sorted order is kept, which blending needs.
            // Meshes A, A, B, A of one surface and facing give three batches, with first 0, 2, 3
            // and count 2, 1, 1.
            if (out.empty() || out.back().mesh != mesh || out.back().surface != item->surface ||
                out.back().mirrored != item->mirrored) {
                out.push_back({mesh, item->surface, item->mirrored, instances.size(), 0});
            }
            instances.push_back({item->model.m, item->color.r, item->color.g, item->color.b, item->color.a});
            ++out.back().count;
        }
        // Replaces the whole buffer, so the batches returned here have to be drawn before the next
        // call. That is why the shadow, opaque and transparent passes each batch and draw in turn.
        // Giving it new storage also lets the driver leave the old contents to draws still under
        // way.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                     instances.data(), GL_STREAM_DRAW);
        return out;
    }

    // Makes the map again when the wanted size changes; 0 or less just removes it. The framebuffer
    // binding is 0 afterwards if a map was attempted, so drawWorld binds its target again.
    void ensureShadowMap(int size) {
        if (size == shadowSize) return;
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &shadowFbo);
        shadowTexture = shadowFbo = 0;
        // Stored before anything can fail, so a size the driver refuses is not tried again each
        // frame; shadowFbo stays 0 and the world is drawn without shadows.
        shadowSize = size;
        if (size <= 0) return;
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Linear filtering of a depth map with comparison blends the results of the four nearest
        // texels (2 x 2 percentage-closer filtering in one read): edges ramp instead of stepping.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a read gives 1 where the reference depth is less than or equal to
        // the stored one, which means nothing nearer to the sun was drawn there, and 0 where
        // something was.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        // The framebuffer has depth only. OpenGL 3.3 counts one as incomplete when its draw or
        // read buffer names a colour attachment that is not there, so both are turned off.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteTextures(1, &shadowTexture);
            glDeleteFramebuffers(1, &shadowFbo);
            shadowTexture = shadowFbo = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void dropSceneTarget() {
        glDeleteFramebuffers(1, &sceneFbo);
        glDeleteTextures(1, &sceneColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        // Cleared names and sizes make sceneTarget build a new target next time, and keep a second
        // delete harmless.
        sceneFbo = sceneColor = sceneDepth = 0;
        sceneWidth = sceneHeight = 0;
    }

    // The framebuffer the world is drawn into: the screen's at full size, else an offscreen one.
    GLuint sceneTarget(int width, int height) {
        // Returning 0 means that no target could be made. drawScene asks only when the scale is
        // below full size and on 0 draws straight to the screen.
        if (width == sceneWidth && height == sceneHeight && sceneFbo != 0) return sceneFbo;
        dropSceneTarget();
        glGenTextures(1, &sceneColor);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter wants mipmaps, and a texture without them would be
        // incomplete and read as black. drawScene sets both filters again for the stretch it
        // needs.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            dropSceneTarget();
            return 0;
        }
        // Stored only on success, unlike the shadow map's size, so a target that failed is tried
        // again the next time one is needed.
        sceneWidth = width, sceneHeight = height;
        return sceneFbo;
    }

    // Fills the shadow map with depths seen from the sun, using the same matrix the surfaces later
    // read it with. It leaves the map's framebuffer and viewport set, and the instance buffer
    // filled with the casters.
    void drawShadows(const SceneView& view, const Mat4& sun) {
        std::vector<const DrawItem*> casters;
        for (const DrawItem& item : view.items) {
            if (!item.castShadows || item.transparent) continue;
            // Only what stands within a box's width of the shadowed box can throw a shadow
            // into it (the biggest blocks are 60 m across); the rest costs the pass for nothing.
            const Vector4 at = sun * Vector4{item.model.m[12], item.model.m[13], item.model.m[14], 1.0f};
            // Entries 12 to 14 of the matrix are the item's position, and the projection is
            // orthographic, so no division by w is needed. With the 70 m half size drawWorld
            // passes, one unit is 70 m: an item 120 m from the middle along x lands near 1.7 and
            // is kept, one at 150 m lands near 2.1 and is dropped. Depth is not tested.
            if (std::fabs(at.x) > 2.0f || std::fabs(at.y) > 2.0f) continue;
            casters.push_back(&item);
        }
        const std::vector<Batch> batches = batch(casters, view.cameraPosition, false);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths away from the sun, more for faces that are steep in the map, on
        // top of the biases used when the map is read. The first number scales with the face's
        // depth slope, the second with the smallest depth step of the buffer.
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadowProgram);
        glUniformMatrix4fv(shadowSunViewProjection, 1, GL_FALSE, sun.m.data());
        for (const Batch& b : batches) {
            glBindVertexArray(b.mesh->vao);
            bindInstances(b.first);
            glDrawArraysInstanced(GL_TRIANGLES, 0, b.mesh->count, static_cast<GLsizei>(b.count));
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Uniform values belong to a program, not to the context, so the full list is sent again for
    // each surface program a pass switches to.
    void setSurfaceUniforms(const SurfaceProgram& p, const SceneView& view, const Mat4& viewProjection,
                            const SunShadow& sun, bool shadows, float time) {
        const Lighting& l = view.light;
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m.data());
        glUniformMatrix4fv(p.sunViewProjection, 1, GL_FALSE, sun.viewProjection.m.data());
        glUniform3f(p.toSun, l.toSun.x, l.toSun.y, l.toSun.z);
        glUniform3f(p.sunColor, l.sunColor.r, l.sunColor.g, l.sunColor.b);
        glUniform3f(p.ambient, l.ambientColor.r, l.ambientColor.g, l.ambientColor.b);
        glUniform3f(p.eye, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
        glUniform3f(p.fogColor, l.horizon.r, l.horizon.g, l.horizon.b);
        // Fog starts at 30 % of the far plane and is complete at 97 %, so that things are gone
        // into the horizon's colour before the far plane cuts them. A far plane of 400 m gives 120
        // m and 388 m.
        glUniform2f(p.fog, view.farPlane * 0.3f, view.farPlane * 0.97f);
        glUniform1f(p.time, time);
        glUniform1f(p.night, l.night);
        glUniform1i(p.shadows, shadows ? 1 : 0);
        // Texture unit 1, where drawWorld binds the shadow map.
        glUniform1i(p.shadowMap, 1);
        glUniform3f(p.shadowBias, sun.normalOffset, sun.depthBias, sun.slopeBias);
        // One texel in texture coordinates, for stepping to neighbours in the map: 1/2048 for a
        // map of 2048. The test keeps a missing map from dividing by zero.
        glUniform1f(p.shadowTexel, shadowSize > 0 ? 1.0f / static_cast<float>(shadowSize) : 0.0f);
        // Takes the first lights of the list as they come, so which ones survive the limit depends
        // on the order the view lists them in.
        const int lights = std::min(static_cast<int>(view.lights.size()), kMaxLights);
        glUniform1i(p.lightCount, lights);
        std::array<float, 4 * kMaxLights> pos{};
        std::array<float, 3 * kMaxLights> col{};
        for (int i = 0; i < lights; ++i) {
            const LightItem& lamp = view.lights[static_cast<size_t>(i)];
            const size_t k = static_cast<size_t>(i);
            // Four floats a lamp, with the range packed as the fourth, and three for the colour:
            // lamp 2 fills pos[8] to pos[11] and col[6] to col[8].
            pos[k * 4] = lamp.position.x, pos[k * 4 + 1] = lamp.position.y, pos[k * 4 + 2] = lamp.position.z;
            pos[k * 4 + 3] = lamp.range;
            col[k * 3] = lamp.color.r, col[k * 3 + 1] = lamp.color.g, col[k * 3 + 2] = lamp.color.b;
        }
        glUniform4fv(p.lightPosition, kMaxLights, pos.data());
        glUniform3fv(p.lightColor, kMaxLights, col.data());
        const int spots = std::min(static_cast<int>(view.spots.size()), kMaxSpots);
        glUniform1i(p.spotCount, spots);
        std::array<float, 4 * kMaxSpots> spotPos{};
        std::array<float, 4 * kMaxSpots> spotDir{};
        std::array<float, 3 * kMaxSpots> spotCol{};
        for (int i = 0; i < spots; ++i) {
            const LightItem& spot = view.spots[static_cast<size_t>(i)];
            const size_t k = static_cast<size_t>(i);
            spotPos[k * 4] = spot.position.x, spotPos[k * 4 + 1] = spot.position.y;
            spotPos[k * 4 + 2] = spot.position.z, spotPos[k * 4 + 3] = spot.range;
            // The spare fourth float of the direction carries the cosine of the cone, as that of
            // the position carries the range.
            spotDir[k * 4] = spot.direction.x, spotDir[k * 4 + 1] = spot.direction.y;
            spotDir[k * 4 + 2] = spot.direction.z, spotDir[k * 4 + 3] = spot.cosCone;
            spotCol[k * 3] = spot.color.r, spotCol[k * 3 + 1] = spot.color.g,
                        spotCol[k * 3 + 2] = spot.color.b;
        }
        glUniform4fv(p.spotPosition, kMaxSpots, spotPos.data());
        glUniform4fv(p.spotDirection, kMaxSpots, spotDir.data());
        glUniform3fv(p.spotColor, kMaxSpots, spotCol.data());
    }

    // Draws one list of items, either opaque or transparent. Depth writing and blending are left
    // to the caller; only culling and the winding are set here, batch by batch.
    void drawSurfaces(const std::vector<const DrawItem*>& items, const SceneView& view, int features,
                      bool transparent, const Mat4& viewProjection, const SunShadow& sun, bool shadows,
                      float time) {
        const std::vector<Batch> batches = batch(items, view.cameraPosition, transparent);
        const SurfaceSet& set = surfaceSet(features);
        int current = -1;
        for (const Batch& b : batches) {
            const int s = static_cast<int>(b.surface);
            // Sending the uniforms is the costly part, so it happens only when the surface changes
            // from one batch to the next. Starting at -1 makes the first batch send them.
            if (s != current) {
                current = s;
                setSurfaceUniforms(set[static_cast<size_t>(s)], view, viewProjection, sun, shadows, time);
            }
            glFrontFace(b.mirrored ? kMirroredFront : kFront);
            if (b.mesh->twoSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
            glBindVertexArray(b.mesh->vao);
            bindInstances(b.first);
            glDrawArraysInstanced(GL_TRIANGLES, 0, b.mesh->count, static_cast<GLsizei>(b.count));
        }
        // The last batch may have been a mirrored one; later draws expect the usual winding.
        // Culling is left as that batch had it, so the sky and the effects do not rely on it.
        glFrontFace(kFront);
    }

    void drawSky(const SceneView& view) {
        glUseProgram(skyProgram);
        // World directions through the screen's edges: the camera's right and up scaled by the
        // half-extents of the view at one metre, and its forward.
        const Vector3 right{view.view.at(0, 0), view.view.at(0, 1), view.view.at(0, 2)};
        const Vector3 up{view.view.at(1, 0), view.view.at(1, 1), view.view.at(1, 2)};
        // In a perspective matrix these entries are the inverse half-extents at one metre. A
        // vertical field of view of 60 degrees has 1.732 at (1, 1), so `sy` is 0.577 long; at 16:9
        // the entry at (0, 0) is 0.974 and `sx` is 1.026 long.
        const Vector3 sx = right * (1.0f / view.projection.at(0, 0)),
                      sy = up * (1.0f / view.projection.at(1, 1));
        const Vector3 f = view.cameraForward;
        // Stored column by column, so the matrix times (x, y, 1), with x and y from -1 to 1 over
        // the screen, is the world direction through that point.
        const std::array<float, 9> rays = {sx.x, sx.y, sx.z, sy.x, sy.y, sy.z, f.x, f.y, f.z};
        glUniformMatrix3fv(skyRays, 1, GL_FALSE, rays.data());
        const Lighting& l = view.light;
        glUniform3f(skyHorizon, l.horizon.r, l.horizon.g, l.horizon.b);
        glUniform3f(skyZenith, l.zenith.r, l.zenith.g, l.zenith.b);
        glUniform3f(skyToSun, l.toSun.x, l.toSun.y, l.toSun.z);
        glUniform1f(skySunGlow, 1.0f - l.night);
        glDisable(GL_CULL_FACE);  // the screen's triangle winds the other way round
        // The sky leaves no depth behind, so transparent items and effects drawn after it are
        // tested against the opaque world alone.
        glDepthMask(GL_FALSE);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // glClear obeys the depth mask. Left off, it would keep the next frame from clearing its
        // shadow map and its depth.
        glDepthMask(GL_TRUE);
    }

    // Builds the particles and lines as triangles in world space on the CPU and draws them with a
    // single call. The caller has to have turned culling off, because the ribbons of lines can
    // wind either way.
    void drawEffects(const SceneView& view, const Mat4& viewProjection) {
        effects.clear();
        // Billboards face the camera: its right and up in world space are the view's rows.
        const Vector3 right{view.view.at(0, 0), view.view.at(0, 1), view.view.at(0, 2)};
        const Vector3 up{view.view.at(1, 0), view.view.at(1, 1), view.view.at(1, 2)};
        auto push = [&](const Vector3& p, float u, float v, const Color& c) {
            effects.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
        };
        for (const ParticleItem& p : view.particles) {
            // Half the size each way from the middle: a particle of size 2 reaches 1 m along the
            // camera's right and up.
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const Vector3 a = p.position - r - u, b = p.position + r - u, c = p.position + r + u,
                          d = p.position - r + u;
            // Two triangles, a-b-c and a-c-d, as there is no index buffer. u and v run from -1 to
            // 1 with 0 in the middle of the quad.
            push(a, -1, -1, p.color), push(b, 1, -1, p.color), push(c, 1, 1, p.color);
            push(a, -1, -1, p.color), push(c, 1, 1, p.color), push(d, -1, 1, p.color);
        }
        for (const LineItem& line : view.lines) {
            const size_t n = line.points.size();
            // Written as i + 1 < n because n - 1 would wrap round for an empty line. Lines of no
            // points or one point draw nothing, so the divisions by n - 1 below do not meet a
            // zero.
            for (size_t i = 0; i + 1 < n; ++i) {
                // The place along the line is counted in points, not in metres. With 5 points,
                // segment 1 runs from 0.25 to 0.5; a width going from 1 to 0 then gives the
                // half-widths w0 = 0.375 and w1 = 0.25.
                const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
                const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
                // A line on the ground floats a hand's width over it, clear of the road's depth.
                const Vector3 lift{0, line.flat ? 0.12f : 0.0f, 0};
                const Vector3 p0 = line.points[i] + lift, p1 = line.points[i + 1] + lift;
                const Vector3 dir = p1 - p0;
                // A flat line spreads level with the ground, across its own direction. Other lines
                // spread at right angles to both the segment and the sight line, so the ribbon
                // turns its broad side to the camera.
                Vector3 side = line.flat ? Vector3::cross(Vector3::up(), dir)
                                         : Vector3::cross(dir, view.cameraPosition - p0);
                // The cross product vanishes for two points in the same place, for a flat segment
                // that runs straight up and for one that points at the camera. Such a segment has
                // no side to spread to and is skipped before normalizing.
                if (side.magnitude() < 1e-5f) continue;
                side = side.normalized();
                const float w0 = (line.startWidth + (line.endWidth - line.startWidth) * t0) * 0.5f;
                const float w1 = (line.startWidth + (line.endWidth - line.startWidth) * t1) * 0.5f;
                const Color c0 = Color::lerp(line.startColor, line.endColor, t0);
                const Color c1 = Color::lerp(line.startColor, line.endColor, t1);
                // u is held at 0 along the ribbon and v runs from -0.6 to 0.6 across it, so
                // besides the position only the colour changes along its length.
                push(p0 - side * w0, 0, -0.6f, c0), push(p0 + side * w0, 0, 0.6f, c0),
                    push(p1 + side * w1, 0, 0.6f, c1);
                push(p0 - side * w0, 0, -0.6f, c0), push(p1 + side * w1, 0, 0.6f, c1),
                    push(p1 - side * w1, 0, -0.6f, c1);
            }
        }
        if (effects.empty()) return;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Effects are hidden by what stands in front of them but write no depth, so overlapping
        // ones blend instead of cutting each other off.
        glDepthMask(GL_FALSE);
        glUseProgram(effectProgram);
        glUniformMatrix4fv(effectViewProjection, 1, GL_FALSE, viewProjection.m.data());
        glUniform3f(effectEye, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
        glUniform3f(effectFogColor, view.light.horizon.r, view.light.horizon.g, view.light.horizon.b);
        glUniform2f(effectFog, view.farPlane * 0.3f, view.farPlane * 0.97f);
        glBindVertexArray(effectVao);
        glBindBuffer(GL_ARRAY_BUFFER, effectVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effects.size() * sizeof(EffectVertex)),
                     effects.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(effects.size()));
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Draws the world at the chosen resolution and leaves the screen's framebuffer and full
    // viewport set for the interface.
    void drawScene(World& world, int screenWidth, int screenHeight) {
        const RenderSettings& quality = world.service<RenderSettings>();
        const float scale = std::clamp(quality.resolutionScale(), 0.25f, 1.0f);
        int width = screenWidth, height = screenHeight;
        GLuint target = 0;
        if (scale < 0.999f) {
            // A 1920 x 1080 screen at 0.75 is drawn at 1440 x 810. At least one pixel is kept each
            // way, as a tiny window could round to nothing and the aspect ratio divides by the
            // height.
            width = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenWidth) * scale)));
            height = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenHeight) * scale)));
            target = sceneTarget(width, height);
            // Without an offscreen target the world is drawn at full size straight to the screen,
            // and the stretching below is skipped.
            if (target == 0) width = screenWidth, height = screenHeight;
        }
        drawWorld(world, width, height, target);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenWidth, screenHeight);
        if (target != 0) {
            // Stretched over the screen, smoothly, by a textured quad: the software renderer's
            // blit filters three times slower than its plain textured fill.
            glDisable(GL_DEPTH_TEST);
            // The picture has to replace the screen's pixels as they are, whatever state the
            // passes before left.
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            glUseProgram(upscaleProgram);
            glUniform1i(upscalePicture, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, sceneColor);
            // Half size is doubled pixel for pixel, a third cheaper than filtering; other
            // sizes are filtered.
            const GLint filter =
                2 * width >= screenWidth - 1 && 2 * width <= screenWidth + 1 ? GL_NEAREST : GL_LINEAR;
            // The one-pixel leeway in the test above is for odd widths: 1367 at half size rounds
            // to 684, which doubles to 1368. The width speaks for both sides because they share
            // one scale.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            // The next frame draws into this texture again, so it is not left bound for reading
            // meanwhile.
            glBindTexture(GL_TEXTURE_2D, 0);
            glDepthMask(GL_TRUE);
        }
    }

    // Draws the 3D world into `target` at the given size. It can change the framebuffer, the
    // viewport and the texture units on the way, and ends with `target` bound, unit 0 active and
    // no vertex array.
    void drawWorld(World& world, int width, int height, GLuint target) {
        const SceneView view =
            collectSceneView(world, static_cast<float>(width) / static_cast<float>(height));
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, width, height);
        // Without a camera there is no sky to cover the picture, so here the colour is cleared as
        // well.
        if (!view.hasCamera) {
            glClearColor(0.06f, 0.09f, 0.13f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        const RenderSettings& settings = world.service<RenderSettings>();
        int features = 0;
        const float time = Time::timeSinceLevelLoad();
        // Asked every frame, so a changed setting takes effect at the next one. It has to come
        // before the features are chosen, since they depend on whether a map exists.
        ensureShadowMap(settings.shadowMapSize());
        const bool shadows = shadowFbo != 0;
        if (shadows) features |= shaders::kShadows;
        // Soft filtering needs a map to read, so its bit is set only together with kShadows.
        if (shadows && settings.shadowFilterTaps() >= 2) features |= shaders::kSoftShadows;
        if (settings.detailedSurfaces()) features |= shaders::kDetail;
        // The box is 140 m across, so a map of 2048 texels has about 7 cm to a texel. The size 0
        // without shadows turns off the snapping and the biases, whose values are still sent to
        // the programs.
        const SunShadow sun = SunShadow::around(view.cameraPosition, view.cameraForward, view.light.toSun,
                                                70.0f, shadows ? shadowSize : 0);
        if (shadows) drawShadows(view, sun.viewProjection);
        // The shadow map's making and its drawing both change the framebuffer, and the pass its
        // viewport too, so the world's are set again.
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, width, height);
        // The sky covers every pixel the world leaves, so only depth needs clearing.
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Faces turned away are skipped; batches of mirrored objects swap which side is in front.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Has to be the unit that setSurfaceUniforms gives as the shadow sampler.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture : 0);
        const Mat4 viewProjection = view.projection * view.view;
        std::vector<const DrawItem*> opaque, transparent;
        for (const DrawItem& item : view.items) {
            // Fully transparent items would change no colour, but among the opaque ones they would
            // still write depth and hide what is behind them.
            if (item.color.a <= 0.0f) continue;
            (item.transparent ? transparent : opaque).push_back(&item);
        }
        // Opaque items go first so that their depth is there for the later passes. The sky
        // follows, and the transparent items come after it because blending needs the finished
        // background behind them.
        drawSurfaces(opaque, view, features, false, viewProjection, sun, shadows, time);
        drawSky(view);
        if (!transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent items are tested against the opaque depth but do not write their own, or
            // a near pane would hide effects and panes drawn behind it later.
            glDepthMask(GL_FALSE);
            drawSurfaces(transparent, view, features, true, viewProjection, sun, shadows, time);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glDisable(GL_CULL_FACE);
        drawEffects(view, viewProjection);
        // The shadow map is taken off its unit before the next frame draws into it, and unit 0 is
        // made active again, which the texture calls in ensureShadowMap rely on to leave unit 1
        // alone.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(0);
    }
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because a unique_ptr can only delete a complete type, and Impl is complete only
// from its definition above.
GlRenderer::~GlRenderer() = default;

// Needs a current context. Returns null with the reason in `error` when the context is too old or
// a program or the interface painter cannot be built.
std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    // Versions are compared as major times ten plus minor, so 33 stands for 3.3 on the desktop and
    // 30 for ES 3.0.
    const int needed = gles::contextIsDesktopGl() ? 33 : 30;
    if (gles::contextVersion() < needed) {
        error = std::string(gles::contextIsDesktopGl() ? "OpenGL 3.3" : "OpenGL ES 3.0") +
                " is not available (the context offers " + version() + ")";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->build(error)) return nullptr;
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::draw(World& world, int width, int height) {
    // A minimized window can report a size of 0, which would end in a division by zero in the
    // aspect ratio.
    width = std::max(width, 1);
    height = std::max(height, 1);
    impl_->drawScene(world, width, height);
    // Comes after the scene, on the screen itself and at its full size, so letters stay sharp when
    // the world is drawn smaller.
    impl_->painter->draw(world, width, height);
}

std::string GlRenderer::version() {
    // glGetString gives null when it fails, and a std::string must not be built from a null
    // pointer.
    const GLubyte* v = glGetString(GL_VERSION);
    return v ? reinterpret_cast<const char*>(v) : "(unknown)";
}

void GlRenderer::finish() {
    // Waits until the GPU has carried out the commands given so far, where glFlush would only send
    // them off.
    glFinish();
}

// Returns tightly packed RGB rows, top row first, from the framebuffer bound for reading. Neither
// size may be negative, as both are turned into size_t for the buffer lengths.
std::vector<unsigned char> GlRenderer::readPixels(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA in bytes is the format OpenGL ES also has to accept for a framebuffer like the
    // screen's; plain RGB is not promised there. So four bytes are read and the alpha is dropped
    // below.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL's rows run bottom-up; images top-down.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // In a picture 2 wide and 3 high, y = 0 reads from byte (3 - 1 - 0) * 2 * 4 = 16, the last
        // row OpenGL delivered, and writes from byte 0.
        const unsigned char* src =
            rgba.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
        unsigned char* dst = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return rgb;
}

}  // namespace engine::desktop
