#pragma once
// World service: how much the renderer draws. The quality level sets the shadow map, the share
// of particles drawn and the draw distance; the game chooses the level (its settings screen, a
// command-line flag), the backend reads what follows from it. Headless runs ignore it.
#include <optional>
#include <string_view>

#include "platform/math/color.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

enum class RenderQuality { Low = 0, Medium = 1, High = 2 };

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
    /// The share of live particles drawn, 0..1.
    float particleShare() const;
    /// Metres beyond which nothing is drawn (the fog closes in before).
    float drawDistance() const;
    /// The share of the screen's width and height the world is drawn at before it is scaled up
    /// to the screen (the interface is always drawn at full size).
    float resolutionScale() const;

    /// The sun: direction towards it, its colour and the ambient light of the sky.
    Vector3 toSun = Vector3{0.45f, 0.8f, -0.35f}.normalized();
    Color sunColor{0.80f, 0.76f, 0.68f, 1.0f};
    Color ambientColor{0.40f, 0.43f, 0.50f, 1.0f};

private:
    RenderQuality quality_ = RenderQuality::High;
    std::optional<RenderQuality> forced_;
};

}  // namespace engine
