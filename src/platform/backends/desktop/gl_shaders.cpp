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
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vSun;
out vec3 vAmbient;
out vec3 vSunLight;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Faces are flat, so the sun and the sky light them per corner exactly; only the shadow
    // and the point lights are left to each pixel.
    vec3 n = normalize(mat3(model) * aNormal);
    vNormal = n;
    vAmbient = uAmbient * (0.8 + 0.2 * n.y);
    vSunLight = uSunColor * max(dot(n, uToSun), 0.0);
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
in vec3 vAmbient;
in vec3 vSunLight;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end
uniform float uTime;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform int uLightCount;
uniform vec4 uLightPosition[4];  // xyz, range
uniform vec3 uLightColor[4];
out vec4 oColor;

float sunShadow() {
    vec3 p = vSun.xyz / vSun.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
}

vec3 pointLights(vec3 n) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uLightPosition[i].w, 0.0, 1.0);
        light += uLightColor[i] * fall * fall * (0.15 + 0.85 * max(dot(n, d / max(dist, 0.001)), 0.0));
    }
    return light;
}

vec3 lit(vec3 base, vec3 n) {
    vec3 sun = vSunLight;
    if (uShadows != 0 && sun.r + sun.g + sun.b > 0.0) sun *= sunShadow();
    vec3 light = vAmbient + sun;
    if (uLightCount > 0) light += pointLights(n);
    return base * light;
}

// The water's own normal changes per pixel, so it is lit here in full.
vec3 litWater(vec3 base, vec3 n) {
    vec3 sun = uSunColor * max(dot(n, uToSun), 0.0);
    if (uShadows != 0) sun *= sunShadow();
    vec3 light = uAmbient + sun;
    if (uLightCount > 0) light += pointLights(n);
    return base * light;
}

vec3 fogged(vec3 c, float amount) {
    float f = smoothstep(uFog.x, uFog.y, distance(vWorld, uEye)) * amount;
    return mix(c, uFogColor, f);
}

float hash(vec2 p) {
    // Enough for whole-number cells, and cheap (no sine).
    return fract(p.x * 0.7548777 + p.y * 0.5698403 + fract(p.x * p.y * 0.1031) * 0.5);
}

// A line of half width `w` at distance `d`, smoothed over a pixel of `fw` metres; thin lines fade
// as they shrink below a pixel rather than shimmer.
float band(float d, float w, float fw) {
    return (1.0 - smoothstep(w - fw * 0.5, w + fw * 0.5, d)) * min(1.0, 2.0 * w / max(fw, 1e-4));
}

// The city's streets, worked out per pixel (cheaper than a texture in a software renderer): a
// 20 m street on every 60 m line of x and z through the origin, four 3.5 m lanes between 3 m
// pavements, dashed white lane lines, a double yellow centre line, white edge lines, kerbs,
// paving slabs and zebra crossings beside every junction.
vec3 streets(vec2 w) {
    const vec3 asphalt = vec3(0.227, 0.239, 0.259);
    const vec3 pavement = vec3(0.655, 0.639, 0.612);
    const vec3 kerb = vec3(0.77, 0.752, 0.72);
    const vec3 white = vec3(0.91, 0.91, 0.91);
    const vec3 yellow = vec3(0.898, 0.725, 0.133);
    vec2 t = w - 60.0 * floor(w / 60.0 + 0.5);  // from the nearest street lines
    vec2 a = abs(t);
    float fw = max(max(abs(dFdx(w.x)), abs(dFdy(w.x))), max(abs(dFdx(w.y)), abs(dFdy(w.y))));
    float onRoad = max(step(a.x, 7.0), step(a.y, 7.0));
    float inJunction = step(a.x, 10.0) * step(a.y, 10.0);
    // Pavement: slabs with joints, a kerb along the road.
    vec2 slab = abs(fract((a + 0.75) / 1.5) - 0.5) * 1.5;
    float joint = max(band(slab.x, 0.03, fw), band(slab.y, 0.03, fw));
    float edge = min(a.x < 10.0 ? a.x : 99.0, a.y < 10.0 ? a.y : 99.0);
    vec3 side = mix(pavement * (1.0 - 0.16 * joint), kerb, step(edge, 7.3));
    // Markings of the street along z (x fixed) and of the one along x.
    float dashZ = step(fract(t.y / 6.0), 0.5), dashX = step(fract(t.x / 6.0), 0.5);
    float whiteZ = max(band(abs(a.x - 3.5), 0.075, fw) * dashZ, band(abs(a.x - 6.65), 0.075, fw));
    float whiteX = max(band(abs(a.y - 3.5), 0.075, fw) * dashX, band(abs(a.y - 6.65), 0.075, fw));
    float yellowZ = band(abs(a.x - 0.18), 0.08, fw), yellowX = band(abs(a.y - 0.18), 0.08, fw);
    float zebraZ = step(10.5, a.y) * step(a.y, 13.5) * step(fract((t.x + 7.0) / 1.2), 0.5);
    float zebraX = step(10.5, a.x) * step(a.x, 13.5) * step(fract((t.y + 7.0) / 1.2), 0.5);
    float alongZ = step(a.x, 7.0) * step(10.0, a.y), alongX = step(a.y, 7.0) * step(10.0, a.x);
    float whiteMark = max(alongZ * max(whiteZ, zebraZ), alongX * max(whiteX, zebraX)) * (1.0 - inJunction);
    float yellowMark = max(alongZ * yellowZ * (1.0 - zebraZ), alongX * yellowX * (1.0 - zebraX)) * (1.0 - inJunction);
    vec3 road = mix(mix(asphalt, white, whiteMark), yellow, yellowMark);
    return mix(side, road, onRoad);
}

// Windows in rows on 3 m bays and storeys, shop fronts on the ground floor, a tint per 13.3 m
// front so one block reads as several buildings.
vec3 facade(vec3 n) {
    float along = abs(n.x) > 0.5 ? vWorld.z : vWorld.x;
    vec2 cell = vec2(along / 3.0, vWorld.y / 3.0);
    vec2 f = fract(cell);
    float fw = max(fwidth(cell.x), fwidth(cell.y));
    float lot = floor(along / 13.333);
    float shade = 0.88 + 0.2 * hash(vec2(lot, floor(vWorld.x * 0.01 + vWorld.z * 0.013)));
    vec3 wall = vColor.rgb * shade;
    float ground = step(cell.y, 1.0);
    vec2 lo = mix(vec2(0.25, 0.3), vec2(0.08, 0.12), ground);
    vec2 hi = mix(vec2(0.75, 0.82), vec2(0.92, 0.77), ground);
    float glass = step(lo.x, f.x) * step(f.x, hi.x) * step(lo.y, f.y) * step(f.y, hi.y);
    float frame = step(lo.x - 0.035, f.x) * step(f.x, hi.x + 0.035) * step(lo.y - 0.035, f.y) * step(f.y, hi.y + 0.035);
    float sign = ground * step(0.8, f.y) * step(f.y, 0.95);
    vec3 pane = vec3(0.357, 0.463, 0.565) * (0.8 + 0.3 * hash(floor(cell)));
    vec3 c = mix(wall * (1.0 - 0.3 * frame - 0.45 * sign), pane, glass);
    float pilaster = band(abs(fract(along / 13.333) - 0.5) * 13.333 - 6.5, 0.18, fw * 3.0);
    c *= 1.0 - 0.2 * pilaster;
    // Far away the rows merge into their average instead of shimmering.
    vec3 average = mix(wall * 0.8, pane, 0.36);
    return mix(c, average, smoothstep(0.12, 0.4, fw));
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
    vec3 c = litWater(base, wn) * 0.85 + uFogColor * fresnel * 0.25;
    float glint = pow(max(dot(reflect(-uToSun, wn), toEye), 0.0), 60.0);
    c += uSunColor * glint * 0.9;
    c += vec3(0.9, 0.95, 1.0) * smoothstep(0.82, 1.0, 0.5 + 0.5 * b) * 0.12;  // crests
    oColor = vec4(fogged(c, 1.0), 1.0);
#elif defined(SURFACE_STREETS)
    vec3 base = n.y > 0.5 ? streets(vWorld.xz) : vColor.rgb;
    oColor = vec4(fogged(lit(base, n), 1.0), 1.0);
#elif defined(SURFACE_FACADE)
    vec3 base = n.y > 0.5 ? vColor.rgb * 0.62 : facade(n);  // roofs are plain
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
