#pragma once
// While a level's intro cut-scene plays, its instruction pages read as captions: the page card
// becomes a strip along the bottom of the screen, the screen's dimming goes, and the buttons
// that close or turn the pages sit at the strip's right end, so the shots above are seen. The
// panel is laid out as before when the cut-scene ends.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vector2.hpp"

namespace patrol {

class CutSceneCaptions final : public engine::Behaviour {
public:
    /// Where each part of the panel goes, by the name of the panel's child; size (0, 0) keeps
    /// the part's own.
    struct Place {
        std::string part;
        engine::Vector2 position;
        engine::Vector2 size;
    };
    std::vector<Place> places;

    void onEnable() override;
    void onDisable() override;

private:
    struct Saved {
        engine::Ref<engine::GameObject> part;
        engine::Vector2 position;
        engine::Vector2 size;
    };
    std::vector<Saved> saved_;
    engine::Ref<engine::GameObject> panel_;
    engine::Color dim_;
};

}  // namespace patrol
