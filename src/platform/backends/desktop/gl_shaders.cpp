/*
 * Holds the GLSL text of the renderer's passes: world surfaces, sun depth, sky, upscaling, effects
 * and interface. The surface programs are assembled on request from a header of defines, shared
 * declarations and stage bodies, while the other passes are fixed strings, complete with their own
 * version line. In a surface program the vertex stage works out sky, sun and point light per
 * corner; the fragment stage picks a base colour, applies shadow and spot lights through lit(),
 * then blends towards the horizon in fogged(). Both stages must be built with the same define and
 * features, because these decide which varyings exist on each side.
 */
#include "platform/backends/desktop/gl_shaders.hpp"

namespace engine::desktop::shaders {

namespace {

// Shared by both halves of a surface program. The point lights light the corners (a light per
// pixel costs the software renderer a fifth of its frame). Each feature costs every pixel:
// SHADOWS reads the sun's shadow map, DETAIL smooths the markings and adds paving joints, window
// frames and the water's glints. Without them the pixels get as little as can be. Fog follows the depth of
// the pixel in the view, which the rasteriser gives for nothing (gl_FragCoord.w), so it needs no varying.
const char* const kSurfaceDeclarations = R"(
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end
uniform float uTime;
uniform float uNight;  // 0 by day, 1 at night
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadowBias;    // metres off the face at a grazing sun; depth off, and per unit of slope
uniform float uShadowTexel;  // one texel of the map, in its 0..1 coordinates
uniform int uLightCount;
uniform vec4 uLightPosition[4];  // xyz, range
uniform vec3 uLightColor[4];
uniform int uSpotCount;
uniform vec4 uSpotPosition[4];   // xyz, range
uniform vec4 uSpotDirection[4];  // xyz, the cosine of the cone's half-angle
uniform vec3 uSpotColor[4];

vec3 pointLights(vec3 world, vec3 n) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPosition[i].xyz - world;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uLightPosition[i].w, 0.0, 1.0);
        light += uLightColor[i] * fall * fall * (0.15 + 0.85 * max(dot(n, d / max(dist, 0.001)), 0.0));
    }
    return light;
}
)";

// Locations 0 to 2 describe the mesh; 3 to 6 are the columns of the model matrix and 7 the tint.
// The normal goes through mat3(model) and is renormalised, which keeps it perpendicular under
// rotation and uniform scale. Ambient runs from 1.0 of uAmbient on a top face through 0.8 on a
// wall to 0.6 underneath. For the shadow point, a face square to the sun has slant 0 and gets only
// uShadowBias.y; at facing 0.6 the slant is 0.8 and the slope 1.33; at facing 0 the quotient would
// be 1000, so it is capped at 8.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
out vec4 vColor;
out vec3 vAmbient;   // the sky's light (and, in the cheap set, the point lights')
out vec3 vSunLight;
out vec3 vWorld;     // for the spot lights, lit per pixel
out vec3 vNormal;
#if defined(SURFACE_STREETS) || defined(SURFACE_WATER)
out vec3 vGround;    // world x, z, 1 on a top face
#endif
#if defined(SURFACE_FACADE)
out vec3 vFront;     // metres along the front, height, 1 on a roof
#endif
#if defined(SHADOWS)
out vec3 vSun;       // the point in the sun's shadow map
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Faces are flat, so the sun and the sky light them per corner exactly.
    vec3 n = normalize(mat3(model) * aNormal);
    vAmbient = uAmbient * (0.8 + 0.2 * n.y);
    vSunLight = uSunColor * max(dot(n, uToSun), 0.0);
    vColor = aColor * aTint;
    vWorld = world.xyz;
    vNormal = n;
    if (uLightCount > 0) vAmbient += pointLights(world.xyz, n);
#if defined(SHADOWS)
    // Where a large face meets the sun at a slant, its own texels in the map would shadow it in
    // stripes: the point read moves off the face along its normal and nearer to the sun in
    // depth, both the more the face turns away from the light.
    float facing = clamp(dot(n, uToSun), 0.0, 1.0);
    float slant = sqrt(1.0 - facing * facing);
    vec3 offset = world.xyz + n * (uShadowBias.x * slant);
    vSun = (uSunViewProjection * vec4(offset, 1.0)).xyz * 0.5 + 0.5;  // orthographic: no divide
    vSun.z -= uShadowBias.y + uShadowBias.z * min(slant / max(facing, 0.001), 8.0);  // SunShadow::kMaxSlope
#endif
#if defined(SURFACE_STREETS) || defined(SURFACE_WATER)
    vGround = vec3(world.xz, n.y > 0.5 ? 1.0 : 0.0);
#endif
#if defined(SURFACE_FACADE)
    vFront = vec3(abs(n.x) > 0.5 ? world.z : world.x, world.y, n.y > 0.5 ? 1.0 : 0.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as sunlit, and lit() skips the map where no sun arrives.
// streets() folds the world into one 60 m tile: x = 63.5 gives t.x = 3.5, the middle of a lane
// line, and x = 67.2 gives a.x = 7.2, which is kerb. The 99.0 in `edge` keeps a distant street
// from making kerb. band() dims lines thinner than a pixel: at d = 0, w = 0.075 and fw = 0.6 it
// returns 0.625 * 0.25, about 0.16. fogged() divides by uFog.y - uFog.x, so the end must lie
// beyond the start.
const char* const kSurfaceCommon = R"(
in vec4 vColor;
in vec3 vAmbient;
in vec3 vSunLight;
in vec3 vWorld;
in vec3 vNormal;
#if defined(SURFACE_STREETS) || defined(SURFACE_WATER)
in vec3 vGround;
#endif
#if defined(SURFACE_FACADE)
in vec3 vFront;
#endif
#if defined(SHADOWS)
in vec3 vSun;
#endif
out vec4 oColor;

#if defined(SHADOWS)
float sunShadow() {
    vec3 p = vSun;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Each read compares the four nearest texels and blends them (the map filters linearly),
    // so an edge ramps over a texel instead of stepping; two reads a texel apart on a slant
    // widen the ramp over two texels every way, for half what four would cost. (A choice of
    // the two by a uniform would cost the software renderer both.)
#if !defined(SOFT_SHADOWS)
    return texture(uShadowMap, p);
#else
    float h = 0.5 * uShadowTexel;
    return 0.5 * (texture(uShadowMap, vec3(p.x - h, p.y - 0.5 * h, p.z)) +
                  texture(uShadowMap, vec3(p.x + h, p.y + 0.5 * h, p.z)));
#endif
}
#endif

// The spot lights (headlights, the police lamps' glow) per pixel, with no shadow: a pool on the
// road ahead whose edge softens over the outer third of the cone. With none in view (they are
// night lights) the loop does not run.
vec3 spotLights(vec3 n) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < uSpotCount; ++i) {
        vec3 d = uSpotPosition[i].xyz - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 0.001);
        float fall = clamp(1.0 - dist / uSpotPosition[i].w, 0.0, 1.0);
        float edge = uSpotDirection[i].w;
        float cone = smoothstep(edge, edge + (1.0 - edge) * 0.35, dot(-l, uSpotDirection[i].xyz));
        // A headlight meets the road at a grazing angle: the facing term is softened so the
        // pool reads at a distance.
        light += uSpotColor[i] * (fall * fall * cone * clamp(dot(n, l) * 0.55 + 0.45, 0.0, 1.0));
    }
    return light;
}

vec3 lit(vec3 base) {
    vec3 sun = vSunLight;
#if defined(SHADOWS)
    if (uShadows != 0 && sun.r + sun.g + sun.b > 0.0) sun *= sunShadow();
#endif
    vec3 light = vAmbient + sun;
    if (uSpotCount > 0) light += spotLights(normalize(vNormal));
    return base * light;
}

// The distance from the eye along the view, from the rasteriser's 1 / w.
float viewDepth() {
    return 1.0 / gl_FragCoord.w;
}

vec3 fogged(vec3 c, float amount) {
    float f = clamp((viewDepth() - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    return mix(c, uFogColor, f * f * (3.0 - 2.0 * f) * amount);
}

float hash(vec2 p) {
    // Enough for whole-number cells, and cheap (no sine).
    return fract(p.x * 0.7548777 + p.y * 0.5698403 + fract(p.x * p.y * 0.1031) * 0.5);
}

// A line of half width `w` at distance `d`. The full set smooths it over a pixel of `fw` metres,
// so thin lines fade as they shrink below a pixel rather than shimmer; the cheap set cuts it.
float band(float d, float w, float fw) {
#if !defined(DETAIL)
    return step(d, w);
#else
    float f = max(fw, 1e-4);
    return clamp((w - d) / f + 0.5, 0.0, 1.0) * min(1.0, 2.0 * w / f);
#endif
}

// The city's streets, worked out per pixel (cheaper than a texture in a software renderer): a
// 20 m street on every 60 m line of x and z through the origin, four 3.5 m lanes between 3 m
// pavements, dashed white lane lines, a double yellow centre line, white edge lines, kerbs,
// paving slabs (full set) and zebra crossings beside every junction.
vec3 streets(vec2 w) {
    const vec3 asphalt = vec3(0.227, 0.239, 0.259);
    const vec3 pavement = vec3(0.655, 0.639, 0.612);
    const vec3 kerb = vec3(0.77, 0.752, 0.72);
    const vec3 white = vec3(0.91, 0.91, 0.91);
    const vec3 yellow = vec3(0.898, 0.725, 0.133);
    vec2 t = w - 60.0 * floor(w / 60.0 + 0.5);  // from the nearest street lines
    vec2 a = abs(t);
#if !defined(DETAIL)
    float fw = 0.0;
    vec3 paving = pavement;
#else
    float fw = max(max(abs(dFdx(w.x)), abs(dFdy(w.x))), max(abs(dFdx(w.y)), abs(dFdy(w.y))));
    vec2 slab = abs(fract((a + 0.75) / 1.5) - 0.5) * 1.5;
    float joint = max(band(slab.x, 0.03, fw), band(slab.y, 0.03, fw));
    vec3 paving = pavement * (1.0 - 0.16 * joint);
#endif
    float onRoad = max(step(a.x, 7.0), step(a.y, 7.0));
    float inJunction = step(a.x, 10.0) * step(a.y, 10.0);
    float edge = min(a.x < 10.0 ? a.x : 99.0, a.y < 10.0 ? a.y : 99.0);
    vec3 side = mix(paving, kerb, step(edge, 7.3));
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

#if defined(SURFACE_FACADE)
// Windows in rows on 3 m bays and storeys, shop fronts on the ground floor, a tint per 13.3 m
// front so one block reads as several buildings. At night a share of the windows is lit, more
// in some buildings than in others; the lit ones glow whatever the light (`glow` > 0).
vec3 facade(out float glow) {
    float along = vFront.x;
    vec2 cell = vec2(along / 3.0, vFront.y / 3.0);
    vec2 f = fract(cell);
    float lot = floor(along / 13.333);
    float building = hash(vec2(lot, floor(along * 0.0071 + 37.0)));
    float shade = 0.88 + 0.2 * building;
    vec3 wall = vColor.rgb * shade;
    float ground = step(cell.y, 1.0);
    vec2 lo = mix(vec2(0.25, 0.3), vec2(0.08, 0.12), ground);
    vec2 hi = mix(vec2(0.75, 0.82), vec2(0.92, 0.77), ground);
    float glass = step(lo.x, f.x) * step(f.x, hi.x) * step(lo.y, f.y) * step(f.y, hi.y);
    float pick = hash(floor(cell) + vec2(lot * 3.1, 0.0));
    vec3 pane = vec3(0.357, 0.463, 0.565) * (0.8 + 0.3 * pick);
    // Between a tenth and a half of a building's windows are lit, and the shop fronts of about
    // half the buildings; the lit panes differ a little in warmth.
    float share = mix(0.1, 0.5, fract(building * 7.31));
    float open = step(0.5, fract(building * 3.7 + lot * 0.37));
    float on = uNight * glass * mix(step(pick, share), open, ground);
    glow = on * (0.8 + 0.25 * fract(pick * 5.3));
#if !defined(DETAIL)
    return mix(wall, pane, glass);
#else
    float fw = max(fwidth(cell.x), fwidth(cell.y));
    float frame = step(lo.x - 0.035, f.x) * step(f.x, hi.x + 0.035) * step(lo.y - 0.035, f.y) * step(f.y, hi.y + 0.035);
    float signBand = ground * step(0.8, f.y) * step(f.y, 0.95);
    vec3 c = mix(wall * (1.0 - 0.3 * frame - 0.45 * signBand), pane, glass);
    float pilaster = band(abs(fract(along / 13.333) - 0.5) * 13.333 - 6.5, 0.18, fw * 3.0);
    c *= 1.0 - 0.2 * pilaster;
    // Far away the rows merge into their average instead of shimmering.
    float far = smoothstep(0.12, 0.4, fw);
    glow *= 1.0 - far * 0.5;
    return mix(c, mix(wall * 0.8, pane, 0.36), far);
#endif
}
#endif

)";

// The define picks one branch, and a name not tested here falls through to the plain lit surface.
// That last branch and the unlit one pass on the vertex alpha; water, streets and facades write
// 1.0. Unlit colours keep at least 40% of themselves in full fog. In the water `a` spans -2 to 2
// and `b` -1 to 1, so the blend needs its clamp: both at their peak give 1.12. Detailed water
// bypasses lit(), since vSunLight was computed for the flat face and not for the tilted normal.
// facade() can return a glow up to 1.05, hence the min before mixing.
const char* const kSurfaceMain = R"(
void main() {
#if defined(SURFACE_UNLIT)
    oColor = vec4(fogged(vColor.rgb, 0.6), vColor.a);
#elif defined(SURFACE_WATER)
    // Two sets of travelling waves; the colour runs between the harbour's blues.
    vec2 p = vGround.xy;
    float a = sin(p.x * 0.31 + uTime * 1.4) + sin(p.y * 0.23 - uTime * 1.1 + p.x * 0.07);
    float b = sin((p.x + p.y) * 0.57 + uTime * 2.1) * 0.5 + sin((p.x - p.y) * 0.83 - uTime * 1.7) * 0.5;
    vec3 deep = vec3(0.180, 0.435, 0.620);
    vec3 shallow = vec3(0.247, 0.561, 0.749);
    vec3 base = mix(deep, shallow, clamp(0.5 + 0.22 * a + 0.18 * b, 0.0, 1.0));
    vec3 crest = vec3(0.9, 0.95, 1.0) * smoothstep(0.82, 1.0, 0.5 + 0.5 * b) * 0.12;
#if !defined(DETAIL)
    vec3 c = lit(base) * 0.9 + crest;
#else
    // The waves tilt the normal: the water is lit here in full, with the sky's sheen and glints.
    vec3 wn = normalize(vec3(cos(p.x * 0.31 + uTime * 1.4) * 0.09 + b * 0.05, 1.0,
                             cos(p.y * 0.23 - uTime * 1.1) * 0.09 - b * 0.04));
    vec3 surface = vec3(vGround.x, 0.0, vGround.y);  // the sea and the harbour lie at 0
    vec3 sun = uSunColor * max(dot(wn, uToSun), 0.0);
#if defined(SHADOWS)
    if (uShadows != 0) sun *= sunShadow();
#endif
    vec3 light = vAmbient + sun;
    if (uSpotCount > 0) light += spotLights(wn);
    vec3 toEye = normalize(uEye - surface);
    float fresnel = pow(1.0 - max(dot(wn, toEye), 0.0), 3.0);
    vec3 c = base * light * 0.85 + uFogColor * fresnel * 0.25;
    float glint = pow(max(dot(reflect(-uToSun, wn), toEye), 0.0), 60.0);
    c += uSunColor * glint * 0.9 + crest;
#endif
    oColor = vec4(fogged(c, 1.0), 1.0);
#elif defined(SURFACE_STREETS)
    // The top of the ground carries the streets; its sides are plain.
    vec3 base = vGround.z > 0.5 ? streets(vGround.xy) : vColor.rgb;
    oColor = vec4(fogged(lit(base), 1.0), 1.0);
#elif defined(SURFACE_FACADE)
    float glow = 0.0;
    vec3 base = vFront.z > 0.5 ? vColor.rgb * 0.62 : facade(glow);  // roofs are plain
    vec3 c = mix(lit(base), vec3(0.949, 0.851, 0.541), min(glow, 1.0));  // lit windows: #F2D98A
    oColor = vec4(fogged(c, 1.0), 1.0);
#else
    oColor = vec4(fogged(lit(vColor.rgb), 1.0), vColor.a);
#endif
}
)";

}  // namespace

namespace {

// Builds the opening lines for either stage of a surface program. The order matters: GLSL wants
// the version line before anything else, the defines must precede the #if blocks that test them,
// and the default precisions must come before the declarations that rely on them. GLSL ES gives
// sampler2DShadow no default precision, so leaving that line out would stop the shadow map's
// uniform from compiling.
std::string header(const char* define, int features) {
    // `define` is pasted in unchecked, so it must be a non-null, valid macro name. The shader text
    // only tests whether it is defined, never its value.
    std::string h = std::string("#version 300 es\n#define ") + define + "\n";
    // SHADOWS adds the vSun varying to both stages, so a vertex stage built without it cannot feed
    // a fragment stage built with it.
    if ((features & kShadows) != 0) h += "#define SHADOWS\n";
    // DETAIL is tested only in the fragment text; the vertex stage does the same work with or
    // without it.
    if ((features & kDetail) != 0) h += "#define DETAIL\n";
    // Soft shadows mean nothing without the shadow map, so that bit alone is dropped: features 4
    // give the same source as 0, and 6 the same as 2, while 5 and 7 get the two-read version. The
    // eight feature values therefore lead to six different sources per surface.
    if ((features & kShadows) != 0 && (features & kSoftShadows) != 0) h += "#define SOFT_SHADOWS\n";
    // Both stages alike: a uniform that both read must have one precision in both.
    h += "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    return h;
}

}  // namespace

// Source of the vertex stage. Link it with the result of surface() for the same arguments: a
// fragment input that is read but has no matching output here makes the link fail, as would happen
// with vFront if only the fragment stage had SURFACE_FACADE. The caller owns the returned string
// and must keep it alive while using a pointer into it.
std::string surfaceVertex(const char* define, int features) {
    // The declarations come before the body because main() calls pointLights() and reads the
    // uniforms, and GLSL needs both declared first.
    return header(define, features) + kSurfaceDeclarations + kSurfaceVertex;
}

// Source of the fragment stage. It takes in the same declarations as the vertex stage, so a
// uniform used by both has one type and precision, which linking requires. pointLights() comes
// along too but is not called here: its light arrives already summed in vAmbient.
std::string surface(const char* define, int features) {
    // The common part must precede the main part, which calls its lit(), fogged(), streets() and
    // facade(). A new helper belongs above its first caller in the same way.
    return header(define, features) + kSurfaceDeclarations + kSurfaceCommon + kSurfaceMain;
}

// Uses the surface program's locations for position and model matrix, so the same vertex layout
// serves both; normal, colour and tint are not needed for depth. The matrix must equal the
// uSunViewProjection given to the surfaces that read the map, or their lookups land on the wrong
// texels. No bias is applied here, as the surface vertex stage applies it to the point it looks
// up.
const char* const kShadowVertex = R"(#version 300 es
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

// Depth is written by the fixed pipeline, so there is nothing to compute, but OpenGL ES links a
// program only when it has a fragment stage. With no output declared, the colour of an attached
// colour buffer would be undefined.
const char* const kShadowFragment = R"(#version 300 es
void main() {}
)";

// Needs no vertex buffer: drawing three vertices gives IDs 0, 1 and 2, which become (-1, -1), (3,
// -1) and (-1, 3), one triangle that covers the whole screen with no diagonal seam. With z and w
// both 1 the depth is exactly 1.0, so against a buffer cleared to 1.0 the depth test has to accept
// equal values.
const char* const kSkyVertex = R"(#version 300 es
uniform mat3 uRays;  // eye space to world directions, scaled by the view's half-extents
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    // The direction through each corner; across the screen it changes linearly, so the pixels
    // only normalise it.
    vDir = uRays * vec3(p, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);  // at the far plane: drawn only where nothing else is
}
)";

// The gradient ends at dir.y = 0.45, about 27 degrees up; above that the colour is uZenith, and
// below the horizon it stays uHorizon. The sun is a tight disc, with power 600 falling to half
// about 2.7 degrees from its centre, inside a wide halo, where power 12 does so at about 19
// degrees. uToSun must have unit length for these angles to hold, and the max with 0 keeps pow()
// from getting a negative base, for which its result is undefined.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uToSun;
uniform float uSunGlow;  // 0: no sun in the sky (at night)
out vec4 oColor;
void main() {
    vec3 dir = normalize(vDir);
    vec3 c = mix(uHorizon, uZenith, smoothstep(0.0, 0.45, dir.y));
    if (uSunGlow > 0.0) {
        float sun = max(dot(dir, uToSun), 0.0);
        float s2 = sun * sun, s4 = s2 * s2, s12 = s4 * s4 * s4;
        c += vec3(1.0, 0.95, 0.8) * (pow(sun, 600.0) * 0.8 + s12 * 0.12) * uSunGlow;
    }
    oColor = vec4(c, 1.0);
}
)";

// Draw four vertices as a triangle strip with no buffers: IDs 0 to 3 give (-1, -1), (1, -1), (-1,
// 1) and (1, 1). The texture point follows the position without a flip, so (0, 0) of the picture
// lands at the lower left of the viewport.
const char* const kUpscaleVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    // A quad as a strip of two triangles (the software renderer fills such rectangles fastest).
    vec2 p = vec2(float((gl_VertexID & 1) * 2 - 1), float((gl_VertexID & 2) - 1));
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// A plain filtered read and nothing else: the software renderer copies such a pass with its
// fast path for simple textured shaders.
const char* const kUpscaleFragment = R"(#version 300 es
precision highp float;
precision highp sampler2D;
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 oColor;
void main() {
    oColor = texture(uPicture, vUv);
}
)";

// Positions arrive already in world space, so there is no model matrix. Location 1 holds a
// two-part texture point here, not the normal of the surface layout, so the two kinds of vertex
// data cannot share one attribute setup.
const char* const kEffectVertex = R"(#version 300 es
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

// A discarded pixel touches neither colour nor depth. Fog here follows the straight distance to
// the eye, not the depth along the view that surfaces use, and stops at 0.7, so a distant effect
// keeps 30% of its own colour. The colour is not multiplied by alpha, which leaves that to the
// blend function.
const char* const kEffectFragment = R"(#version 300 es
precision highp float;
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

// Maps pixels to clip space: on a 1280 x 720 screen (640, 180) becomes (0, -0.5). There is no
// flip, so y = 0 is the bottom edge of the viewport. uScreen must be non-zero in both parts
// because it is a divisor.
const char* const kUiVertex = R"(#version 300 es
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

// Tints the atlas by multiplication, so an opaque white texel leaves the vertex colour as it is.
// Letters, sprites and flat areas can thus go through the same program and texture without a
// switch between them. Nothing is discarded: empty texels reach the blend stage with alpha 0.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
precision highp sampler2D;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uAtlas, vUv);
}
)";

}  // namespace engine::desktop::shaders
