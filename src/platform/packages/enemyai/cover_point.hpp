#pragma once
#include "platform/core/component.hpp"

namespace engine::enemyai {

class TacticalSoldier;

/// A place a soldier can take cover at; one soldier at a time.
class CoverPoint final : public Behaviour {
public:
    bool isFree() const { return !occupant_; }
    bool heldBy(const TacticalSoldier& soldier) const;
    void claim(TacticalSoldier& soldier);
    void release(const TacticalSoldier& soldier);

private:
    Ref<TacticalSoldier> occupant_;
};

}  // namespace engine::enemyai
