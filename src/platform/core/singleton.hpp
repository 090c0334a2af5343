#pragma once
// The `Instance` accessors of singletons. A scene singleton finds its one object in the loaded
// scenes on first use, caches a Ref, and looks again once the cached one is gone (after a scene
// reload). A persistent singleton is a process-wide object (the save-record holder, the ad
// manager, the music): the first one met is kept by its world and survives every later load,
// and a copy that a later scene brings destroys itself.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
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

/// The kept instance of a process-wide component T, one per world (a second world, in a test or
/// a replay, neither sees nor removes the first one's). T calls claim() from its onCreate and
/// release() from its onDestroy; its `Instance` is get(). `onKept` runs once on the instance
/// that becomes the kept one, however it was met.
template <class T>
class PersistentSingleton {
public:
    /// The running world's kept instance; failing that, one found in its loaded scenes, which is
    /// then kept and survives loads. Null when no scene holds one.
    template <class OnKept = void (*)(T&)>
    static T* get(OnKept onKept = [](T&) {}) {
        World* world = World::currentOrNull();
        if (world == nullptr) return nullptr;
        Ref<T>& kept = world->service<Kept>().instance;
        if (T* instance = kept.get()) return instance;
        T* found = world->findObjectOfType<T>();
        if (found != nullptr) keep(*found, kept, onKept);
        return found;
    }

    /// From T::onCreate: the first instance is kept and survives loads (true); a copy met while
    /// another is kept destroys its own object at the end of the frame (false).
    template <class OnKept = void (*)(T&)>
    static bool claim(
        T& self, OnKept onKept = [](T&) {}) {
        Ref<T>& kept = self.world().template service<Kept>().instance;
        T* current = kept.get();
        if (current == nullptr) {
            keep(self, kept, onKept);
            return true;
        }
        if (current != &self) {
            self.world().destroy(self.gameObject());
            return false;
        }
        return true;
    }

    /// From T::onDestroy: whether `self` was the kept instance; it no longer is.
    static bool release(T& self) {
        Ref<T>& kept = self.world().template service<Kept>().instance;
        if (kept.get() != &self) return false;
        kept.reset();
        return true;
    }

private:
    struct Kept {
        Ref<T> instance;
    };
    template <class OnKept>
    static void keep(T& instance, Ref<T>& kept, OnKept& onKept) {
        kept = Ref<T>(&instance);
        instance.world().dontDestroyOnLoad(instance.gameObject());
        onKept(instance);
    }
};

}  // namespace engine
