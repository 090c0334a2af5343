/*
 * Adds a click handler to the button on the same object; the scene name is read at click time, so
 * later changes to it count.
 */
#include "menus/scene_loader.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"

namespace patrol {

void SceneLoader::onStart() {
    auto* button = gameObject().getComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::warning("SceneLoader on " + gameObject().name() + " has no button to bind");
        return;
    }
    // The listener stays with the button, so it holds a Ref and stops once that yields null.
    engine::Ref<SceneLoader> self(this);
    button->onClick.addListener([self] {
        SceneLoader* loader = self.get();
        if (loader == nullptr) return;
        if (loader->world().sceneIndexOf(loader->sceneToLoad) < 0) {
            engine::Log::error("SceneLoader: there is no scene named '" + loader->sceneToLoad + "'");
            return;
        }
        loader->world().loadScene(loader->sceneToLoad);
    });
}

}  // namespace patrol
