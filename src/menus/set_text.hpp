#pragma once
#include "platform/core/component.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

/// A mode's progress as a bar and a percentage, read from the save file each time it is shown.
class SetText final : public engine::Behaviour {
public:
    int mode = 1;
    engine::Ref<engine::Image> filler;
    engine::Ref<engine::Text> m_text;
    void onEnable() override;

    /// Fill of the bar for `unlockLevels`: a chapter holds 20 levels, so 20 open levels is full.
    static float fillFor(int unlockLevels);
    /// The label for `unlockLevels`: the share of the chapter's levels that are open.
    static std::string labelFor(int unlockLevels);
};

}  // namespace patrol
