/*
 * Counts seconds, then offers a mission by phone and starts it on acceptance. `CountSecond` ticks
 * once a second and hands over to `CallSend`; the call screen's buttons lead to `callAccepted` or
 * `CallDecline`, and `ActivatedMission` passes the mission to the level controller. The index `r`
 * is shared by all of these and is moved past missions that are gone before it is used.
 */
#include "missions/free_mode_call_system.hpp"

#include <string>

#include "missions/free_mode_level_enabler_script.hpp"
#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/singleton.hpp"
#include "platform/core/world.hpp"

namespace patrol {

using engine::Log;

namespace {

// The call system of the running world: set when it is created, so it never outlives its scene.
struct FreeModeCallSystemSlot {
    engine::SceneSingleton<FreeModeCallSystem> instance;
};

}  // namespace

FreeModeCallSystem* FreeModeCallSystem::Instance() {
    engine::World* world = engine::World::currentOrNull();
    if (world == nullptr) return nullptr;
    return world->service<FreeModeCallSystemSlot>().instance.cached();
}

void FreeModeCallSystem::onCreate() {
    world().service<FreeModeCallSystemSlot>().instance.set(this);
    // The first offer is picked at random; from there the list is followed in order.
    r = missions.empty() ? 0 : engine::Random::range(0, static_cast<int>(missions.size()));
}

void FreeModeCallSystem::onDestroy() {
    auto& slot = world().service<FreeModeCallSystemSlot>().instance;
    // Clears the slot only if it still holds this object, so a newer call system keeps its place.
    if (slot.cached() == this) slot.clear();
}

void FreeModeCallSystem::StartTimer() {
    // One count at a time: starting again restarts the second ticks, not a second count.
    cancelInvoke(&FreeModeCallSystem::CountSecond);
    repeat(&FreeModeCallSystem::CountSecond, 1.0f, 1.0f);
}

void FreeModeCallSystem::StopTimer() {
    // Leaves `time` as it is, so stopping at 4 of 10 seconds and starting again rings after 6
    // more.
    cancelInvoke(&FreeModeCallSystem::CountSecond);
}

bool FreeModeCallSystem::isCounting() const {
    return isInvoking(&FreeModeCallSystem::CountSecond);
}

void FreeModeCallSystem::CountSecond() {
    time += 1;
    if (time < waitTime) return;
    // The count ends before the call goes out, so one count gives one call; `time` is zeroed so
    // that the next count runs in full.
    StopTimer();
    time = 0;
    CallSend();
}

void FreeModeCallSystem::CallSend() {
    LevelManager* lm = LevelManager::Instance();
    // The timer is already stopped here and is not restarted, so this call is lost, not postponed.
    if (lm != nullptr && lm->isInMission) {
        Log::info("FreeModeCallSystem: call dropped, a mission is running");
        return;
    }
    if (!skipToPlayable()) {
        Log::info("FreeModeCallSystem: no call, every mission has been played");
        return;
    }
    Log::info("FreeModeCallSystem: incoming call for mission " + std::to_string(r));
    engine::setActive(CallUI, true);
    if (lm != nullptr) lm->HideOrActiveCanvas(true);
}

void FreeModeCallSystem::callAccepted() {
    engine::setActive(CallUI, false);
    ActivatedMission();
}

void FreeModeCallSystem::CallDecline() {
    engine::setActive(CallUI, false);
    if (LevelManager* lm = LevelManager::Instance()) lm->HideOrActiveCanvas(false);
    time = 0;
    StartTimer();
}

void FreeModeCallSystem::CallEnded() {
    ActivatedMission();
}

bool FreeModeCallSystem::skipToPlayable() {
    const int count = static_cast<int>(missions.size());
    for (int k = 0; k < count; ++k) {
        // Wraps round the list: with three missions and `r` at 2 it tries 2, 0 and 1, so an offer
        // that is still there is kept.
        const int at = (r + k) % count;
        if (missions[static_cast<size_t>(at)].mission) {
            r = at;
            return true;
        }
    }
    return false;
}

void FreeModeCallSystem::ActivatedMission() {
    LevelManager* lm = LevelManager::Instance();
    if (lm == nullptr) {
        Log::error("FreeModeCallSystem: no level controller to start a mission with");
        return;
    }
    // Checked again here, because the offered mission may have gone since the call was placed, and
    // `CallEnded` arrives without any call. It also guarantees that the list is not empty for the
    // modulo below.
    if (!skipToPlayable()) {
        // The call screen may still be up: it goes, and the player is back in free roaming.
        engine::setActive(CallUI, false);
        lm->HideOrActiveCanvas(false);
        Log::warning("FreeModeCallSystem: every mission has been played; nothing to start");
        return;
    }
    engine::GameObject& mission = missions[static_cast<size_t>(r)].mission->gameObject();
    lm->levelForInstantiate = &mission;
    lm->FreeModeLevelStart();
    // The mission's zones have nothing left to start.
    FreeModeLevelEnablerScript::RetireZonesOf(mission);
    // Moves on even though the mission has only been started, so the next call offers a different
    // one if the list has more.
    r = (r + 1) % static_cast<int>(missions.size());
}

}  // namespace patrol
