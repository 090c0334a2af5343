/*
 * Drives the running game from one entry point, tick(), which moves the clock and then calls frame
 * systems, components, routines, timers, destruction and scene loads in a set order. A component
 * passes through awaken, enable and runStarts; flags in its engineState record how far it has
 * come, so repeated or nested calls do not run a hook twice. Hooks may change the lists being
 * walked, so loops go by index or over copies. Entries removed from the tick, routine and timer
 * lists are first blanked or marked and swept out after the walk.
 */
#include "platform/core/world.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.hpp"

namespace engine {

namespace {
// The most recently constructed world still running. Each world remembers the one before it in
// previous_, so a nested world can hand control back when it ends.
World* g_current = nullptr;
// Slack for time comparisons, so a deadline missed by rounding alone still counts: a clock at
// 0.9999999 meets a due time of 1.0.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr int kAsyncLoadFrames = 4;

// Lists parents before their children. destroyNow walks the result backwards to reach children
// first, while moveToScene walks it forwards.
void collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) collectSubtree(c->gameObject(), out);
}
}  // namespace

// Objects created without a parent before the first scene load go into the "Untitled" scene, since
// createObject falls back on active_.
World::World() : previous_(g_current) {
    g_current = this;
    persistent_ = std::make_unique<Scene>(*this, -1, "DontDestroyOnLoad");
    active_ = std::make_unique<Scene>(*this, -1, "Untitled");
}

// The scenes go first, while services, routines and timers still exist, because onDisable and
// onDestroy hooks may use them. The current-world pointer is put back last, so those hooks can
// still reach this world through World::current().
World::~World() {
    unloadScene(*active_);
    unloadScene(*persistent_);
    for (auto& slot : routines_) finishSlot(*slot);
    routines_.clear();
    timers_.clear();
    services_.clear();
    if (g_current == this) g_current = previous_;
}

World& World::current() {
    if (g_current == nullptr) {
        Log::error("World::current() called with no world running");
        std::abort();
    }
    return *g_current;
}

World* World::currentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------------------------------------
// The frame. Every call the engine makes into components is ordered here.

namespace {
// The order the frame systems run in, in each phase of the frame (beginFrame, fixedStep,
// endFrame), whatever order their services were created in.
constexpr FrameSlot kFrameOrder[] = {
    FrameSlot::Input,        // samples devices and scripts: everything after reads this frame's input
    FrameSlot::Pointer,      // turns the input just sampled into taps and clicks on the interface
    FrameSlot::Audio,        // plays on by this frame's time, after a click may have started a sound
    FrameSlot::Tween,        // moves tweened objects before the components tick on them
    FrameSlot::Fader,        // fades and their queued routines, after the tweens like any animation
    FrameSlot::Callbacks,    // outside services' answers reach the game before its frame tick
    FrameSlot::Unplaced,     // systems without a slot of their own, in the order they were made
    FrameSlot::Physics,      // steps only in the fixed steps, after the components' physics ticks
    FrameSlot::Application,  // at the end of the frame: reaps the address opener's processes
    FrameSlot::Preferences,  // last: writes the preference file once the frame's changes are in
};

// The rank is the slot's position in kFrameOrder, so Input gives 0 and Preferences 9. A slot
// absent from the table would rank one past the end and run after the listed ones.
int frameRank(FrameSlot slot) {
    for (int i = 0; i < static_cast<int>(std::size(kFrameOrder)); ++i)
        if (kFrameOrder[i] == slot) return i;
    return static_cast<int>(std::size(kFrameOrder));
}
}  // namespace

void World::tick(float unscaledDeltaTime) {
    // Time first, so every hook of this frame reads the same clock.
    clock_.frameCount++;
    clock_.unscaledDeltaTime = unscaledDeltaTime;
    clock_.unscaledTime += unscaledDeltaTime;
    // The cap applies to scaled time alone. At time scale 1 and a cap of 1/3 s, a frame of 0.5 s
    // moves unscaledTime by 0.5 but time by about 0.333.
    clock_.deltaTime = std::min(unscaledDeltaTime, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    // Input and the other early systems see the new frame before any component does.
    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->beginFrame();
    // Components enabled since the last start pass get onStart here, before their first fixed or
    // frame tick.
    runStarts();

    // Fixed steps: component physics ticks, then the physics step, whose trigger and collision
    // callbacks therefore see the state the ticks just set.
    fixedAccumulator_ += clock_.deltaTime;
    int steps = 0;
    // What is left over carries into the next frame: 0.05 s at a step of 0.02 gives two steps and
    // keeps 0.01. The test for a positive step prevents an endless loop when fixedDeltaTime is 0.
    while (fixedAccumulator_ + kTimeEpsilon >= clock_.fixedDeltaTime && clock_.fixedDeltaTime > 0.0f) {
        // A full frame of 1/3 s at a step of 0.02 would need sixteen steps; eight run, covering
        // 0.16 s, and the rest is discarded.
        if (steps == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // drop a backlog rather than spiral
            break;
        }
        fixedAccumulator_ -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        // Stays set for both the component ticks and the systems' step, and is cleared before
        // runStarts, so an onStart run there is outside the fixed step.
        clock_.inFixedStep = true;
        runTick(kFixed);
        // Walks a copy because a collision callback may be the first to use a service, and adding
        // its frame system would insert into systems_ during the loop.
        for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->fixedStep(clock_.fixedDeltaTime);
        clock_.inFixedStep = false;
        // Whatever the step created or enabled is started before the next step ticks it.
        runStarts();
        ++steps;
    }

    // The frame tick, then the routines and timers that fell due during it.
    runStarts();
    runTick(kUpdate);
    // Routines run before timers, so a zero-delay timer added by an onUpdate or by a routine still
    // fires in this frame.
    runRoutines();
    runTimers();

    // The late tick sees everything the frame moved (cameras follow here).
    runStarts();
    runTick(kLate);

    // Destruction and scene changes last, over copied lists, so nothing vanishes mid-frame.
    runDestruction();
    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        // Cleared before the load, so a loadScene call made by a hook during the load is kept for
        // the end of the next frame.
        pendingLoad_ = -1;
        performSceneLoad(index);
    }
    advanceAsyncLoads();
    for (FrameSystem* s : std::vector<FrameSystem*>(systems_)) s->endFrame();
}

void World::runFrames(int count) {
    for (int i = 0; i < count; ++i) tick(frameTime_);
}

// Counts real seconds, so it also ends while the time scale is 0. With a frame time of 0.25, one
// second takes four ticks. The frame time must be positive, or the loop would not end.
void World::runFor(float seconds) {
    const double end = clock_.unscaledTime + seconds - kTimeEpsilon;
    while (clock_.unscaledTime < end) tick(frameTime_);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle.
void World::componentAdded(Component& c) {
    // While a batch is open, creation waits, so the first onCreate can already find the objects
    // built after its own.
    if (batchDepth_ > 0) {
        batchQueue_.emplace_back(&c);
        return;
    }
    // A component on an inactive object stays uncreated until objectActivated reaches it.
    if (c.gameObject().activeInHierarchy()) awaken(c);
}

void World::endBatch() {
    // Batches nest; the queue is worked off when the outermost one closes.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    for (size_t i = 0; i < batchQueue_.size(); ++i) {
        Component* c = batchQueue_[i].get();
        // Checked again for each entry, because an earlier hook may have destroyed, created or
        // deactivated this component, and the same component may have been queued twice.
        if (c != nullptr && !c->engineState().created && c->gameObject().activeInHierarchy()) awaken(*c);
    }
    batchQueue_.clear();
}

void World::awaken(Component& c) {
    auto& st = c.engineState();
    if (st.created) return;
    // Set before onCreate, so a hook that switches its own object off and on does not create the
    // component a second time.
    st.created = true;
    c.onCreate();
    // onCreate may have disabled the component, deactivated its object or already caused it to be
    // enabled, so all three are tested after the call.
    if (c.enabledSelf() && !st.enableCalled && c.gameObject().activeInHierarchy()) enable(c);
}

void World::enable(Component& c) {
    auto& st = c.engineState();
    // The flag, the tick lists and the start queue are settled before onEnable runs. A hook that
    // disables its own component is then undone properly by disable().
    st.enableCalled = true;
    addToTicks(c);
    // A component switched off and on before its start keeps its single queue entry, and once
    // started it is not queued again.
    if (!st.started && !st.pendingStart) {
        st.pendingStart = true;
        pendingStarts_.emplace_back(&c);
    }
    c.onEnable();
}

void World::disable(Component& c) {
    auto& st = c.engineState();
    // Without a matching enable there is nothing to undo, so onEnable and onDisable stay paired.
    if (!st.enableCalled) return;
    st.enableCalled = false;
    // A start still queued is left alone; runStarts skips it if the component is still disabled by
    // then.
    removeFromTicks(c);
    c.onDisable();
}

void World::objectActivated(GameObject& o) {
    const auto& comps = o.components();
    // Goes by index and reads the size each time, because a hook may add components to this
    // object.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!c.engineState().created) {
            if (batchDepth_ > 0) {
                batchQueue_.emplace_back(&c);
            } else {
                awaken(c);
            }
        } else if (c.enabledSelf() && !c.engineState().enableCalled) {
            enable(c);
        }
        if (!o.activeInHierarchy()) break;  // a hook switched the object off again
    }
}

void World::objectDeactivated(GameObject& o) {
    const auto& comps = o.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!c.engineState().created) continue;
        disable(c);
        // Routines and timers stop here even for a component that was already disabled. Disabling
        // a component on its own, through componentEnabledChanged, leaves them running.
        stopRoutines(c);
        cancelTimers(c, {});
    }
}

void World::componentEnabledChanged(Component& c) {
    // Nothing is lost by returning: awaken and objectActivated read enabledSelf when the component
    // is created or its object becomes active.
    if (!c.engineState().created || !c.gameObject().activeInHierarchy()) return;
    if (c.enabledSelf()) {
        if (!c.engineState().enableCalled) enable(c);
    } else {
        disable(c);
    }
}

void World::addToTicks(Component& c) {
    auto& st = c.engineState();
    // The order must match the TickList values, since the same index selects the list in ticks_
    // and the entry in tickIndex.
    const std::uint32_t masks[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
    for (int k = 0; k < 3; ++k) {
        // A tickIndex of -1 means the component is not in that list; zero or more is its position
        // there.
        if ((st.hooks & masks[k]) == 0 || st.tickIndex[k] >= 0) continue;
        st.tickIndex[k] = static_cast<int>(ticks_[k].size());
        ticks_[k].push_back(&c);
    }
}

void World::removeFromTicks(Component& c) {
    auto& st = c.engineState();
    for (int k = 0; k < 3; ++k) {
        if (st.tickIndex[k] < 0) continue;
        // Leaves a hole instead of erasing, so the positions stored in other components stay right
        // and a runTick under way keeps its place.
        ticks_[k][static_cast<size_t>(st.tickIndex[k])] = nullptr;
        st.tickIndex[k] = -1;
        ticksDirty_[k] = true;
    }
}

void World::runTick(TickList which) {
    auto& list = ticks_[which];
    const size_t n = list.size();  // components added during the tick wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // The hole may be a moment old: a component that an earlier hook in this pass disabled is
        // no longer ticked.
        if (c == nullptr) continue;
        switch (which) {
            case kFixed:
                c->onFixedUpdate();
                break;
            case kUpdate:
                c->onUpdate();
                break;
            case kLate:
                c->onLateUpdate();
                break;
        }
    }
    if (!ticksDirty_[which]) return;
    ticksDirty_[which] = false;
    // Closes the holes after the walk and keeps the order. In a list of A, hole, B, the second
    // component moves from position 2 to 1 and its tickIndex is updated with it.
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == nullptr) continue;
        list[i]->engineState().tickIndex[which] = static_cast<int>(out);
        list[out++] = list[i];
    }
    list.resize(out);
}

void World::runStarts() {
    // Repeats until the queue stays empty, so components enabled by an onStart are started in the
    // same call.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (c == nullptr) continue;
            auto& st = c->engineState();
            // Cleared before the test below, so a component skipped for being disabled can be
            // queued again by its next enable.
            st.pendingStart = false;
            if (st.started || !st.enableCalled) continue;  // waits for its next enable
            st.started = true;
            c->onStart();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Routines and timers.
RoutineId World::startRoutine(Component& owner, Routine routine) {
    // An id of 0 reports that no routine was started.
    if (!routine.valid()) return 0;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::error("Routine couldn't be started because the object '" + owner.gameObject().name() +
                   "' is inactive");
        return 0;
    }
    auto slot = std::make_unique<detail::RoutineSlot>();
    slot->world = this;
    slot->owner = &owner;
    slot->id = nextRoutineId_++;
    // The slot now owns the coroutine frame. root stays the outermost routine, while current moves
    // to whichever nested one is running or waiting.
    slot->root = slot->current = routine.release();
    slot->root.promise().slot = slot.get();
    // Taken before the move into routines_. The slot lives on the heap, so this reference and the
    // promise's pointer hold when the vector grows.
    detail::RoutineSlot& ref = *slot;
    owner.engineState().routineCount++;
    routines_.push_back(std::move(slot));
    resume(ref);  // a routine runs at once up to its first wait
    // The routine may already have ended, but finishSlot leaves its slot in the list until
    // runRoutines sweeps it, so the id can still be read.
    return ref.id;
}

// While running is set, finishSlot will not destroy the frame being executed. A stop requested
// from inside the routine is therefore carried out here, once it has suspended.
void World::resume(detail::RoutineSlot& slot) {
    slot.running = true;
    slot.current.resume();
    slot.running = false;
    if (slot.finished || slot.cancelled) finishSlot(slot);
}

void World::finishSlot(detail::RoutineSlot& slot) {
    if (!slot.root) return;
    slot.finished = true;
    if (slot.running) return;  // destroyed once it suspends
    // Destroying the root frame destroys any routine it is awaiting.
    Routine::Handle root = std::exchange(slot.root, {});
    // The slot is emptied before the frame is destroyed. Destructors of the routine's locals may
    // call back into the world, and the empty root makes a second finishSlot return at once.
    slot.current = {};
    slot.predicate = nullptr;
    root.destroy();
    if (slot.owner) slot.owner->engineState().routineCount--;
}

// Both owner and id must match, so a component cannot stop another's routine. An unknown id has no
// effect.
void World::stopRoutine(Component& owner, RoutineId id) {
    for (auto& slot : routines_) {
        if (slot->owner == &owner && slot->id == id && slot->root) {
            slot->cancelled = true;
            finishSlot(*slot);
        }
    }
}

void World::stopRoutines(Component& owner) {
    // The count spares a walk over the whole list for components that have no routines.
    if (owner.engineState().routineCount == 0) return;
    for (auto& slot : routines_) {
        if (slot->owner == &owner && slot->root) {
            slot->cancelled = true;
            finishSlot(*slot);
        }
    }
}

void World::runRoutines() {
    // Routines started during the loop have already run to their first wait and are not looked at
    // until the next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineSlot& slot = *routines_[i];
        // A wait begun in this frame is not ended in it, so even a wait of zero seconds lasts
        // until the next frame.
        if (!slot.root || slot.finished || slot.suspendedFrame == clock_.frameCount) continue;
        bool due = false;
        switch (slot.wake) {
            case WakeKind::Scaled:
                due = clock_.time + kTimeEpsilon >= slot.until;
                break;
            case WakeKind::Realtime:
                due = clock_.unscaledTime + kTimeEpsilon >= slot.until;
                break;
            case WakeKind::NextFrame:
                due = true;
                break;
            case WakeKind::Until:
                // A missing condition counts as met, so the routine does not wait forever.
                due = !slot.predicate || slot.predicate();
                break;
        }
        // The condition itself may have stopped this routine, so root is tested again before
        // resuming.
        if (due && slot.root) resume(slot);
    }
    std::erase_if(routines_, [](const auto& s) { return !s->root; });
}

// Turns the wait into an absolute deadline in the slot, which runRoutines compares with the clock:
// 1.5 s awaited at time 10 gives 11.5. A nested routine writes to the same slot as its parents.
void WaitAwaiter::await_suspend(Routine::Handle h) {
    detail::RoutineSlot& slot = *h.promise().slot;
    const Clock& clock = slot.world->clock();
    slot.wake = kind;
    slot.suspendedFrame = clock.frameCount;
    switch (kind) {
        case WakeKind::Scaled:
            slot.until = clock.time + seconds;
            break;
        case WakeKind::Realtime:
            slot.until = clock.unscaledTime + seconds;
            break;
        case WakeKind::NextFrame:
            break;
        case WakeKind::Until:
            slot.predicate = std::move(predicate);
            break;
    }
}

// Timers run on scaled time. A negative delay counts as zero, and a negative period makes the
// timer fire once.
void World::addTimer(Component& owner, std::string key, std::function<void()> fn, float delay, float period) {
    timers_.push_back(
        Timer{&owner, std::move(key), std::move(fn), clock_.time + std::max(0.0f, delay), period});
    owner.engineState().timerCount++;
}

// A dead timer may still be in the list until runTimers sweeps it, so it is left out of the
// answer.
bool World::hasTimer(const Component& owner, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.dead && t.owner == &owner && t.key == key; });
}

// An empty key cancels all of the owner's timers. Entries are marked rather than erased, because a
// timer's own function may call this while runTimers is walking the list.
void World::cancelTimers(Component& owner, const std::string& key) {
    if (owner.engineState().timerCount == 0) return;
    for (Timer& t : timers_) {
        if (t.dead || t.owner != &owner || (!key.empty() && t.key != key)) continue;
        t.dead = true;
        owner.engineState().timerCount--;
    }
}

void World::runTimers() {
    // Timers added by a timer's function wait for the next frame, even with no delay.
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        // Repeating timers catch up on missed periods, within reason.
        for (int fired = 0; fired < 64; ++fired) {
            // Looked up again in each round, because the previous call may have moved the vector's
            // storage.
            Timer& t = timers_[i];
            if (t.dead || clock_.time + kTimeEpsilon < t.due) break;
            auto fn = t.fn;  // the call may add timers and move the vector
            if (t.period < 0.0f) {
                // Marked before the call, so inside it hasTimer no longer counts this timer and
                // the function may add a new one under the same key.
                t.dead = true;
                t.owner->engineState().timerCount--;
            } else {
                // With a period of 0.1, a timer due at 1.0 fires three times at clock time 1.25,
                // for 1.0, 1.1 and 1.2, and is next due at 1.3. The floor makes the due time
                // advance even for a period of 0.
                t.due += std::max(t.period, 1e-4f);
            }
            fn();
        }
    }
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

// ---------------------------------------------------------------------------------------------
// Objects and destruction.
GameObject& World::createObject(std::string name, GameObject* parent) {
    // A child belongs to its parent's scene, which may be the persistent one.
    Scene& scene = parent ? parent->scene() : *active_;
    return scene.createObject(std::move(name), parent);
}

void World::destroy(GameObject& object, float delay) {
    // An immediate request marks the object now, though it stays in place until runDestruction. A
    // delayed one is marked when it is carried out.
    if (delay <= 0.0f) object.markDestroyRequested();
    pendingDestroy_.push_back({Ref<GameObject>(&object), {}, clock_.time + std::max(0.0f, delay)});
}

void World::destroy(Component& component, float delay) {
    // The rest of the engine reaches an object's transform without a null test, so it must live as
    // long as its object.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::error("A Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    pendingDestroy_.push_back({{}, Ref<Component>(&component), clock_.time + std::max(0.0f, delay)});
}

void World::runDestruction() {
    // onDestroy may request more destruction; those go in the same frame.
    for (int pass = 0; pass < 16 && !pendingDestroy_.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroy_) {
            (clock_.time + kTimeEpsilon >= p.due ? due : later).push_back(std::move(p));
        }
        // Requests not yet due go back before the hooks run, so new requests from onDestroy join
        // this list and are picked up by the next pass. After sixteen passes the remainder waits
        // for the next frame.
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            // The Ref reads null if the object has already gone, with its parent or through a
            // duplicate request.
            if (GameObject* o = p.object.get()) destroyNow(*o);
            if (Component* c = p.component.get()) destroyComponentNow(*c);
        }
    }
}

// Works in three passes over the subtree: switch off, call onDestroy, then free. The objects are
// thus still in memory while the onDestroy hooks look at one another. Weak references cover a hook
// that destroys part of the subtree itself.
void World::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    // Children go first, as they would if each were deactivated on its own.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* o = it->get();
        if (o == nullptr) continue;
        o->markDestroyRequested();
        for (const auto& c : std::vector<Component*>([&] {
                 std::vector<Component*> v;
                 for (const auto& p : o->components()) v.push_back(p.get());
                 return v;
             }())) {
            if (!c->engineState().created) continue;
            disable(*c);
            stopRoutines(*c);
            cancelTimers(*c, {});
        }
    }
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* o = it->get();
        if (o == nullptr) continue;
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            // A component that was never created gets no onDestroy, and the flag keeps a nested
            // destruction from calling it twice.
            if (c.engineState().created && !c.engineState().destroyRequested) {
                c.engineState().destroyRequested = true;
                c.onDestroy();
            }
        }
    }
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* o = it->get();
        if (o == nullptr) continue;
        // Deleting the object unlinks it from its parent; the scene drops its ownership.
        std::unique_ptr<GameObject> owned = o->scene().release(*o);
    }
}

// The same steps as destroyNow for a single component; its object and the other components remain.
void World::destroyComponentNow(Component& c) {
    if (c.engineState().created) {
        disable(c);
        stopRoutines(c);
        cancelTimers(c, {});
        if (!c.engineState().destroyRequested) {
            c.engineState().destroyRequested = true;
            c.onDestroy();
        }
    }
    std::unique_ptr<Component> owned = c.gameObject().releaseComponent(c);
}

void World::dontDestroyOnLoad(GameObject& object) {
    // Takes the whole hierarchy from its root, because unloadScene destroys by root and a parent
    // left behind would take this object with it.
    moveToScene(object.transform().root().gameObject(), *persistent_);
}

void World::moveToScene(GameObject& object, Scene& scene) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        if (&o->scene() == &scene) continue;
        // The local pointer holds ownership between the two scenes, so the object stays alive
        // while its scene link is changed.
        std::unique_ptr<GameObject> owned = o->scene().release(*o);
        o->setScene(scene);
        scene.adopt(std::move(owned));
    }
}

void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
    // The active scene is searched before the persistent one, so where both hold a match,
    // firstObject returns the active scene's.
    for (const Scene* scene : {active_.get(), persistent_.get()}) {
        const auto& objects = scene->objects();
        for (size_t i = 0; i < objects.size(); ++i) {
            // A scene being unloaded has empty slots for the objects already gone.
            if (objects[i] != nullptr) fn(*objects[i]);
        }
    }
}

GameObject* World::firstObject(const std::function<bool(GameObject&)>& match) const {
    for (const Scene* scene : {active_.get(), persistent_.get()}) {
        const auto& objects = scene->objects();
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i] != nullptr && match(*objects[i])) return objects[i].get();
        }
    }
    return nullptr;
}

GameObject* World::find(std::string_view path, bool includeInactive) const {
    const size_t slash = path.find('/');
    // A plain name matches an object at any depth. With a slash, the first part must name a root:
    // "Car/Body/Wheel" looks for a root "Car" and then "Body/Wheel" below it.
    if (slash == std::string_view::npos) {
        return firstObject(
            [&](GameObject& o) { return o.name() == path && (includeInactive || o.activeInHierarchy()); });
    }
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = path.substr(slash + 1);
    GameObject* found = nullptr;
    firstObject([&](GameObject& o) {
        if (o.transform().parent() != nullptr || o.name() != rootName) return false;
        if (Transform* t = o.transform().find(rest)) {
            if (includeInactive || t->gameObject().activeInHierarchy()) found = &t->gameObject();
        }
        // If this root has no fitting descendant, the search goes on to further roots of the same
        // name. The target is kept in found because firstObject itself returns the root.
        return found != nullptr;
    });
    return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
    return firstObject([&](GameObject& o) { return o.activeInHierarchy() && o.compareTag(tag); });
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.compareTag(tag)) out.push_back(&o);
    });
    return out;
}

// ---------------------------------------------------------------------------------------------
// Scenes.
void World::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering a build index again replaces its earlier definition.
    std::erase_if(sceneDefs_, [&](const SceneDef& d) { return d.buildIndex == buildIndex; });
    sceneDefs_.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool World::hasScene(int buildIndex) const {
    return std::any_of(sceneDefs_.begin(), sceneDefs_.end(),
                       [&](const SceneDef& d) { return d.buildIndex == buildIndex; });
}

int World::sceneIndexOf(std::string_view name) const {
    for (const auto& d : sceneDefs_)
        if (d.name == name) return d.buildIndex;
    return -1;
}

void World::loadScene(int buildIndex) {
    if (!hasScene(buildIndex)) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: it is not registered");
        return;
    }
    // Only notes the request; tick() carries it out at the end of the frame. Of several requests
    // in one frame, the last wins.
    pendingLoad_ = buildIndex;
}

void World::loadScene(std::string_view name) {
    const int index = sceneIndexOf(name);
    if (index < 0) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        return;
    }
    pendingLoad_ = index;
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    if (!hasScene(buildIndex)) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: it is not registered");
        // A refused load is returned as done, so code waiting for it does not wait forever.
        load->done_ = true;
        return load;
    }
    load->buildIndex = buildIndex;
    load->framesLeft = load->framesTotal = kAsyncLoadFrames;
    // The world shares ownership, so the load goes ahead even if the caller drops the handle.
    asyncLoads_.push_back(load);
    return load;
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string_view name) {
    const int index = sceneIndexOf(name);
    if (index < 0) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        auto load = std::make_shared<SceneLoad>();
        load->done_ = true;
        return load;
    }
    return loadSceneAsync(index);
}

void World::advanceAsyncLoads() {
    if (asyncLoads_.empty()) return;
    // Walks a copy, because hooks run by a load may request another one and change asyncLoads_.
    auto loads = asyncLoads_;
    for (auto& load : loads) {
        load->framesLeft--;
        // With four frames, progress reads 0.225, 0.45 and 0.675, then 0.9 while the scene is
        // being built and 1 once it is ready.
        load->progress_ = 0.9f * static_cast<float>(load->framesTotal - load->framesLeft) /
                          static_cast<float>(load->framesTotal);
        if (load->framesLeft > 0) continue;
        std::erase(asyncLoads_, load);
        performSceneLoad(load->buildIndex);
        load->progress_ = 1.0f;
        load->done_ = true;
    }
}

// Swaps the scene before returning, so references the caller holds to objects of the old scene are
// dead afterwards; those in the persistent scene remain.
void World::loadSceneNow(int buildIndex) {
    if (!hasScene(buildIndex)) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: it is not registered");
        return;
    }
    performSceneLoad(buildIndex);
}

void World::performSceneLoad(int buildIndex) {
    auto it = std::find_if(sceneDefs_.begin(), sceneDefs_.end(),
                           [&](const SceneDef& d) { return d.buildIndex == buildIndex; });
    if (it == sceneDefs_.end()) return;
    const SceneBuilder builder = it->builder;  // the builder may register scenes
    unloadScene(*active_);
    active_ = std::make_unique<Scene>(*this, it->buildIndex, it->name);
    // Set before the builder runs, so the new scene's hooks already measure time from this load.
    clock_.levelLoadTime = clock_.time;
    // The batch holds back onCreate and onEnable until the builder has placed the whole scene.
    // onStart follows at the next runStarts.
    beginBatch();
    builder(*active_);
    endBatch();
}

void World::unloadScene(Scene& scene) {
    // Roots in reverse order; each takes its children with it.
    scene.beginUnload();
    // Asks for the last object afresh each time, because a hook may add or destroy objects. The
    // bound ends the loop should hooks keep creating new ones.
    for (int guard = 0; guard < 1000000; ++guard) {
        GameObject* last = scene.lastObject();
        if (last == nullptr) break;
        destroyNow(last->transform().root().gameObject());
    }
    scene.endUnload();
}

void World::addFrameSystem(FrameSystem& system, FrameSlot slot) {
    if (std::find(systems_.begin(), systems_.end(), &system) != systems_.end()) return;
    // After every system of the same or an earlier slot: one slot keeps its creation order.
    const int rank = frameRank(slot);
    // systemRanks_ runs parallel to systems_ and stays sorted. With ranks 0, 2, 2, 7, a new system
    // of rank 2 goes to index 3, after its equals and before the 7.
    const auto at = std::upper_bound(systemRanks_.begin(), systemRanks_.end(), rank);
    const auto index = at - systemRanks_.begin();
    systemRanks_.insert(at, rank);
    systems_.insert(systems_.begin() + index, &system);
}

void World::removeFrameSystem(FrameSystem& system) {
    const auto it = std::find(systems_.begin(), systems_.end(), &system);
    if (it == systems_.end()) return;
    // Both lists lose the same position, or later insertions would land in the wrong place. The
    // rank goes first, while the iterator into systems_ is still valid.
    systemRanks_.erase(systemRanks_.begin() + (it - systems_.begin()));
    systems_.erase(it);
}

}  // namespace engine
