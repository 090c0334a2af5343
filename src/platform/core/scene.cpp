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
    if (parent != nullptr) o.transform().setParent(&parent->transform(), false);
    return o;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->transform().parent() == nullptr) roots.push_back(o.get());
    return roots;
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    // From the back: a subtree is destroyed children first and most objects were created after
    // their parents, so the one to release is usually near the end.
    auto it =
        std::find_if(objects_.rbegin(), objects_.rend(), [&](const auto& p) { return p.get() == &object; });
    if (it == objects_.rend()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    objects_.erase(std::next(it).base());
    return out;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
}

}  // namespace engine
