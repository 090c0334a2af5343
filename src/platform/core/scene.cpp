/*
 * Keeps each object's sceneSlot_ equal to its index in objects_, so release finds it without a
 * search. Normally a removal closes the gap and renumbers what follows; during an unload it leaves
 * a null slot, which lastObject trims from the back and endUnload sweeps out.
 */
#include "platform/core/scene.hpp"

#include <algorithm>
#include <iterator>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace engine {

Scene::~Scene() {
    // Normally emptied by the world (with onDisable/onDestroy); free children before parents.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*world_, *this, std::move(name)));
    GameObject& o = *objects_.back();
    // Set before parenting, because a parent in another scene makes the object change scenes, and
    // release looks it up by this slot.
    o.sceneSlot_ = objects_.size() - 1;
    if (parent != nullptr) o.transform().setParent(&parent->transform(), false);
    return o;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o != nullptr && o->transform().parent() == nullptr) roots.push_back(o.get());
    return roots;
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    const size_t slot = object.sceneSlot_;
    // The pointer check rejects an object of another scene whose slot number happens to fit here.
    if (slot >= objects_.size() || objects_[slot].get() != &object) return nullptr;
    std::unique_ptr<GameObject> out = std::move(objects_[slot]);
    if (unloading_) return out;
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(slot));
    for (size_t i = slot; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
    return out;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

GameObject* Scene::lastObject() {
    while (!objects_.empty() && objects_.back() == nullptr) objects_.pop_back();
    return objects_.empty() ? nullptr : objects_.back().get();
}

void Scene::endUnload() {
    unloading_ = false;
    // Nulls go first, since the renumbering below dereferences each entry.
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
}

}  // namespace engine
