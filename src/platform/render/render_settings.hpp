#pragma once
// World service: how much the renderer draws and in what light. The quality level sets the
// shadow map, the share of particles drawn, the draw distance, the resolution of the world's
// picture and the renderer's cheaper shader set; the game chooses the level (its settings
// screen, a command-line flag), the backend reads what follows from it. The light follows the
// game's calendar clock: day from 07:00 to 18:00, night from 20:00 to 05:00, dusk and dawn
// between. Headless runs ignore it.
#include <optional>
#include <string_view>

#include "platform/app/calendar_clock.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

enum class RenderQuality { Low = 0, Medium = 1, High = 2 };

/// The light of the world at one moment: the sun (the moon at night), the sky's ambient light
/// and the sky's colours (the fog takes the horizon's).
struct Lighting {
    Vector3 toSun;
    Color sunColor;
    Color ambientColor;
    Color horizon;
    Color zenith;
    /// 0 by day, 1 at night: lit windows and street lights follow it.
    float night = 0.0f;
};

class RenderSettings {
public:
    RenderQuality quality() const { return quality_; }
    /// Sets the level, unless a forced level is held (then that one stays).
    void setQuality(RenderQuality quality);
    /// Holds a level whatever setQuality asks later (the command line's choice).
    void forceQuality(RenderQuality quality);
    bool qualityForced() const { return forced_.has_value(); }
    /// Parses "low", "medium" or "high".
    static std::optional<RenderQuality> parseQuality(std::string_view text);
    static const char* name(RenderQuality quality);

    /// Side of the sun's shadow map in texels; 0: no shadows.
    int shadowMapSize() const;
    /// Filtered reads of the shadow map a pixel: 0 (no shadows), 1 (a blend of 2 x 2 texels)
    /// or 2 (two such blends a texel apart, a softer edge).
    int shadowFilterTaps() const;
    /// The share of live particles drawn, 0..1.
    float particleShare() const;
    /// Metres beyond which nothing is drawn (the fog closes in before).
    float drawDistance() const;
    /// The share of the screen's width and height the world is drawn at before it is scaled up
    /// to the screen (the interface is always drawn at full size).
    float resolutionScale() const;
    /// Models that look smaller than this share of their distance (bounding radius / distance)
    /// are left out: street furniture and far cars fade from the cheaper qualities first.
    float smallestDrawnSize() const;
    /// Whether the surfaces draw their fine detail: smoothed markings, paving joints, window
    /// frames, the water's glints.
    bool detailedSurfaces() const;

    /// How dark it is at a time of the calendar clock: 0 by day, 1 at night, linear at dusk
    /// (18:00-20:00) and dawn (05:00-07:00).
    static float nightAmount(const DateTime& at);
    /// The light for a night amount, from the day's and the night's settings below.
    Lighting lighting(float night) const;

    /// The sun: direction towards it, its colour and the ambient light of the sky.
    Vector3 toSun = Vector3{0.45f, 0.8f, -0.35f}.normalized();
    Color sunColor{0.80f, 0.76f, 0.68f, 1.0f};
    Color ambientColor{0.40f, 0.43f, 0.50f, 1.0f};
    Color skyHorizon{0.612f, 0.765f, 0.902f, 1.0f};  // #9CC3E6
    Color skyZenith{0.365f, 0.608f, 0.847f, 1.0f};   // #5D9BD8
    /// At night: the moon's cold light, a dim sky and a dark blue sky.
    Color nightSunColor{0.14f, 0.16f, 0.24f, 1.0f};
    Color nightAmbientColor{0.16f, 0.18f, 0.28f, 1.0f};
    Color nightHorizon{0.106f, 0.157f, 0.259f, 1.0f};  // #1B2842
    Color nightZenith{0.024f, 0.043f, 0.098f, 1.0f};   // #060B19

private:
    RenderQuality quality_ = RenderQuality::High;
    std::optional<RenderQuality> forced_;
};

}  // namespace engine
