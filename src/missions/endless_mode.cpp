/*
 * Runs the endless missions as a small state machine over gameStarted, objectiveDone and rnd, the
 * index into the mission list. SetMission() briefs a mission, which arms its places and chases and
 * opens the checklist; these then report back through SetObjective() and ChaseComplete(), while
 * the siren arrives through SirenBLown(). Whichever of siren and objectives comes last leads to
 * CompleteMission(), which pays, advances rnd and leaves the old vehicles to a delayed routine.
 * The reports are ignored unless running() holds.
 */
#include "missions/endless_mode.hpp"

#include <string>

#include "missions/endless_chase.hpp"
#include "missions/endless_objective.hpp"
#include "platform/core/log.hpp"
#include "platform/core/singleton.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/custom_analytics.hpp"
#include "session/data_handler.hpp"
#include "session/pref_keys.hpp"
#include "session/saved_record.hpp"

namespace patrol {

using engine::Log;

namespace {

// The endless-mode controller of the running world.
struct EndlessModeSlot {
    engine::SceneSingleton<EndlessMode> instance;
};

// The renderer draws an image as its colour: a ticked box shows green, an open one grey.
const engine::Color kTicked{0.25f, 0.75f, 0.35f, 1.0f};
const engine::Color kOpen{0.55f, 0.57f, 0.6f, 1.0f};

}  // namespace

EndlessMode* EndlessMode::instance() {
    engine::World* world = engine::World::currentOrNull();
    if (world == nullptr) return nullptr;
    return world->service<EndlessModeSlot>().instance.get();
}

void EndlessMode::onStart() {
    auto& slot = world().service<EndlessModeSlot>().instance;
    // The first controller to start keeps the slot; a second one leaves it alone, and onDestroy()
    // clears it just for its holder.
    if (slot.cached() == nullptr) slot.set(this);
    const int shown = world().service<engine::PreferenceStore>().getInt(pref::TutorialShown.name, 0);
    if (shown == 1) TutorialEnded();
}

void EndlessMode::onDestroy() {
    auto& slot = world().service<EndlessModeSlot>().instance;
    if (slot.cached() == this) slot.clear();
}

void EndlessMode::TutorialEnded() {
    for (const auto& spot : spots) {
        if (engine::MinimapItem* item = spot.get()) item->gameObject().setActive(true);
    }
}

// Switches the map icons and does not itself touch the activation of the spots' objects, which
// TutorialEnded() handles.
void EndlessMode::showSpots(bool shown) {
    for (const auto& spot : spots) {
        engine::MinimapItem* item = spot.get();
        if (item == nullptr) continue;
        if (shown) {
            item->showItem();
        } else {
            item->hideItem();
        }
    }
}

void EndlessMode::SetMission() {
    if (enemies.empty()) {
        Log::error("EndlessMode on '" + gameObject().name() + "': no missions to start");
        return;
    }
    if (!gameStarted) {
        CustomAnalytics::logDesignEvent("Endless_Mission_Started");
        gameStarted = true;
        // No completion has moved rnd yet, so the chain begins at index 0. Later briefings use the
        // index CompleteMission() has already advanced.
        Brief(rnd);
    } else if (objectiveDone) {
        CustomAnalytics::logDesignEvent("Endless_Mission_Started" + std::to_string(rnd));
        objectiveDone = false;
        Brief(rnd);
    } else {
        // Neither a first start nor a completed mission: one is still running, so the entry just
        // shows the notice and leaves its progress untouched.
        startRoutine(ShowMissionText());
    }
    showSpots(false);
}

engine::Routine EndlessMode::ShowMissionText() {
    engine::setActive(missionText, true);
    co_await wait(kNoticeTime);
    engine::setActive(missionText, false);
}

// Needs a valid index: SetMission() has turned away an empty list, and CompleteMission() keeps rnd
// inside it.
void EndlessMode::Brief(int mission) {
    const Cars& m = enemies[static_cast<size_t>(mission)];
    engine::setActive(m.car, true);
    // The list comes round again: the places reached and the car caught last time are out again.
    if (engine::GameObject* content = m.car.get()) {
        // Reached places have switched their own objects off, so the search has to take in
        // inactive children.
        for (EndlessObjective* place : content->getComponentsInChildren<EndlessObjective>(true)) place->Arm();
        for (EndlessChase* chase : content->getComponentsInChildren<EndlessChase>(true)) chase->Arm();
    }
    if (engine::Text* text = dialogText.get()) {
        text->text = static_cast<size_t>(mission) < texts.size() ? texts[static_cast<size_t>(mission)] : "";
    }
    engine::setActive(dialog, true);
    engine::setActive(missionDetails, true);
    objectives = 0;
    // The loop follows the mission's details, so a mission needs one detail for each checklist
    // line that is to start open. Details beyond the available text lines or boxes are passed
    // over.
    for (size_t k = 0; k < m.details.size(); ++k) {
        if (k < detailsText.size()) {
            if (engine::Text* line = detailsText[k].get()) line->text = m.details[k];
        }
        setCheck(k, uncheck);
    }
    engine::setActive(MissionCompleted, false);
}

void EndlessMode::setCheck(size_t line, const engine::SpriteRef& sprite) {
    if (line >= detailsCheck.size()) return;
    engine::Image* box = detailsCheck[line].get();
    if (box == nullptr) return;
    box->sprite = sprite;
    box->color = sprite == check ? kTicked : kOpen;
    // At the sprite's native size.
    if (sprite && sprite->width > 0 && sprite->height > 0) {
        if (auto* rect = box->gameObject().getComponent<engine::RectTransform>()) {
            rect->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
        }
    }
}

// The sprite on the box is the record of a ticked line; no separate flag is kept. Completion
// therefore depends on check and uncheck being different sprites. A missing line or box shows
// neither.
bool EndlessMode::shows(size_t line, const engine::SpriteRef& sprite) const {
    if (line >= detailsCheck.size()) return false;
    const engine::Image* box = detailsCheck[line].get();
    return box != nullptr && box->sprite == sprite;
}

void EndlessMode::ChaseComplete() {
    if (!running()) return;
    // The chase is ticked for the player to see; completion looks at the siren and objective lines
    // alone.
    setCheck(kChaseLine, check);
}

void EndlessMode::SirenBLown() {
    if (!running()) return;
    setCheck(kSirenLine, check);
    // Covers the siren coming after the last objective; the opposite order is handled in
    // SetObjective().
    if (shows(kObjectiveLine, check)) CompleteMission();
}

void EndlessMode::SetObjective() {
    if (!running()) return;
    objectives += 1;
    // Equality lets the count through once: with carobjectives at 3, the first and second reports
    // return here and the third ticks the line.
    if (objectives != enemies[static_cast<size_t>(rnd)].carobjectives) return;
    setCheck(kObjectiveLine, check);
    // Asked as "not unticked", so a checklist without a siren box completes on the objectives
    // alone.
    if (!shows(kSirenLine, uncheck)) {
        CustomAnalytics::logDesignEvent("Endless_Mission_Completed" + std::to_string(rnd));
        CompleteMission();
    }
}

void EndlessMode::CompleteMission() {
    // Set first, so running() is already false for whatever follows, and a late siren or objective
    // cannot pay again.
    objectiveDone = true;
    engine::setActive(MissionCompleted, true);
    showSpots(true);
    PayReward();
    // The routine gets the finished mission's index before rnd moves on below. With three
    // missions, finishing index 2 passes 2 here and then sets rnd to (2 + 1) % 3 = 0.
    startRoutine(RemoveMissionLater(rnd));
    objectives = 0;
    rnd = (rnd + 1) % static_cast<int>(enemies.size());
}

void EndlessMode::PayReward() {
    if (DataHandler::Instance() == nullptr) return;
    // The coins are added to the saved record inside the change function; returning true asks for
    // the record to be written.
    const SavedChange change = modifySaved([](GameData& d) {
        d.coins += kReward;
        return true;
    });
    if (!changeMade(change))
        Log::error("EndlessMode: no readable save file; the mission's " + std::to_string(kReward) +
                   " coins are not saved");
}

engine::Routine EndlessMode::RemoveMissionLater(int mission) {
    co_await wait(kRemoveDelay);
    // With a short list the same mission may already be running again: it keeps its vehicles.
    if (mission == rnd && running()) co_return;
    engine::setActive(enemies[static_cast<size_t>(mission)].car, false);
    // The checklist is shared by the missions, so it stays up if the next one was briefed during
    // the delay.
    if (!running()) engine::setActive(missionDetails, false);
}

}  // namespace patrol
