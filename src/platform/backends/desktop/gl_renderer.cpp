#include "platform/backends/desktop/gl_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/backends/desktop/interface_view.hpp"
#include "platform/backends/desktop/primitive_mesh.hpp"
#include "platform/backends/desktop/scene_view.hpp"
#include "platform/backends/desktop/text_font.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/fader/screen_fader.hpp"

namespace engine::desktop {

namespace {

constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uEye;
uniform vec3 uSky;
uniform float uFogDistance;
out vec4 oColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = uColor.rgb * (0.28 + 0.17 * sky + 0.6 * diffuse);
    float fog = clamp(distance(vWorld, uEye) / uFogDistance, 0.0, 1.0);
    oColor = vec4(mix(lit, uSky, fog * fog * 0.85), uColor.a);
}
)";

constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 oColor;
void main() {
    oColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

constexpr std::array<float, 3> kSky = {0.62f, 0.76f, 0.90f};
constexpr PrimitiveType kShapes[] = {PrimitiveType::Cube,     PrimitiveType::Sphere, PrimitiveType::Capsule,
                                     PrimitiveType::Cylinder, PrimitiveType::Plane,  PrimitiveType::Quad};

struct UiVertex {
    float x, y, u, v, r, g, b, a;
};

GLuint compile(GLenum type, const char* source, std::string& error) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("a shader did not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (vs == 0) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("a shader program did not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

const void* offsetOf(size_t bytes) {
    // OpenGL takes attribute offsets into the bound buffer as pointers.
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// The inverse transpose of the model's upper 3 x 3, up to a positive factor (the cofactors),
// which is all normals need before they are normalised.
std::array<float, 9> normalMatrix(const Mat4& m) {
    const auto a = [&](int r, int c) { return m.at(r, c); };
    std::array<float, 9> cof{};  // column-major 3 x 3
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[static_cast<size_t>(c * 3 + r)] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    }
    const float det = a(0, 0) * cof[0] + a(0, 1) * cof[3] + a(0, 2) * cof[6];
    if (det < 0.0f)
        for (float& v : cof) v = -v;
    return cof;
}

void pushRect(std::vector<UiVertex>& out, const Rect& r, float u0, float v0, float u1, float v1,
              const Color& c) {
    const UiVertex bl{r.x, r.y, u0, v1, c.r, c.g, c.b, c.a};
    const UiVertex br{r.xMax(), r.y, u1, v1, c.r, c.g, c.b, c.a};
    const UiVertex tr{r.xMax(), r.yMax(), u1, v0, c.r, c.g, c.b, c.a};
    const UiVertex tl{r.x, r.yMax(), u0, v0, c.r, c.g, c.b, c.a};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

}  // namespace

struct GlRenderer::Impl {
    GLuint sceneProgram = 0;
    GLuint uiProgram = 0;
    struct Shape {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei count = 0;
    };
    std::array<Shape, std::size(kShapes)> shapes{};
    GLuint uiVao = 0;
    GLuint uiVbo = 0;
    GLuint atlas = 0;
    TextFont font;
    std::vector<UiVertex> uiVertices;

    GLint uModel = -1, uViewProjection = -1, uNormalMatrix = -1, uColor = -1, uToLight = -1, uEye = -1,
          uSky = -1, uFog = -1, uScreen = -1, uAtlas = -1;

    ~Impl() {
        for (Shape& s : shapes) {
            glDeleteBuffers(1, &s.vbo);
            glDeleteVertexArrays(1, &s.vao);
        }
        glDeleteBuffers(1, &uiVbo);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteTextures(1, &atlas);
        glDeleteProgram(sceneProgram);
        glDeleteProgram(uiProgram);
    }

    void uploadShapes() {
        for (size_t i = 0; i < std::size(kShapes); ++i) {
            const std::vector<MeshVertex> v = buildPrimitive(kShapes[i]);
            Shape& s = shapes[i];
            glGenVertexArrays(1, &s.vao);
            glGenBuffers(1, &s.vbo);
            glBindVertexArray(s.vao);
            glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(),
                         GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetOf(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetOf(3 * sizeof(float)));
            s.count = static_cast<GLsizei>(v.size());
        }
        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetOf(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetOf(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetOf(4 * sizeof(float)));
        glBindVertexArray(0);

        glGenTextures(1, &atlas);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, font.atlas().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void drawScene(World& world, int width, int height) {
        const SceneView view =
            collectSceneView(world, static_cast<float>(width) / static_cast<float>(height));
        if (!view.hasCamera) {
            glClearColor(0.08f, 0.08f, 0.1f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        glClearColor(kSky[0], kSky[1], kSky[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);  // mirrored (negatively scaled) objects keep their faces
        glUseProgram(sceneProgram);
        const Mat4 viewProjection = view.projection * view.view;
        glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, viewProjection.m.data());
        const float l[3] = {0.35f, 0.85f, -0.4f};
        const float len = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
        glUniform3f(uToLight, l[0] / len, l[1] / len, l[2] / len);
        glUniform3f(uEye, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
        glUniform3f(uSky, kSky[0], kSky[1], kSky[2]);
        glUniform1f(uFog, std::max(view.farPlane * 0.6f, 1.0f));
        // Opaque shapes first; see-through ones after, without writing depth.
        for (const bool transparent : {false, true}) {
            if (transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            for (const DrawItem& item : view.items) {
                if ((item.color.a < 0.999f) != transparent || item.color.a <= 0.0f) continue;
                const Shape& s = shapes[static_cast<size_t>(item.shape)];
                glUniformMatrix4fv(uModel, 1, GL_FALSE, item.model.m.data());
                const std::array<float, 9> n = normalMatrix(item.model);
                glUniformMatrix3fv(uNormalMatrix, 1, GL_FALSE, n.data());
                glUniform4f(uColor, item.color.r, item.color.g, item.color.b, item.color.a);
                glBindVertexArray(s.vao);
                glDrawArrays(GL_TRIANGLES, 0, s.count);
            }
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    void drawInterface(World& world, int width, int height) {
        uiVertices.clear();
        const Vector2 solid = font.solidUv();
        for (const InterfaceItem& item : collectInterface(world)) {
            if (item.kind == InterfaceItem::Kind::Rectangle) {
                pushRect(uiVertices, item.rect, solid.x, solid.y, solid.x, solid.y, item.color);
                continue;
            }
            const std::vector<GlyphQuad> glyphs = font.layout(item.text, item.rect, item.pixelSize);
            // A dark outline keeps light text readable on light buttons.
            const float o = std::max(1.0f, std::round(item.pixelSize / 18.0f));
            const Color shade{0.05f, 0.05f, 0.08f, item.color.a * 0.85f};
            for (const Vector2 d : {Vector2{-o, 0}, Vector2{o, 0}, Vector2{0, -o}, Vector2{0, o}}) {
                for (const GlyphQuad& g : glyphs) {
                    const Rect r{g.screen.x + d.x, g.screen.y + d.y, g.screen.width, g.screen.height};
                    pushRect(uiVertices, r, g.u0, g.v0, g.u1, g.v1, shade);
                }
            }
            for (const GlyphQuad& g : glyphs)
                pushRect(uiVertices, g.screen, g.u0, g.v0, g.u1, g.v1, item.color);
        }
        if (auto* fader = world.findService<ScreenFader>()) {
            const Color c = fader->overlayColor();
            if (c.a > 0.0f) {
                pushRect(uiVertices, {0, 0, static_cast<float>(width), static_cast<float>(height)}, solid.x,
                         solid.y, solid.x, solid.y, c);
            }
        }
        if (uiVertices.empty()) return;
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(uiProgram);
        glUniform2f(uScreen, static_cast<float>(width), static_cast<float>(height));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glUniform1i(uAtlas, 0);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)),
                     uiVertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices.size()));
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (the context offers " + std::to_string(epoxy_gl_version()) + ")";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->sceneProgram = link(kSceneVertex, kSceneFragment, error);
    if (impl->sceneProgram == 0) return nullptr;
    impl->uiProgram = link(kUiVertex, kUiFragment, error);
    if (impl->uiProgram == 0) return nullptr;
    const GLuint sp = impl->sceneProgram;
    impl->uModel = glGetUniformLocation(sp, "uModel");
    impl->uViewProjection = glGetUniformLocation(sp, "uViewProjection");
    impl->uNormalMatrix = glGetUniformLocation(sp, "uNormalMatrix");
    impl->uColor = glGetUniformLocation(sp, "uColor");
    impl->uToLight = glGetUniformLocation(sp, "uToLight");
    impl->uEye = glGetUniformLocation(sp, "uEye");
    impl->uSky = glGetUniformLocation(sp, "uSky");
    impl->uFog = glGetUniformLocation(sp, "uFogDistance");
    impl->uScreen = glGetUniformLocation(impl->uiProgram, "uScreen");
    impl->uAtlas = glGetUniformLocation(impl->uiProgram, "uAtlas");
    impl->uploadShapes();
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::draw(World& world, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    glViewport(0, 0, width, height);
    impl_->drawScene(world, width, height);
    impl_->drawInterface(world, width, height);
}

std::string GlRenderer::version() {
    const GLubyte* v = glGetString(GL_VERSION);
    return v ? reinterpret_cast<const char*>(v) : "(unknown)";
}

std::vector<unsigned char> GlRenderer::readPixels(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL's rows run bottom-up; images top-down.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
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
