#pragma once
// The world runs the frame. One function, tick(), decides the order of every call the engine
// makes into components; the rest of this class keeps the lists that order works on.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/services.hpp"
#include "platform/core/time.hpp"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

/// A background scene load: progress rises over a few frames, then the scene replaces the
/// active one at the end of a frame.
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class World;
    // NOLINTBEGIN(readability-identifier-naming): World, its friend, sets them as plain fields.
    int buildIndex = -1;
    int framesLeft = 0;
    int framesTotal = 1;
    // NOLINTEND(readability-identifier-naming)
    float progress_ = 0.0f;
    bool done_ = false;
};

namespace detail {
/// Scheduler entry of one started routine (the world's bookkeeping; no game code sees one).
struct RoutineSlot {
    World* world = nullptr;
    Component* owner = nullptr;
    RoutineId id = 0;
    Routine::Handle root{};
    Routine::Handle current{};
    WakeKind wake = WakeKind::NextFrame;
    double until = 0.0;
    std::function<bool()> predicate;
    std::uint64_t suspendedFrame = 0;
    bool running = false;
    bool finished = false;
    bool cancelled = false;
};
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The running world (the newest one alive).
    static World& current();
    static World* currentOrNull();

    // --- The frame -------------------------------------------------------------------------
    /// Runs one frame that took `unscaledDeltaTime` real seconds.
    void tick(float unscaledDeltaTime);
    /// Runs `count` frames of the default frame time.
    void runFrames(int count);
    /// Runs frames of the default frame time until `seconds` of real time have passed.
    void runFor(float seconds);
    float frameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // --- Scenes and objects ----------------------------------------------------------------
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    bool hasScene(int buildIndex) const;
    /// Index of a registered scene by name, or -1.
    int sceneIndexOf(std::string_view name) const;
    /// Replaces the active scene at the end of this frame.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    /// Replaces the active scene now (start-up and tests).
    void loadSceneNow(int buildIndex);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Requests destruction at the end of the frame, or once `delay` scaled seconds have passed.
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    /// Moves the object's root to the persistent scene.
    void dontDestroyOnLoad(GameObject& object);
    /// Moves an object and its children into `scene` (done when re-parenting across scenes).
    void moveToScene(GameObject& object, Scene& scene);

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        firstObject([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return false;
            found = o.getComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (T* c : o.getComponents<T>()) out.push_back(c);
        });
        return out;
    }
    /// An active object by name, or by a path of names from a scene root ("Canvas/Pause/Resume").
    GameObject* find(std::string_view path, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    void forEachObject(const std::function<void(GameObject&)>& fn) const;
    /// The first object, in the order forEachObject visits them, that `match` accepts.
    GameObject* firstObject(const std::function<bool(GameObject&)>& match) const;

    // --- Services --------------------------------------------------------------------------
    template <class T>
    T& service() {
        return services_.get<T>(*this);
    }
    template <class T>
    T* findService() const {
        return services_.find<T>();
    }
    template <class T>
    T& setService(std::unique_ptr<T> s) {
        return services_.set(std::move(s));
    }
    /// Takes part in every frame from now on, in the place of `slot` in the frame order.
    void addFrameSystem(FrameSystem& system, FrameSlot slot = FrameSlot::Unplaced);
    void removeFrameSystem(FrameSystem& system);

    // --- Prefabs -----------------------------------------------------------------------------
    /// Components and objects created inside a batch wake only when the outermost batch ends,
    /// so a prefab function can set fields before onCreate runs.
    void beginBatch() { ++batchDepth_; }
    void endBatch();

private:
    // Engine bookkeeping: GameObject and Component report what happens to them here.
    friend class Component;
    friend class GameObject;
    void componentAdded(Component& c);
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);
    void componentEnabledChanged(Component& c);
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(Component& owner, RoutineId id);
    void stopRoutines(Component& owner);
    void addTimer(Component& owner, std::string key, std::function<void()> fn, float delay, float period);
    bool hasTimer(const Component& owner, const std::string& key) const;
    void cancelTimers(Component& owner, const std::string& key);

    enum TickList { kFixed = 0, kUpdate = 1, kLate = 2 };
    struct Timer {
        Component* owner;
        std::string key;
        std::function<void()> fn;
        double due;
        float period;
        bool dead = false;
    };
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    void awaken(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void addToTicks(Component& c);
    void removeFromTicks(Component& c);
    void runTick(TickList which);
    void runStarts();
    void runRoutines();
    void runTimers();
    void resume(detail::RoutineSlot& slot);
    void finishSlot(detail::RoutineSlot& slot);
    void runDestruction();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void performSceneLoad(int buildIndex);
    void advanceAsyncLoads();
    void unloadScene(Scene& scene);

    struct SceneDef {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };

    Clock clock_;
    float frameTime_ = 1.0f / 60.0f;
    double fixedAccumulator_ = 0.0;

    std::vector<SceneDef> sceneDefs_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;

    std::vector<Component*> ticks_[3];
    bool ticksDirty_[3] = {false, false, false};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<std::unique_ptr<detail::RoutineSlot>> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<Timer> timers_;
    std::vector<PendingDestroy> pendingDestroy_;
    int batchDepth_ = 0;
    std::vector<Ref<Component>> batchQueue_;

    ServiceRegistry services_;
    std::vector<FrameSystem*> systems_;  // in frame order
    std::vector<int> systemRanks_;       // the rank of each, in step with systems_
    World* previous_ = nullptr;
};

}  // namespace engine
