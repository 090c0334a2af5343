/*
 * Maps one quality level to the numbers the renderer reads, and the time of day to a light. The
 * level is stored once and each getter derives its value on the spot, so a change shows at the
 * next read. In these switches High leaves by break and shares the final return, so a value
 * outside the enum also counts as High. nightAmount() gives the blend factor that lighting()
 * takes.
 */
#include "platform/render/render_settings.hpp"

#include <algorithm>

namespace engine {

void RenderSettings::setQuality(RenderQuality quality) {
    // While a level is forced the request is dropped, not remembered.
    quality_ = forced_.value_or(quality);
}

void RenderSettings::forceQuality(RenderQuality quality) {
    forced_ = quality;
    quality_ = quality;
}

// Matches exact lower case, the spelling name() returns; "High" or an empty text gives nullopt,
// leaving the fallback to the caller.
std::optional<RenderQuality> RenderSettings::parseQuality(std::string_view text) {
    if (text == "low") return RenderQuality::Low;
    if (text == "medium") return RenderQuality::Medium;
    if (text == "high") return RenderQuality::High;
    return std::nullopt;
}

const char* RenderSettings::name(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return "low";
        case RenderQuality::Medium:
            return "medium";
        case RenderQuality::High:
            break;
    }
    return "high";
}

int RenderSettings::shadowMapSize() const {
    switch (quality_) {
        case RenderQuality::Low:
            return 0;
        case RenderQuality::Medium:
            // Over the same 140 m this makes texels of about 18 cm.
            return 768;
        case RenderQuality::High:
            break;
    }
    // The shadow covers 140 m in front of the camera: 1024 texels give 14 cm, plenty for
    // low-poly shapes, and the depth pass is a third of what 1536 would cost.
    return 1024;
}

int RenderSettings::shadowFilterTaps() const {
    switch (quality_) {
        case RenderQuality::Low:
            return 0;
        case RenderQuality::Medium:
            return 1;
        case RenderQuality::High:
            break;
    }
    // Four reads would smooth the edge a little more for three times the cost of two on the
    // software renderer (a tenth of the frame at high).
    return 2;
}

// Applies to each side, so 0.5 draws a quarter of the pixels: 960 x 540 for a 1920 x 1080 screen.
float RenderSettings::resolutionScale() const {
    switch (quality_) {
        case RenderQuality::Low:
            return 0.5f;
        case RenderQuality::Medium:
            return 0.75f;
        case RenderQuality::High:
            break;
    }
    return 1.0f;
}

// A model of radius 2.5 m reaches 0.025 at 100 m and 0.012 at about 208 m. At High the limit is 0,
// which no size falls below.
float RenderSettings::smallestDrawnSize() const {
    switch (quality_) {
        case RenderQuality::Low:
            return 0.025f;  // a car goes beyond 100 m, a tree beyond 140 m
        case RenderQuality::Medium:
            return 0.012f;
        case RenderQuality::High:
            break;
    }
    return 0.0f;
}

bool RenderSettings::detailedSurfaces() const {
    return quality_ != RenderQuality::Low;
}

float RenderSettings::nightAmount(const DateTime& at) {
    const float h = static_cast<float>(at.hour) + static_cast<float>(at.minute) / 60.0f +
                    static_cast<float>(at.second) / 3600.0f;
    if (h >= 7.0f && h <= 18.0f) return 0.0f;
    // 19:30 gives (19.5 - 18) / 2 = 0.75, and 05:30 gives the same from the other side. At exactly
    // 20:00 and 05:00 neither ramp applies and the result is 1.
    if (h > 18.0f && h < 20.0f) return (h - 18.0f) / 2.0f;
    if (h > 5.0f && h < 7.0f) return (7.0f - h) / 2.0f;
    return 1.0f;
}

Lighting RenderSettings::lighting(float night) const {
    const float n = std::clamp(night, 0.0f, 1.0f);
    Lighting l;
    // toSun is a public field that can be set to any length, so it is normalised again here.
    l.toSun = toSun.normalized();
    l.sunColor = Color::lerp(sunColor, nightSunColor, n);
    l.ambientColor = Color::lerp(ambientColor, nightAmbientColor, n);
    l.horizon = Color::lerp(skyHorizon, nightHorizon, n);
    l.zenith = Color::lerp(skyZenith, nightZenith, n);
    l.night = n;
    return l;
}

float RenderSettings::particleShare() const {
    switch (quality_) {
        case RenderQuality::Low:
            return 0.25f;
        case RenderQuality::Medium:
            return 0.6f;
        case RenderQuality::High:
            break;
    }
    return 1.0f;
}

float RenderSettings::drawDistance() const {
    switch (quality_) {
        case RenderQuality::Low:
            return 220.0f;
        case RenderQuality::Medium:
            return 350.0f;
        case RenderQuality::High:
            break;
    }
    return 500.0f;
}

}  // namespace engine
