#pragma once
// A text that names the controls the player uses: the keys until a touch comes in, the pads
// from then on (a touch screen's player never sees key names once they touch it).
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

class ControlsText final : public engine::Behaviour {
public:
    std::string keys;
    std::string touch;

    /// The text for the player as they play now.
    static const std::string& pick(const std::string& keys, const std::string& touch);

    void onEnable() override { show(); }
    void onUpdate() override { show(); }

private:
    void show();
};

}  // namespace patrol
