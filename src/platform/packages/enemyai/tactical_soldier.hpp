#pragma once
// The enemy-AI package's tactical soldier. It thinks a few times a second: it looks for its
// target within a cone of sight, checked with a line-of-sight ray; it hears shots reported to the
// noise board; it tells its squad what it saw. Idle soldiers stand; alerted ones walk on the
// navigation mesh to where the trouble was; engaged ones stop, turn to the target and shoot at
// a steady rate, each shot hitting with a chance; one that sees its target beyond its fire range
// walks towards it. A wounded soldier runs to the nearest free cover point and fights from
// there. Squad members with nothing to do keep near their leader. Hits on the player are shown
// by the damage indicator. A dead soldier's body is removed after `bodyRemovalDelay`.
//
// Sight and shots pass through trigger volumes. Thinking is a repeating timer, scheduled again
// whenever the soldier's object is switched back on.
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/vector3.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"

namespace engine::enemyai {

class CoverPoint;
class Squad;

class TacticalSoldier final : public Behaviour {
public:
    enum class State { Idle, Alert, Engage, Cover, Dead };

    /// Whom it fights (the player).
    Ref<Transform> target;
    Ref<Squad> squad;
    float sightRange = 60.0f;
    float fieldOfView = 110.0f;  ///< degrees, the whole cone
    float eyeHeight = 1.6f;
    float targetHeight = 0.9f;  ///< the point of the target it looks and shoots at
    float fireRange = 45.0f;
    float firePeriod = 1.5f;
    float hitChance = 0.35f;
    float damage = 20.0f;
    float thinkPeriod = 0.2f;
    float coverSearchRadius = 25.0f;
    /// Below this share of its health it looks for cover.
    float coverHealthShare = 0.5f;
    float turnRate = 240.0f;  ///< degrees a second
    /// Seconds without sight of the target before an engaged soldier goes looking.
    float loseSightAfter = 3.0f;
    /// Seconds an alerted soldier searches before it stands down.
    float searchFor = 10.0f;
    float shotNoiseReach = 60.0f;
    /// An idle squad member further than this from its leader walks up to it.
    float followDistance = 6.0f;
    /// Seconds a dead soldier's body lies before it is removed (negative: it stays).
    float bodyRemovalDelay = 3.0f;

    State state() const { return state_; }
    bool seesTarget() const { return sees_; }
    int shotsFired() const { return shots_; }
    int hits() const { return hits_; }
    Vector3 lastKnownPosition() const { return lastKnown_; }

    /// Something happened at `where` (a shot heard, a hit taken, a squad mate's sighting).
    void alert(const Vector3& where);
    /// Stops everything; called by its health at death.
    void die();
    /// Whether the target can be seen from here now (cone, range and a clear line).
    bool canSeeTarget() const;

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void Think();
    void shoot();
    void goTo(const Vector3& where);
    void holdStill();
    bool wounded() const;
    CoverPoint* findCover() const;
    void leaveCover();
    void keepUpWithLeader();
    void scheduleThinking();

    Ref<NavMeshAgent> agent_;
    Ref<CoverPoint> cover_;
    State state_ = State::Idle;
    bool sees_ = false;
    Vector3 lastKnown_;
    double lastSeen_ = -1e9;
    double alertedAt_ = -1e9;
    double nextShot_ = 0.0;
    double lastHeard_ = 0.0;
    int shots_ = 0;
    int hits_ = 0;
    bool started_ = false;
};

}  // namespace engine::enemyai
