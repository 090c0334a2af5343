/*
 * Paints two RGBA images on the CPU, one texel at a time. Each loop turns a texel centre into
 * metres and compares it with fixed distances, so shapes keep their real size whatever the
 * resolution. For the street, streetAt picks a colour from the distance to the crossing, asking
 * roadMarking for paint and grain for noise, and put stores it as bytes. The façade loop writes
 * masks instead of colours and needs none of these helpers. Results depend on the size argument
 * alone.
 */
#include "platform/backends/desktop/surface_textures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::desktop {

namespace {

struct Rgb {
    float r, g, b;
};

constexpr Rgb hex(std::uint32_t c) {
    return {static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
            static_cast<float>(c & 0xFF) / 255.0f};
}

constexpr Rgb kAsphalt = hex(0x3A3D42);
constexpr Rgb kWhiteLine = hex(0xE8E8E8);
constexpr Rgb kYellowLine = hex(0xE5B922);
constexpr Rgb kPavement = hex(0xA7A39C);
constexpr Rgb kKerb = hex(0xC4C0B8);
constexpr float kTile = 60.0f;
constexpr float kRoadHalf = 7.0f;      // four 3.5 m lanes
constexpr float kStreetHalf = 10.0f;   // with the pavements
constexpr float kLane = 3.5f;

// A little value noise so asphalt and slabs are not flat.
float grain(int x, int y) {
    // Unsigned arithmetic makes the overflow wrap in a defined way. The same texel gives the same
    // value from 0 to 1 on each run.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

bool near(float v, float at, float halfWidth) {
    return std::fabs(v - at) <= halfWidth;
}

// The markings of a road running along its length `along`, `across` from its centre line.
bool roadMarking(float across, float along, Rgb& out) {
    // Folding the two sides together lets one test paint both: the yellow pair covers 0.10 to 0.26
    // m on either side of the centre, leaving a 0.2 m gap.
    const float a = std::fabs(across);
    if (near(a, 0.18f, 0.08f)) {  // the double yellow centre line
        out = kYellowLine;
        return true;
    }
    // Three metres painted, three bare: 7 m along leaves 1 and is painted, 10 m leaves 4 and is
    // bare. The added 6000 m is a multiple of 6, so it does not shift the pattern.
    const bool dash = std::fmod(std::fabs(along) + 100.0f * kTile, 6.0f) < 3.0f;
    if (dash && near(a, kLane, 0.075f)) {
        out = kWhiteLine;
        return true;
    }
    if (near(a, kRoadHalf - 0.35f, 0.075f)) {  // edge lines
        out = kWhiteLine;
        return true;
    }
    return false;
}

// Takes signed metres from the crossing; px and py only feed the noise. Tests run from the road
// outwards, so the kerb and paving code can rely on both distances being at least kRoadHalf.
Rgb streetAt(float dx, float dz, int px, int py) {
    const float ax = std::fabs(dx), az = std::fabs(dz);
    const bool onRoadX = ax < kRoadHalf;  // the street along z
    const bool onRoadZ = az < kRoadHalf;  // the street along x
    const float n = grain(px, py);
    if (onRoadX || onRoadZ) {
        Rgb c = kAsphalt;
        const float k = 0.93f + 0.1f * n;
        c = {c.r * k, c.g * k, c.b * k};
        // The central 20 m square stays bare, so the lines of the two streets do not cross there.
        // Outside it a point can be on one road at most.
        const bool junction = ax < kStreetHalf && az < kStreetHalf;
        Rgb m{};
        if (!junction) {
            // Lane markings are tested before the zebra stripes and win where they overlap. They
            // return unshaded, without the asphalt's noise.
            if (onRoadX && roadMarking(dx, dz, m)) return m;
            if (onRoadZ && roadMarking(dz, dx, m)) return m;
            // Zebra crossings just outside the junction, stripes along the traffic.
            if (onRoadX && az > kStreetHalf + 0.5f && az < kStreetHalf + 3.5f &&
                std::fmod(dx + kRoadHalf, 1.2f) < 0.6f)
                return kWhiteLine;
            // Adding kRoadHalf moves -7..7 to 0..14, so fmod gets no negative input, which would
            // pass the test and paint solid white.
            if (onRoadZ && ax > kStreetHalf + 0.5f && ax < kStreetHalf + 3.5f &&
                std::fmod(dz + kRoadHalf, 1.2f) < 0.6f)
                return kWhiteLine;
        }
        return c;
    }
    // Distance from the centre of the nearest street whose strip holds the point; 1e9 means
    // neither does, which rules out a kerb. With ax 7.1 and az 20 the edge is 7.1, inside the 0.25
    // m kerb.
    const float edge = std::min(ax < kStreetHalf ? ax : 1e9f, az < kStreetHalf ? az : 1e9f);
    if (edge < kRoadHalf + 0.25f) return kKerb;
    // Slabs of 1.5 m with dark joints.
    const bool joint = std::fmod(std::fabs(dx) + 0.75f, 1.5f) < 0.06f || std::fmod(std::fabs(dz) + 0.75f, 1.5f) < 0.06f;
    const float k = (joint ? 0.82f : 1.0f) * (0.96f + 0.06f * n);
    return {kPavement.r * k, kPavement.g * k, kPavement.b * k};
}

// x and y must lie inside the image. Clamping comes before the cast because a float outside the
// byte range has no defined conversion; the added 0.5 rounds to nearest.
void put(TextureImage& image, int x, int y, Rgb c, float a = 1.0f) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    image.pixels[i + 0] = static_cast<unsigned char>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    image.pixels[i + 1] = static_cast<unsigned char>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    image.pixels[i + 2] = static_cast<unsigned char>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    image.pixels[i + 3] = static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

TextureImage makeStreetTile(int size) {
    TextureImage image{size, size, std::vector<unsigned char>(static_cast<size_t>(size) * size * 4)};
    // The thinnest lines are 0.15 m wide, so below 400 texels a side they can slip between texel
    // centres.
    const float metres = kTile / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel centres, as metres from the street crossing at the tile's corner.
            float dx = (static_cast<float>(x) + 0.5f) * metres;
            float dz = (static_cast<float>(y) + 0.5f) * metres;
            // The far half of the tile becomes negative, 45 m turning into -15 m, so all four
            // corners belong to one crossing and repeated tiles join into whole streets.
            if (dx > kTile / 2) dx -= kTile;
            if (dz > kTile / 2) dz -= kTile;
            put(image, x, y, streetAt(dx, dz, x, y));
        }
    }
    return image;
}

TextureImage makeFacadeBay(int size) {
    // Eight bytes per size squared: two square storeys of four bytes a texel.
    TextureImage image{size, size * 2, std::vector<unsigned char>(static_cast<size_t>(size) * size * 8)};
    const float m = 3.0f / static_cast<float>(size);
    for (int y = 0; y < size * 2; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * m;
            // The modulo restarts the height at each storey, so both halves measure 0 to 3 m from
            // their own floor.
            const float v = (static_cast<float>(y % size) + 0.5f) * m;
            float wall = 1.0f, dark = 0.0f;
            if (y < size) {
                // An upper storey: a window with a frame and a sill.
                const bool glass = u > 0.75f && u < 2.25f && v > 0.9f && v < 2.45f;
                // This box also contains the glass, so it means the frame only because glass is
                // tested first.
                const bool frame = u > 0.65f && u < 2.35f && v > 0.8f && v < 2.55f;
                const bool sill = u > 0.55f && u < 2.45f && v > 0.7f && v < 0.82f;
                if (glass) {
                    wall = 0.0f;
                    // The bar is solid, so it must set wall back to 1 inside the glass.
                    if (std::fabs(u - 1.5f) < 0.04f) wall = 1.0f, dark = 0.75f;  // mullion
                } else if (frame) {
                    dark = 0.7f;
                } else if (sill) {
                    dark = -0.3f;
                }
                if (v > 2.9f) dark = 0.25f;  // the line between storeys
            } else {
                // The ground floor: a shop window under a dark sign band.
                if (u > 0.25f && u < 2.75f && v > 0.35f && v < 2.3f) {
                    wall = 0.0f;
                } else if (v > 2.35f && v < 2.85f) {
                    dark = 0.55f;
                } else if (v < 0.3f) {
                    dark = 0.35f;
                }
            }
            // wall is only ever 0 or 1 here, so it needs no clamp.
            const unsigned char r = static_cast<unsigned char>(wall * 255.0f);
            const unsigned char g = static_cast<unsigned char>(std::clamp(dark, 0.0f, 1.0f) * 255.0f);
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            image.pixels[i] = r;
            image.pixels[i + 1] = g;
            image.pixels[i + 2] = 0;
            image.pixels[i + 3] = 255;
        }
    }
    return image;
}

}  // namespace engine::desktop
