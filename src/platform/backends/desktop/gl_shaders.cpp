#include "platform/backends/desktop/gl_shaders.hpp"

namespace engine::desktop::shaders {

const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vSun;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = aColor * aTint;
    vSun = uSunViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

namespace {

const char* const kSurfaceCommon = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vSun;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end
uniform float uTime;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uSurfaceTexture;
uniform int uLightCount;
uniform vec4 uLightPosition[4];  // xyz, range
uniform vec3 uLightColor[4];
out vec4 oColor;

float sunShadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vSun.xyz / vSun.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - max(dot(n, uToSun), 0.0);
    return texture(uShadowMap, vec3(p.xy, p.z - 0.0008 - 0.0025 * slope));
}

vec3 lit(vec3 base, vec3 n) {
    float sun = max(dot(n, uToSun), 0.0);
    if (sun > 0.0) sun *= sunShadow(n);
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uSunColor * sun;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uLightPosition[i].w, 0.0, 1.0);
        light += uLightColor[i] * fall * fall * (0.35 + 0.65 * max(dot(n, d / max(dist, 0.001)), 0.0));
    }
    return base * light;
}

vec3 fogged(vec3 c, float amount) {
    float f = smoothstep(uFog.x, uFog.y, distance(vWorld, uEye)) * amount;
    return mix(c, uFogColor, f);
}

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
)";

const char* const kSurfaceMain = R"(
void main() {
    vec3 n = normalize(vNormal);
#if defined(SURFACE_UNLIT)
    oColor = vec4(fogged(vColor.rgb, 0.6), vColor.a);
#elif defined(SURFACE_WATER)
    // Two sets of travelling waves tilt the normal; the colour runs between the harbour's blues.
    vec2 p = vWorld.xz;
    float a = sin(p.x * 0.31 + uTime * 1.4) + sin(p.y * 0.23 - uTime * 1.1 + p.x * 0.07);
    float b = sin((p.x + p.y) * 0.57 + uTime * 2.1) * 0.5 + sin((p.x - p.y) * 0.83 - uTime * 1.7) * 0.5;
    vec3 wn = normalize(vec3(cos(p.x * 0.31 + uTime * 1.4) * 0.09 + b * 0.05, 1.0,
                             cos(p.y * 0.23 - uTime * 1.1) * 0.09 - b * 0.04));
    vec3 deep = vec3(0.180, 0.435, 0.620);
    vec3 shallow = vec3(0.247, 0.561, 0.749);
    vec3 base = mix(deep, shallow, clamp(0.5 + 0.22 * a + 0.18 * b, 0.0, 1.0));
    vec3 toEye = normalize(uEye - vWorld);
    float fresnel = pow(1.0 - max(dot(wn, toEye), 0.0), 3.0);
    vec3 c = lit(base, wn) + uFogColor * fresnel * 0.35;
    float glint = pow(max(dot(reflect(-uToSun, wn), toEye), 0.0), 60.0);
    c += uSunColor * glint * 0.9;
    c += vec3(0.9, 0.95, 1.0) * smoothstep(0.82, 1.0, 0.5 + 0.5 * b) * 0.18;  // crests
    oColor = vec4(fogged(c, 1.0), 1.0);
#elif defined(SURFACE_STREETS)
    vec3 base = vColor.rgb;
    if (n.y > 0.5) {
        vec2 uv = vWorld.xz / 60.0;
        base = texture(uSurfaceTexture, uv).rgb;
    }
    oColor = vec4(fogged(lit(base, n), 1.0), 1.0);
#elif defined(SURFACE_FACADE)
    vec3 base;
    if (n.y > 0.5) {
        base = vColor.rgb * 0.62;  // the roof
    } else {
        float along = abs(n.x) > 0.5 ? vWorld.z : vWorld.x;
        // Each face reads as a row of buildings: a tint per 13.3 m front.
        float lot = floor(along / 13.333);
        float shade = 0.86 + 0.22 * hash(vec2(lot, floor(vWorld.x * 0.01 + vWorld.z * 0.013)));
        vec2 cell = vec2(along / 3.0, vWorld.y / 3.0);
        vec2 uv = vec2(fract(cell.x), cell.y < 1.0 ? 0.5 + 0.5 * fract(cell.y) : 0.5 * fract(cell.y));
        vec4 t = textureGrad(uSurfaceTexture, uv, dFdx(cell) * vec2(1.0, 0.5), dFdy(cell) * vec2(1.0, 0.5));
        float w = hash(floor(cell));
        vec3 glass = vec3(0.357, 0.463, 0.565) * (0.78 + 0.35 * w);
        base = mix(glass, vColor.rgb * shade * (1.0 - 0.3 * t.g), t.r);
        float edge = smoothstep(0.04, 0.0, abs(fract(along / 13.333) - 0.5) - 0.49);
        base *= 1.0 - 0.25 * edge;
    }
    oColor = vec4(fogged(lit(base, n), 1.0), 1.0);
#else
    oColor = vec4(fogged(lit(vColor.rgb, n), 1.0), vColor.a);
#endif
}
)";

}  // namespace

std::string surface(const char* define) {
    return std::string("#version 330 core\n#define ") + define + "\n" + kSurfaceCommon + kSurfaceMain;
}

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uSunViewProjection;
void main() {
    gl_Position = uSunViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);  // at the far plane: drawn only where nothing else is
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uToSun;
out vec4 oColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = mix(uHorizon, uZenith, smoothstep(0.0, 0.45, dir.y));
    float sun = max(dot(dir, uToSun), 0.0);
    c += vec3(1.0, 0.95, 0.8) * (pow(sun, 600.0) * 0.8 + pow(sun, 12.0) * 0.12);
    oColor = vec4(c, 1.0);
}
)";

const char* const kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kEffectFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 oColor;
void main() {
    // uv (0, 0) is the middle of a particle; lines keep uv.x at 0 and fade only across.
    float r = length(vUv);
    float a = smoothstep(1.0, 0.45, r);
    if (a <= 0.0) discard;
    float f = smoothstep(uFog.x, uFog.y, distance(vWorld, uEye)) * 0.7;
    oColor = vec4(mix(vColor.rgb, uFogColor, f), vColor.a * a);
}
)";

const char* const kUiVertex = R"(#version 330 core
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

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uAtlas, vUv);
}
)";

}  // namespace engine::desktop::shaders
