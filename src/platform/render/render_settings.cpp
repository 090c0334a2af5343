#include "platform/render/render_settings.hpp"

namespace engine {

void RenderSettings::setQuality(RenderQuality quality) {
    quality_ = forced_.value_or(quality);
}

void RenderSettings::forceQuality(RenderQuality quality) {
    forced_ = quality;
    quality_ = quality;
}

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
            return 1024;
        case RenderQuality::High:
            break;
    }
    return 1536;
}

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
