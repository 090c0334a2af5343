#pragma once
// What the two consent screens (ConsentHandler, ConsentScript) share: the dialog, the answer
// kept from an earlier launch, the player's Yes or No, and analytics once consent is given.
// Each screen keeps its answer in its own place and initialises its own ad networks.
#include <functional>

#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace engine {
struct AppSettings;
class Transform;
class World;
}  // namespace engine

namespace patrol::consent {

/// The running application's settings, or null when it has none.
const engine::AppSettings* appSettings();
/// The screen's dialog: the first child of its object (empty when it has none).
engine::Ref<engine::GameObject> dialogOf(const engine::Transform& screen);
/// At start: a yes kept from an earlier launch closes the dialog and initialises with consent
/// (true returned); otherwise the dialog opens and the question is asked.
bool resume(const engine::Ref<engine::GameObject>& dialog, bool accepted,
            const std::function<void(bool consent)>& initialise);
/// The player's answer: logged ("Consent: accepted" / "Consent: refused"), a yes kept by
/// `keepYes`, the networks initialised with it and the dialog closed. A no is not kept, so the
/// question comes back at the next launch.
void answer(bool yes, const engine::Ref<engine::GameObject>& dialog, const std::function<void()>& keepYes,
            const std::function<void(bool consent)>& initialise);
/// Readies analytics once its dependencies resolve; called only with consent.
void startAnalytics(engine::World& world);

}  // namespace patrol::consent
