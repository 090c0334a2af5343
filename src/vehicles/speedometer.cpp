/*
 * Finds the vehicle through the parent of the player's rig, then shows its rigidbody's speed. Each
 * update repeats the search, so changing vehicles needs no notification.
 */
#include "vehicles/speedometer.hpp"

#include <cmath>

#include "missions/level_manager.hpp"
#include "platform/physics/rigidbody.hpp"
#include "vehicles/change_player_mode.hpp"

namespace patrol {

engine::GameObject* Speedometer::ridden() const {
    const LevelManager* lm = LevelManager::Instance();
    const ChangePlayerMode* cpm = modes.get();
    if (lm == nullptr || cpm == nullptr || lm->IsEqipedMode) return nullptr;
    // Whatever is ridden carries the player's rig: the mode's vehicle, the dog or a city car.
    const engine::GameObject* rig = cpm->player.get();
    engine::Transform* seat = rig != nullptr ? rig->transform().parent() : nullptr;
    if (seat == nullptr || !seat->gameObject().activeInHierarchy()) return nullptr;
    return &seat->gameObject();
}

std::string Speedometer::reading(float metresPerSecond) {
    // Rounds to the nearest whole number: 11.6 m/s is 41.76, shown as "42 km/h".
    return std::to_string(static_cast<int>(std::lround(std::fabs(metresPerSecond) * 3.6f))) + " km/h";
}

void Speedometer::onUpdate() {
    engine::GameObject* vehicle = ridden();
    const engine::Rigidbody* body = vehicle != nullptr ? vehicle->getComponent<engine::Rigidbody>() : nullptr;
    engine::setActive(plate, body != nullptr);
    engine::Text* text = readout.get();
    if (body == nullptr || text == nullptr) return;
    const float speed = body->velocity().magnitude();
    const int kmh = static_cast<int>(std::lround(speed * 3.6f));
    // The text is rebuilt only when the whole number changes. The initial -1 matches no speed, so
    // the first reading is written even at a standstill.
    if (kmh == shown_) return;
    shown_ = kmh;
    text->text = reading(speed);
}

}  // namespace patrol
