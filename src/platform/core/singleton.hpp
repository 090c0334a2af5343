#pragma once
// The `Instance` accessors of scene singletons: find the one object in the loaded scenes on
// first use, cache a Ref, and look again once the cached one is gone (after a scene reload).
#include "platform/core/ref.hpp"
#include "platform/core/world.hpp"

namespace engine {

template <class T>
class SceneSingleton {
public:
    /// The cached instance, or a fresh find; null when none is loaded.
    T* get() {
        if (T* cached = ref_.get()) return cached;
        World* world = World::currentOrNull();
        if (world == nullptr) return nullptr;
        ref_ = Ref<T>(world->findObjectOfType<T>());
        return ref_.get();
    }
    void set(T* instance) { ref_ = Ref<T>(instance); }
    void clear() { ref_.reset(); }
    T* cached() const { return ref_.get(); }

private:
    Ref<T> ref_;
};

}  // namespace engine
