#pragma once
// A checkpoint-marker template of the level controller's `CheckPoints`. The engine has no way
// to copy an arbitrary object, so a template is an ordinary (hidden) scene object that also
// carries the prefab function that built it: a copy is that function run again under a new
// parent, placed as the template sits under its own parent.
#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class CheckPointTemplate final : public engine::Component {
public:
    /// Builds one marker as a child of `parent` and returns its root object.
    using Factory = std::function<engine::GameObject&(engine::Transform& parent)>;

    Factory make;

    /// Builds a template under `holder` with `make`, hidden, ready to go into `CheckPoints`.
    static engine::GameObject& create(engine::Transform& holder, Factory make);

    /// A copy of `original` (a template) as a child of `parent`: active, named after it with
    /// "(Clone)", with its local position, rotation and scale. Null, with an error logged, when
    /// `original` carries no factory or the factory builds its marker elsewhere.
    static engine::GameObject* instantiate(const engine::GameObject& original, engine::Transform& parent);
};

}  // namespace patrol
