#pragma once
// Hands a squad its members when the squad is made: the squad of the enemy-AI package then
// knows all of them from the first frame, in the level's order (the first one leads), instead of
// in the order their soldiers happen to wake.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine::enemyai {
class Squad;
class TacticalSoldier;
}  // namespace engine::enemyai

namespace patrol {

class SquadMemberSetter final : public engine::Behaviour {
public:
    engine::Ref<engine::enemyai::Squad> captain;
    std::vector<engine::Ref<engine::enemyai::TacticalSoldier>> squadMembers;

    void onCreate() override;
};

}  // namespace patrol
