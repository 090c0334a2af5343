/*
 * Builds hidden checkpoint markers and makes visible copies of them by running the same factory
 * again. `create` stores the factory in a component on the object it built, and `instantiate`
 * reads it back from there, so the original must have come through `create` or been given a
 * factory.
 */
#include "missions/check_point_template.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace patrol {

engine::GameObject& CheckPointTemplate::create(engine::Transform& holder, Factory factory) {
    engine::World& world = holder.world();
    world.beginBatch();
    engine::GameObject& original = factory(holder);
    original.setActive(false);
    // The factory is moved into the component after it has been called above; moved any earlier,
    // there would be nothing left to call.
    original.addComponent<CheckPointTemplate>().make = std::move(factory);
    world.endBatch();
    return original;
}

engine::GameObject* CheckPointTemplate::instantiate(const engine::GameObject& original,
                                                    engine::Transform& parent) {
    const auto* recipe = original.getComponent<CheckPointTemplate>();
    if (recipe == nullptr || !recipe->make) {
        engine::Log::error("Checkpoint marker template " + original.path() +
                           " has no prefab function to copy it with");
        return nullptr;
    }
    engine::World& world = parent.world();
    // Batched, so the copy's components wake once it is placed and complete.
    world.beginBatch();
    engine::GameObject& copy = recipe->make(parent);
    if (copy.transform().parent() != &parent) {
        engine::Log::error("Checkpoint marker template " + original.path() + " built its copy outside " +
                           parent.gameObject().path());
        // The misplaced copy is destroyed while the batch is still open, and the batch is closed
        // on this path too.
        world.destroy(copy);
        world.endBatch();
        return nullptr;
    }
    const engine::Transform& from = original.transform();
    copy.transform().setLocalPosition(from.localPosition());
    copy.transform().setLocalRotation(from.localRotation());
    copy.transform().setLocalScale(from.localScale());
    copy.setName(original.name() + "(Clone)");
    copy.setActive(true);
    world.endBatch();
    return &copy;
}

}  // namespace patrol
