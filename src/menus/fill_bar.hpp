#pragma once
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

/// Mirrors a bar's fill as a score out of 100, every frame.
class FillBAR final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> FillBar;
    engine::Ref<engine::Text> text;
    void onUpdate() override;
    /// "N / 100" with N written with at most seven significant digits.
    static std::string label(float fill);
};

}  // namespace patrol
