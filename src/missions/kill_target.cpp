/*
 * Drains health on each damage message until a hit empties it, then latches the death, reports one
 * kill and deactivates the object.
 */
#include "missions/kill_target.hpp"

#include "combat/messages.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace patrol {

void KillTarget::Damage(float amount) {
    // The negated test also rejects NaN, which would otherwise fall through to the kill.
    if (dead || !(amount > 0.0f)) return;
    health -= amount;
    if (health > 0.0f) return;
    health = 0.0f;
    // Set before the report, so a hit arriving during EnemyKilled cannot count twice.
    dead = true;
    if (LevelsScript* script = LevelsScript::Instance()) {
        script->EnemyKilled();
    } else {
        engine::Log::warning("KillTarget " + gameObject().path() +
                             " went down with no mission script to count it");
    }
    gameObject().setActive(false);
}

const engine::MessageTable* KillTarget::messageTable() const {
    // Built on the first call and shared by every instance.
    static const engine::MessageTable table =
        engine::MessageTable::of<KillTarget>({{kDamage, &KillTarget::Damage}});
    return &table;
}

}  // namespace patrol
