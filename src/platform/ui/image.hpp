#pragma once
#include "platform/ui/graphic.hpp"
#include "platform/ui/sprite.hpp"

namespace engine {

/// A sprite on screen; a filled image shows `fillAmount` (0..1) of it (health and timer bars).
class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    SpriteRef sprite;
    Type type = Type::Simple;
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    bool preserveAspect = false;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
