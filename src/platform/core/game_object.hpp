#pragma once
// An entity of a scene: name, tag, layer, active flag, one Transform and its components. The
// scene owns its objects and an object owns its components; the hierarchy lives in Transform.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    /// Layers are 0..31; other values are clamped into that range.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    World& world() const { return *world_; }
    /// "Parent/Child/Name" from the scene root.
    std::string path() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        owned->attach(this, hookMaskOf<T>());
        components_.push_back(std::move(owned));
        componentAdded(component);
        return component;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    /// This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_->children()) {
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object first, then its parents.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
            if (T* c = t->gameObject().getComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool destroyRequested() const { return destroyRequested_; }

private:
    // Engine bookkeeping, done by the world and the transform hierarchy.
    friend class World;
    friend class Transform;
    friend class Scene;
    void onParentChanged();
    void markDestroyRequested() { destroyRequested_ = true; }
    std::unique_ptr<Component> releaseComponent(Component& c);
    void setScene(Scene& scene) { scene_ = &scene; }
    void refreshActiveInHierarchy();

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (Transform* c : transform_->children())
            c->gameObject().collectInChildren<T>(out, includeInactive);
    }
    void componentAdded(Component& c);

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    Transform* transform_ = nullptr;  // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    size_t sceneSlot_ = 0;  // where its scene holds it
};

/// Shows or hides the object a Ref points at; nothing happens once it is gone.
inline void setActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

}  // namespace engine
