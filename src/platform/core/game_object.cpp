#include "platform/core/game_object.hpp"

#include <algorithm>

#include "platform/core/world.hpp"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->attach(this, 0);
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Unlink from the hierarchy so no transform keeps a pointer to a freed one.
    if (Transform* p = transform_->parent()) p->detachChild(transform_);
    for (Transform* c : transform_->children()) {
        c->parent_ = nullptr;
        c->poseChanged();
    }
    // Components go before the object they belong to.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_->parent(); t != nullptr; t = t->parent()) {
        p = t->gameObject().name() + "/" + p;
    }
    return p;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void GameObject::onParentChanged() {
    // An object lives in the scene of its parent, so unloading that scene takes it along.
    if (const Transform* p = transform_->parent(); p != nullptr && &p->gameObject().scene() != scene_) {
        world_->moveToScene(*this, p->gameObject().scene());
    }
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    const Transform* p = transform_->parent();
    const bool now = activeSelf_ && (p == nullptr || p->gameObject().activeInHierarchy());
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        // Parents wake before their children, as in the scene's order.
        world_->objectActivated(*this);
        for (Transform* c : std::vector<Transform*>(transform_->children()))
            c->gameObject().refreshActiveInHierarchy();
    } else {
        for (Transform* c : std::vector<Transform*>(transform_->children()))
            c->gameObject().refreshActiveInHierarchy();
        world_->objectDeactivated(*this);
    }
}

void GameObject::componentAdded(Component& c) {
    world_->componentAdded(c);
}

std::unique_ptr<Component> GameObject::releaseComponent(Component& c) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> out = std::move(*it);
    components_.erase(it);
    return out;
}

}  // namespace engine
