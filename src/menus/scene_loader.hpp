#pragma once
// A button that loads a scene by name: on its first frame it adds a click handler to the
// button on its own object.
#include <string>

#include "platform/core/component.hpp"

namespace patrol {

class SceneLoader final : public engine::Behaviour {
public:
    /// The scene the button loads (editor-set; empty: the button loads nothing).
    std::string sceneToLoad;

    void onStart() override;
};

}  // namespace patrol
