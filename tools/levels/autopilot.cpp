#include "autopilot.hpp"

#include <algorithm>
#include <cmath>

#include "combat/messages.hpp"
#include "combat/playercontroller.hpp"
#include "enemies/deer_controllers.hpp"
#include "enemies/enemy_ai.hpp"
#include "enemies/gang_car.hpp"
#include "missions/check_distance.hpp"
#include "missions/check_point.hpp"
#include "missions/escort_watch.hpp"
#include "missions/kill_target.hpp"
#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/navigation/nav_mesh.hpp"
#include "platform/packages/boat/boat_propeller.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/packages/enemyai/soldier_health.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "scenes/prefabs/level_prefab.hpp"
#include "scenes/prefabs/pier_prefab.hpp"
#include "session/game_manager.hpp"
#include "vehicles/heli_movement.hpp"

namespace patrol::levels {

using engine::Vector3;

namespace {
constexpr float kRadToDeg = 57.2957795f;
constexpr double kTapInterval = 0.25;      // seconds between two taps, as a quick thumb would
constexpr double kReplan = 0.25;           // seconds a path is followed before it is planned again
constexpr float kCornerReach = 4.0f;       // a corner this close counts as passed
constexpr float kFullSpeed = 200.0f;       // km/h: asks for all the throttle there is
constexpr float kStopSpeed = 4.0f;         // km/h: slow enough to get off
constexpr float kFireRange = 22.0f;        // metres from which the gun is fired on foot
constexpr float kVehicleClearance = 3.5f;  // metres a vehicle keeps from the corners it turns round
constexpr float kDetourWidth = 7.0f;       // metres to the side of what blocks the way
constexpr float kDetourLength = 10.0f;     // and ahead
constexpr double kDetourTime = 5.0;        // seconds a detour is tried before the path again
constexpr float kCloseIn = 3.0f;           // metres: no nearer to a target than this, clear shot or not
constexpr float kGetOffRange = 90.0f;      // metres from a kill target at which the vehicle is left
constexpr float kHeliGetOffRange = 35.0f;  // metres from a kill target at which the helicopter stops
constexpr float kHeliDropHeight = 2.0f;    // metres: low enough to let the officer off
constexpr float kBrakingRate = 5.0f;       // m/s^2 the autopilot plans to brake with
constexpr float kCruiseHeight = 28.0f;     // metres: over the tallest blocks (24 m) between checkpoints
constexpr float kBerthReach = 12.0f;       // metres from a jetty's berth at which the boat turns in
constexpr float kJettyReach = 15.0f;       // metres off a jetty's deck that a target still counts as on it
constexpr float kAlongside = 5.0f;         // metres from a boat's middle to a jetty's deck: alongside
constexpr float kTouching = 0.3f;          // metres from the hull to the deck at which they touch
constexpr float kStepAcross = 4.5f;        // metres from the deck a boat's deck still is to step over
constexpr float kRingLineUp = 4.0f;        // metres off a ring's axis that are lined up first
constexpr float kRingLeadIn = 40.0f;       // metres before a ring at most that the line-up aims for

int landMask() {
    return engine::NavAreas::kAllAreas & ~engine::NavAreas::maskOf(engine::NavAreas::kWater);
}
int modeMask() {
    return GameManager::Instance().currentMode == kBoatMode
               ? engine::NavAreas::maskOf(engine::NavAreas::kWater)
               : landMask();
}
// A kill objective: anything in a step that takes "Damage" (the plain targets, the game's
// gunmen, the package's soldiers). Nullopt when `o` is none; false once it is down.
std::optional<bool> killable(engine::GameObject& o) {
    if (auto* t = o.getComponent<KillTarget>()) return !t->isDead();
    if (auto* e = o.getComponentInChildren<EnemyAi>()) return e->hitPoints > 0.0f;
    if (auto* h = o.getComponentInChildren<engine::enemyai::SoldierHealth>()) return !h->isDead();
    for (engine::Component* c : o.getComponentsInChildren<engine::Component>()) {
        const engine::MessageTable* table = c->messageTable();
        if (table != nullptr && table->find(kDamage) != nullptr) return true;
    }
    return std::nullopt;
}

// killable() for the object alone, not its children: a walk up from a hit collider asks each
// object on the way, and asking the city's root about all its children was most of a frame.
std::optional<bool> killableItself(engine::GameObject& o) {
    if (auto* t = o.getComponent<KillTarget>()) return !t->isDead();
    if (auto* e = o.getComponent<EnemyAi>()) return e->hitPoints > 0.0f;
    if (auto* h = o.getComponent<engine::enemyai::SoldierHealth>()) return !h->isDead();
    for (engine::Component* c : o.getComponents<engine::Component>()) {
        const engine::MessageTable* table = c->messageTable();
        if (table != nullptr && table->find(kDamage) != nullptr) return true;
    }
    return std::nullopt;
}

Vector3 flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}
}  // namespace

float headingOf(const Vector3& d) {
    return std::atan2(d.x, d.z) * kRadToDeg;
}

float headingDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float AxisServo::step(float angle, float wanted) {
    if (lastAngle_ && std::fabs(lastInput_) > 0.02f) {
        const float moved = headingDelta(*lastAngle_, angle);
        const float r = moved / lastInput_;
        if (std::fabs(moved) > 0.01f) response_ = response_ == 0.0f ? r : 0.7f * response_ + 0.3f * r;
    }
    lastAngle_ = angle;
    const float error = headingDelta(angle, wanted);
    float input = 0.0f;
    if (response_ == 0.0f) {
        input = error > 0.0f ? 0.1f : -0.1f;  // a small drag first, to learn which way it turns
    } else {
        input = std::clamp(0.6f * error / response_, -1.0f, 1.0f);
    }
    if (std::fabs(error) < 0.2f) input = 0.0f;
    lastInput_ = input;
    return input;
}

Autopilot::Autopilot(engine::World& world) : world_(world) {}

engine::GameObject* Autopilot::hud(const char* path) {
    // Looked up once (the HUD lives as long as the scene); a path search every frame costs.
    auto [it, added] = hud_.try_emplace(path);
    if (added || it->second.get() == nullptr) it->second = world_.find(path, true);
    engine::GameObject* o = it->second.get();
    return o != nullptr && o->activeInHierarchy() ? o : nullptr;
}

bool Autopilot::click(const char* path) {
    const double now = world_.clock().unscaledTime;
    if (lastTap_ >= 0.0 && now - lastTap_ < kTapInterval) return false;
    engine::GameObject* o = hud(path);
    engine::Button* b = o != nullptr ? o->getComponent<engine::Button>() : nullptr;
    if (b == nullptr || !b->click()) return false;
    lastTap_ = now;
    return true;
}

engine::GameObject* Autopilot::vehicle() const {
    LevelManager* lm = LevelManager::Instance();
    if (lm == nullptr || lm->PlayerMain.get() == nullptr) return nullptr;
    // What the player's rig sits in: the mode's own vehicle (a car, a boat, the dog) or a city car.
    for (engine::Transform* t = lm->PlayerMain->transform().parent(); t != nullptr; t = t->parent()) {
        engine::GameObject& o = t->gameObject();
        if (o.getComponent<engine::carphysics::CarController>() != nullptr ||
            o.getComponent<engine::boat::BoatPropeller>() != nullptr ||
            o.getComponent<DeerControllers>() != nullptr || o.getComponent<HeliMovement>() != nullptr)
            return &o;
    }
    return nullptr;
}

float Autopilot::vehicleSpeedKmh() const {
    engine::GameObject* v = vehicle();
    if (v == nullptr) return 0.0f;
    if (auto* car = v->getComponent<engine::carphysics::CarController>()) return car->speed();
    const auto* body = v->getComponent<engine::Rigidbody>();
    return body != nullptr ? Vector3::dot(body->velocity(), v->transform().forward()) * 3.6f : 0.0f;
}

Autopilot::Goal Autopilot::readGoal() {
    Goal goal;
    objective_.clear();
    unsupported_.clear();
    LevelsScript* script = LevelsScript::Instance();
    if (script == nullptr || script->currentMission < 0 ||
        static_cast<size_t>(script->currentMission) >= script->missionsDetail.size()) {
        objective_ = "no mission step running";
        return goal;
    }
    engine::GameObject* step =
        script->missionsDetail[static_cast<size_t>(script->currentMission)].mission.get();
    if (step == nullptr || !step->activeInHierarchy()) {
        objective_ = "waiting for step " + std::to_string(script->currentMission + 1);
        return goal;
    }
    // An escort: while the bus drives its step the bus counts, so the player rides behind it.
    // Once it has arrived (its driver is switched off) the step's gang and the later steps are
    // played as any other.
    if (script->isBusLevel) {
        engine::Transform* bus = script->bus.get();
        const auto* watch = bus != nullptr ? bus->gameObject().getComponent<EscortWatch>() : nullptr;
        const auto* driver =
            bus != nullptr ? bus->gameObject().getComponent<engine::carphysics::CarAIController>() : nullptr;
        if (watch != nullptr && driver != nullptr && driver->enabled() &&
            script->currentMission == watch->step) {
            goal.kind = Goal::Kind::Follow;
            goal.at = bus->position() - flat(bus->forward()).normalized() * 14.0f;
            goal.target = &bus->gameObject();
            objective_ = "escorting " + bus->gameObject().path();
            return goal;
        }
    }
    // The next checkpoint of the chain (a finish line counts only in its turn).
    engine::GameObject* nextCheckpoint = nullptr;
    bool onFoot = false;
    int killsLeft = 0;
    float nearestKill = 1e30f;
    const Vector3 me = LevelManager::Instance() != nullptr && LevelManager::Instance()->PlayerMain.get()
                           ? LevelManager::Instance()->PlayerMain->transform().position()
                           : Vector3{};
    int known = 0;
    engine::GameObject* gangCar = nullptr;
    float nearestGang = 1e30f;
    for (engine::Transform* child : step->transform().children()) {
        engine::GameObject& o = child->gameObject();
        if (auto* cp = o.getComponent<CheckPoint>()) {
            ++known;
            if (nextCheckpoint != nullptr && !goal.then)
                goal.then = o.transform().position();  // the one after
            if (nextCheckpoint != nullptr || !o.activeInHierarchy() || script->isOutOfTurn(o)) continue;
            bool open = false;
            for (engine::Collider* c : o.getComponents<engine::Collider>())
                open = open || (c->isTrigger() && c->enabled());
            if (!open) continue;
            nextCheckpoint = &o;
            onFoot = cp->isFPSPoint;
        } else if (auto* gang = o.getComponent<GangCar>()) {
            // A gang car is run down, as a player would: ridden up to until it pulls over.
            ++known;
            if (!o.activeInHierarchy() || gang->isStopped()) continue;
            const float d = Vector3::distance(me, o.transform().position());
            if (d < nearestGang) {
                nearestGang = d;
                gangCar = &o;
            }
        } else if (const std::optional<bool> alive = killable(o)) {
            ++known;
            if (!o.activeInHierarchy() || !*alive) continue;
            ++killsLeft;
            const float d = Vector3::distance(me, o.transform().position());
            if (d < nearestKill) {
                nearestKill = d;
                goal.target = &o;
            }
        } else if (o.getComponent<CheckDistance>() != nullptr) {
            ++known;
        }
    }
    if (nextCheckpoint != nullptr) {
        goal.kind = onFoot ? Goal::Kind::Walk : Goal::Kind::Drive;
        goal.at = nextCheckpoint->transform().position();
        goal.ring = GameManager::Instance().currentMode == kHeliMode && !onFoot &&
                    goal.at.y > prefab::kAirCheckpointHeight;
        goal.ringAxis = nextCheckpoint->transform().forward();
        objective_ = std::string(onFoot ? "on-foot checkpoint " : "checkpoint ") + nextCheckpoint->path();
        return goal;
    }
    if (gangCar != nullptr) {
        goal.kind = Goal::Kind::Drive;
        goal.fullSpeed = true;
        goal.target = gangCar;
        goal.at = gangCar->transform().position();
        if (auto* body = gangCar->getComponent<engine::Rigidbody>()) goal.velocity = body->velocity();
        objective_ = "stop " + gangCar->path();
        return goal;
    }
    if (killsLeft > 0) {
        goal.kind = Goal::Kind::Kill;
        // The chest: a plain target stands centred on its position, a soldier on his feet.
        goal.at = goal.target->transform().position() +
                  Vector3{0.0f, goal.target->getComponent<KillTarget>() != nullptr ? 0.0f : 1.2f, 0.0f};
        objective_ = std::to_string(killsLeft) + " kill target(s), nearest " + goal.target->path();
        return goal;
    }
    // A chase: the trigger sits on the chased car or the destination, in the step or (when a
    // gang waits in the step) elsewhere in the level.
    engine::GameObject* root =
        step->transform().parent() != nullptr ? &step->transform().parent()->gameObject() : step;
    for (CheckDistance* chase : root->getComponentsInChildren<CheckDistance>()) {
        if (chase->isOut()) continue;
        const bool inStep = chase->transform().isChildOf(step->transform());
        if (!inStep && chase->Gangsters.get() != step) continue;
        goal.kind = Goal::Kind::Drive;
        goal.fullSpeed = true;
        goal.target = &chase->gameObject();
        goal.at = chase->transform().position();
        if (auto* body = chase->gameObject().getComponent<engine::Rigidbody>())
            goal.velocity = body->velocity();
        objective_ = "chase " + chase->gameObject().path();
        return goal;
    }
    if (known == 0 && step->transform().childCount() > 0) {
        unsupported_ = "the objectives of " + step->path() + " are of a kind the autopilot does not know";
        objective_ = unsupported_;
        return goal;
    }
    objective_ = "waiting in " + step->path();
    return goal;
}

const std::vector<Vector3>& Autopilot::pathTo(const Vector3& from, const Vector3& to, int mask,
                                              float clearance) {
    const double now = world_.clock().time;
    if (pathTime_ < 0.0 || now - pathTime_ >= kReplan || Vector3::distance(to, pathGoal_) > 3.0f) {
        pathTime_ = now;
        pathGoal_ = to;
        path_.clear();
        if (auto* mesh = world_.findService<engine::NavMesh>(); mesh != nullptr && mesh->isBuilt()) {
            const engine::NavMeshPath p = mesh->calculatePath(from, to, mask);
            if (p.status != engine::NavMeshPathStatus::Invalid) path_ = p.corners;
        }
        if (path_.empty()) path_ = {from, to};  // off the mesh: head straight for it
        if (clearance > 0.0f) widenCorners(clearance, mask);
    }
    return path_;
}

void Autopilot::widenCorners(float clearance, int mask) {
    // The mesh's corners hug the blocks' edges, fine for a walker; a vehicle cutting that close
    // catches the building with its side. Each bend is moved out, away from what it bends round,
    // as far as the mesh (the street) lets it.
    auto* mesh = world_.findService<engine::NavMesh>();
    if (mesh == nullptr || path_.size() < 3) return;
    std::vector<Vector3> wide = path_;
    for (size_t i = 1; i + 1 < path_.size(); ++i) {
        const Vector3 back = flat(path_[i - 1] - path_[i]).normalized();
        const Vector3 ahead = flat(path_[i + 1] - path_[i]).normalized();
        const Vector3 inside = back + ahead;       // points into the bend, at what it bends round
        if (inside.magnitude() < 0.05f) continue;  // (nearly) straight on
        const Vector3 out = inside.normalized() * -1.0f;
        for (float d = clearance; d >= 1.0f; d *= 0.5f) {
            const Vector3 moved = path_[i] + out * d;
            const std::optional<engine::NavMeshHit> ray = mesh->raycast(path_[i], moved, mask);
            if (ray && !ray->hit) {
                wide[i] = moved;
                break;
            }
        }
    }
    path_ = std::move(wide);
}

void Autopilot::stopDriving() {
    auto& input = world_.service<engine::ScriptedInput>();
    const float v = vehicleSpeedKmh();
    input.setAxis("Horizontal", 0.0f);
    input.setAxis("Vertical", v > 1.0f ? -1.0f : (v < -1.0f ? 1.0f : 0.0f));
}

void Autopilot::drive(const Goal& goal) {
    auto& input = world_.service<engine::ScriptedInput>();
    engine::GameObject* car = vehicle();
    if (car == nullptr) return;
    const engine::Transform& t = car->transform();
    const Vector3 pos = t.position();
    const double now = world_.clock().time;
    const float speed = vehicleSpeedKmh();

    if (car->getComponent<HeliMovement>() != nullptr) {
        fly(goal, *car);
        return;
    }
    // Stuck against something: back off with the wheels the other way, then try again.
    if (now < reverseUntil_ && car->getComponent<DeerControllers>() == nullptr) {
        input.setAxis("Vertical", -1.0f);
        input.setAxis("Horizontal", reverseSteer_);
        return;
    }
    Vector3 target = goal.at;
    if (goal.fullSpeed)
        target = target + flat(goal.velocity) * std::min(2.0f, Vector3::distance(pos, target) / 25.0f);
    const std::vector<Vector3>& corners = pathTo(pos, target, modeMask(), kVehicleClearance);
    size_t next = 1;
    while (next + 1 < corners.size() && Vector3::distance(flat(pos), flat(corners[next])) < kCornerReach)
        ++next;
    Vector3 aim = next < corners.size() ? corners[next] : target;
    // Round what blocked the way last time (a stopped car is not on the mesh): first the point
    // beside it.
    if (detourUntil_ > now) {
        if (Vector3::distance(flat(pos), flat(detour_)) < kCornerReach)
            detourUntil_ = -1.0;
        else
            aim = detour_;
    }
    const float error = headingDelta(headingOf(flat(t.forward())), headingOf(flat(aim - pos)));
    float steer = std::clamp(error / 25.0f, -1.0f, 1.0f);

    // The speed wanted: what the sharpness of the coming corner allows from this far away.
    float wanted = goal.fullSpeed ? kFullSpeed : 110.0f;
    // The bend after the aim: the path's next corner, or at the path's end the way on to the
    // checkpoint after this one.
    std::optional<Vector3> after;
    if (next + 1 < corners.size())
        after = corners[next + 1];
    else if (goal.then)
        after = *goal.then;
    if (after) {
        const float turn = std::fabs(headingDelta(headingOf(flat(aim - pos)), headingOf(flat(*after - aim))));
        const float atCorner = std::max(18.0f, 90.0f - turn * 0.8f) / 3.6f;  // m/s
        const float d = Vector3::distance(flat(pos), flat(aim));
        wanted = std::min(wanted, std::sqrt(atCorner * atCorner + 2.0f * kBrakingRate * d) * 3.6f);
    }
    if (goal.kind == Goal::Kind::Follow) {
        const float d = Vector3::distance(flat(pos), flat(target));
        wanted = std::clamp(d * 3.0f, 0.0f, 80.0f);
    }
    if (std::fabs(error) > 50.0f) wanted = std::min(wanted, 22.0f);
    float throttle = speed < wanted - 3.0f ? 1.0f : (speed > wanted + 6.0f ? -1.0f : 0.2f);
    if (goal.kind == Goal::Kind::Follow && wanted < 2.0f) throttle = speed > 1.0f ? -1.0f : 0.0f;

    // The dog runs forward only and turns with the look drag.
    if (car->getComponent<DeerControllers>() != nullptr) {
        const bool stuck = now < reverseUntil_;
        input.setAxis("Horizontal", 0.0f);
        input.setAxis("Vertical", throttle > 0.0f || stuck ? 1.0f : 0.0f);
        input.setAxis("Mouse X", stuck
                                     ? reverseSteer_
                                     : mount_.step(headingOf(flat(t.forward())), headingOf(flat(aim - pos))));
        if (throttle > 0.5f && std::fabs(speed) < 2.0f) {
            if (stuckSince_ < 0.0) stuckSince_ = now;
            if (now - stuckSince_ > 1.5) {
                reverseUntil_ = now + 0.8;
                reverseSteer_ = steer > 0.0f ? 1.0f : -1.0f;
                stuckSince_ = -1.0;
            }
        } else {
            stuckSince_ = -1.0;
        }
        return;
    }
    // A boat with its way behind it (moored bow on at a jetty) backs out, its stern swinging
    // away from the way, as a helmsman would; a rudder turns the hull the other way going astern.
    if (car->getComponent<engine::boat::BoatPropeller>() != nullptr && std::fabs(error) > 100.0f &&
        speed < 8.0f) {
        input.setAxis("Horizontal", error > 0.0f ? -1.0f : 1.0f);
        input.setAxis("Vertical", -1.0f);
        stuckSince_ = -1.0;
        return;
    }
    // Held still while asking to go: count it as stuck after a while.
    if (throttle > 0.5f && std::fabs(speed) < 2.0f) {
        if (stuckSince_ < 0.0) stuckSince_ = now;
        if (now - stuckSince_ > 1.5) {
            reverseUntil_ = now + 1.2;
            reverseSteer_ = steer > 0.0f ? -1.0f : 1.0f;
            stuckSince_ = -1.0;
            planDetour(*car, aim);
        }
    } else {
        stuckSince_ = -1.0;
    }
    input.setAxis("Horizontal", steer);
    input.setAxis("Vertical", throttle);
}

void Autopilot::planDetour(engine::GameObject& car, const Vector3& aim) {
    // Something off the mesh stands in the way: after backing off, drive past it on the side
    // with more room (the street's width on the mesh), then take up the path again.
    auto* mesh = world_.findService<engine::NavMesh>();
    if (mesh == nullptr || !mesh->isBuilt()) return;
    const Vector3 pos = car.transform().position();
    const Vector3 ahead = flat(aim - pos).normalized();
    const Vector3 side{ahead.z, 0.0f, -ahead.x};
    const int mask = modeMask();
    const auto from = mesh->samplePosition(pos, 4.0f, mask);
    if (!from) return;
    float best = -1.0f;
    for (const float sign : {1.0f, -1.0f}) {
        const Vector3 to = from->position + side * (sign * kDetourWidth) + ahead * kDetourLength;
        const auto ray = mesh->raycast(from->position, to, mask);
        if (!ray) continue;
        const float room = Vector3::distance(from->position, ray->position);
        if (room > best) {
            best = room;
            detour_ = ray->hit ? ray->position : to;
        }
    }
    if (best > 2.0f) detourUntil_ = world_.clock().time + 1.2 + kDetourTime;
}

void Autopilot::fly(const Goal& goal, engine::GameObject& heli) {
    // Lift ("Vertical") holds the height, the tail ("Horizontal", left for positive) turns the
    // nose onto the target, and the cyclic ("Mouse X") leans it forward once it points there.
    auto& input = world_.service<engine::ScriptedInput>();
    const auto* body = heli.getComponent<engine::Rigidbody>();
    if (body == nullptr) return;
    const engine::Transform& t = heli.transform();
    const Vector3 pos = t.position();
    const Vector3 v = body->velocity();
    Vector3 to = flat(goal.at - pos);
    // A ring is flown through square on: from off its axis, first to a point on the axis before
    // it, on the side the craft is on, as a pilot lines up.
    if (goal.ring) {
        const Vector3 axis = flat(goal.ringAxis).normalized();
        const float along = Vector3::dot(pos - goal.at, axis);
        const float side = flat(pos - goal.at - axis * along).magnitude();
        if (side > kRingLineUp && std::fabs(along) > kRingLineUp) {
            const float lead = std::min(std::fabs(along) * 0.6f, kRingLeadIn);
            to = flat(goal.at + axis * (along > 0.0f ? lead : -lead) - pos);
        }
    }
    const float away = to.magnitude();
    // Over the roofs between checkpoints, coming down to the checkpoint's height on the way in;
    // along a clear street it stays at the checkpoint's height.
    const float over = streetClear(pos, goal.at) ? 0.0f : std::clamp((away - 20.0f) / 60.0f, 0.0f, 1.0f);
    const float height = goal.at.y + over * std::max(0.0f, kCruiseHeight - goal.at.y);
    input.setAxis("Vertical", liftInput(heli, height));
    const float error = headingDelta(headingOf(flat(t.forward())), headingOf(to));
    const float turning = body->angularVelocity().y * kRadToDeg;
    input.setAxis("Horizontal", std::clamp(-error / 40.0f + turning / 60.0f, -1.0f, 1.0f));
    const float closing = Vector3::dot(flat(v), to.normalized());
    // A checkpoint is flown through at speed; anything else is come up to.
    const bool through = goal.kind == Goal::Kind::Drive;
    const float wanted = std::min(50.0f, (through ? 14.0f : 0.0f) + away * 0.6f);
    // Up off the pad before going anywhere: a lean at the ground drags the skids.
    const bool airborne = pos.y > std::min(height, 10.0f) - 2.0f;
    const bool lean = airborne && std::fabs(error) < 30.0f && closing < wanted;
    // Any cyclic at all drives the craft forward; level, the drag brakes it.
    input.setAxis("Mouse X", lean ? (away > 30.0f || through ? 1.0f : 0.5f) : 0.0f);
    input.setAxis("Mouse Y", 0.0f);
}

bool Autopilot::streetClear(const Vector3& from, const Vector3& to) {
    const double now = world_.clock().time;
    if (clearTime_ >= 0.0 && now - clearTime_ < kReplan) return clear_;
    clearTime_ = now;
    clear_ = false;
    auto* mesh = world_.findService<engine::NavMesh>();
    if (mesh == nullptr || !mesh->isBuilt()) return clear_;
    // The ground under the craft and under the target, joined by a line that no block cuts.
    // The harbour's water counts: nothing stands on it.
    const int all = engine::NavAreas::kAllAreas;
    const auto a = mesh->samplePosition({from.x, 0.0f, from.z}, 6.0f, all);
    const auto b = mesh->samplePosition({to.x, 0.0f, to.z}, 6.0f, all);
    if (!a || !b) return clear_;
    const auto ray = mesh->raycast(a->position, b->position, all);
    clear_ = ray && !ray->hit;
    return clear_;
}

float Autopilot::deckDistance(const engine::GameObject& jetty, const Vector3& at) {
    const auto* deck = jetty.getComponent<engine::BoxCollider>();
    if (deck == nullptr) return 1e30f;
    const Vector3 c = jetty.transform().position();
    const Vector3 half = deck->size() * 0.5f;
    const float dx = std::max(0.0f, std::fabs(at.x - c.x) - half.x);
    const float dz = std::max(0.0f, std::fabs(at.z - c.z) - half.z);
    return std::sqrt(dx * dx + dz * dz);
}

Vector3 Autopilot::nearestOnDeck(const engine::GameObject& jetty, const Vector3& at) {
    const auto* deck = jetty.getComponent<engine::BoxCollider>();
    const Vector3 c = jetty.transform().position();
    if (deck == nullptr) return c;
    // A stride inside the edge nearest to `at`.
    const Vector3 half = deck->size() * 0.5f - Vector3{1.0f, 0.0f, 1.0f};
    return {std::clamp(at.x, c.x - half.x, c.x + half.x), c.y, std::clamp(at.z, c.z - half.z, c.z + half.z)};
}

engine::GameObject* Autopilot::jettyFor(const Vector3& at) const {
    if (GameManager::Instance().currentMode != kBoatMode) return nullptr;
    LevelsScript* script = LevelsScript::Instance();
    if (script == nullptr) return nullptr;
    // The jetty under `at`, or the nearest one a few strides off (a gunman who has stepped to
    // its edge, or a little beyond it).
    engine::GameObject* nearest = nullptr;
    float best = kJettyReach;
    for (engine::Transform* child : script->transform().children()) {
        engine::GameObject& o = child->gameObject();
        const auto* deck = o.getComponent<engine::BoxCollider>();
        if (deck == nullptr || o.name().rfind("Jetty", 0) != 0 || o.transform().find("Berth") == nullptr)
            continue;
        const float off = deckDistance(o, at);
        if (off <= best) {
            best = off;
            nearest = &o;
        }
    }
    return nearest;
}

bool Autopilot::onLand(const Vector3& at) const {
    auto* mesh = world_.findService<engine::NavMesh>();
    if (mesh == nullptr || !mesh->isBuilt()) return true;
    const auto hit = mesh->samplePosition(at, 1.5f, landMask());
    // Within half a metre of the mesh's height: standing on a boat moored beside a jetty, the
    // officer is over the deck's edge but a metre above it, and not yet ashore.
    return hit.has_value() && std::fabs(hit->position.y - at.y) < 0.5f;
}

bool Autopilot::overStreet(const Vector3& at) const {
    auto* mesh = world_.findService<engine::NavMesh>();
    return mesh == nullptr || !mesh->isBuilt() || mesh->samplePosition({at.x, 0.0f, at.z}, 2.0f, landMask());
}

float Autopilot::liftInput(engine::GameObject& heli, float height) const {
    // The lift axis moves a throttle that stays where it is left, as a player watching the lift
    // gauge would: the lift wanted holds the weight and closes in on `height` without
    // overshooting it, and the axis moves the throttle towards it.
    const auto* body = heli.getComponent<engine::Rigidbody>();
    const auto* rotor = heli.getComponent<HeliMovement>();
    if (body == nullptr || rotor == nullptr) return 0.0f;
    const float y = heli.transform().position().y;
    const float climb = std::clamp(0.8f * (height - y), -10.0f, 8.0f);  // m/s wanted
    const float wanted = body->mass() * (9.81f + 1.5f * (climb - body->velocity().y));
    return std::clamp((wanted - rotor->speed) * 0.5f, -1.0f, 1.0f);
}

void Autopilot::hover(engine::GameObject& heli, float height) {
    // Level (the drag stops it), then down to `height` to let the officer off.
    auto& input = world_.service<engine::ScriptedInput>();
    const auto* body = heli.getComponent<engine::Rigidbody>();
    if (body == nullptr) return;
    const Vector3 v = body->velocity();
    const float ground = flat(v).magnitude();
    const float wantedY = ground > 3.0f ? std::max(height, heli.transform().position().y) : height;
    input.setAxis("Vertical", liftInput(heli, wantedY));
    input.setAxis("Horizontal", std::clamp(body->angularVelocity().y * kRadToDeg / 60.0f, -1.0f, 1.0f));
    input.setAxis("Mouse X", 0.0f);
    input.setAxis("Mouse Y", 0.0f);
}

void Autopilot::walk(const Vector3& to, bool run) {
    auto& input = world_.service<engine::ScriptedInput>();
    LevelManager* lm = LevelManager::Instance();
    engine::Camera* cam = engine::Camera::main();
    if (lm == nullptr || lm->PlayerMain.get() == nullptr) return;
    const Vector3 me = lm->PlayerMain->transform().position();
    // Roofs are reached up their ladders, off the mesh.
    if (!ladders_) ladders_ = laddersOf(world_);
    const auto* pc = lm->PlayerMain->getComponent<playercontroller>();
    const auto* capsule = lm->PlayerMain->getComponent<engine::CharacterController>();
    const LadderMove move = ladderMove(*ladders_, me, to, pc != nullptr && pc->climbladder,
                                       capsule == nullptr || capsule->isGrounded());
    if (move.kind == LadderMove::Kind::Climb) {
        // Turn to face the wall as a drag would, then push the stick on (or back, going down).
        const float yaw = cam != nullptr ? cam->transform().eulerAngles().y : 0.0f;
        input.setAxis("Mouse X", yaw_.step(yaw, move.facing));
        input.setAxis("Mouse Y", 0.0f);
        const bool faced = std::fabs(headingDelta(yaw, move.facing)) < 8.0f;
        input.setAxis("Vertical", faced || (pc != nullptr && pc->climbladder) ? move.vertical : 0.0f);
        input.setAxis("Horizontal", 0.0f);
        objective_ += move.vertical > 0.0f ? " (up the ladder)" : " (down the ladder)";
        return;
    }
    const Vector3 aimAt = move.kind == LadderMove::Kind::WalkTo ? move.at : to;
    const std::vector<Vector3> straight{me, aimAt};
    const std::vector<Vector3>& corners = move.straight ? straight : pathTo(me, aimAt, landMask());
    size_t next = 1;
    while (next + 1 < corners.size() && Vector3::distance(flat(me), flat(corners[next])) < 1.0f) ++next;
    const Vector3 aim = next < corners.size() ? corners[next] : aimAt;
    const Vector3 dir = flat(aim - me).normalized();
    const float yaw =
        (cam != nullptr ? cam->transform().eulerAngles().y : lm->PlayerMain->transform().eulerAngles().y) /
        kRadToDeg;
    const Vector3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    const Vector3 right{forward.z, 0.0f, -forward.x};
    float v = Vector3::dot(dir, forward);
    float h = Vector3::dot(dir, right);
    const float m = std::max(std::fabs(v), std::fabs(h));
    if (m > 0.0f) {
        v /= m;
        h /= m;
    }
    input.setAxis("Vertical", v);
    input.setAxis("Horizontal", h);
    if (run) input.hold("Fire2", 0.1f);
}

bool Autopilot::inLineOfFire(const Goal& goal) {
    // The gun's barrel rides on the on-foot camera, which aims every shot.
    engine::Camera* cam = engine::Camera::main();
    auto* firer =
        cam != nullptr ? cam->gameObject().getComponentInChildren<engine::weaponkit::RayFirer>() : nullptr;
    if (firer == nullptr || goal.target == nullptr) return true;
    const Vector3 from = firer->transform().position();
    const Vector3 way = goal.at - from;
    engine::RaycastHit hit;
    if (!world_.service<engine::PhysicsWorld>().raycast(from, way.normalized(), &hit, way.magnitude() + 2.0f,
                                                        firer->mask, engine::QueryTriggerInteraction::Ignore))
        return true;
    // Another of the step's enemies in the way is as good a shot.
    for (engine::Transform* t = &hit.collider->transform(); t != nullptr; t = t->parent()) {
        if (t == &goal.target->transform()) return true;
        const std::optional<bool> alive = killableItself(t->gameObject());
        if (alive) return *alive;
    }
    return false;
}

void Autopilot::kill(const Goal& goal) {
    auto& input = world_.service<engine::ScriptedInput>();
    LevelManager* lm = LevelManager::Instance();
    engine::Camera* cam = engine::Camera::main();
    if (lm == nullptr || lm->PlayerMain.get() == nullptr || cam == nullptr) return;
    const Vector3 me = lm->PlayerMain->transform().position();
    const float d = Vector3::distance(flat(me), flat(goal.at));
    // On a ladder the guns are put away: off it first, down (or on up to the roof).
    const auto* climber = lm->PlayerMain->getComponent<playercontroller>();
    const auto* capsule = lm->PlayerMain->getComponent<engine::CharacterController>();
    if (climber != nullptr && climber->climbladder && capsule != nullptr && !capsule->isGrounded()) {
        walk(goal.at, false);
        return;
    }
    // Turn the view onto the target as a drag would, then fire while it is in the sights.
    const Vector3 eye = cam->transform().position();
    const Vector3 to = goal.at - eye;
    const Vector3 angles = cam->transform().eulerAngles();
    const float wantedYaw = headingOf(to);
    const float wantedPitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * kRadToDeg;
    input.setAxis("Mouse X", yaw_.step(angles.y, wantedYaw));
    input.setAxis("Mouse Y", pitch_.step(angles.x, wantedPitch));
    const bool inSights = std::fabs(headingDelta(angles.y, wantedYaw)) < 3.0f &&
                          std::fabs(headingDelta(angles.x, wantedPitch)) < 5.0f;
    // A corner, a car or a wall between the gun and the target: go round it, as a player would
    // step out of cover to get a clear shot.
    const bool clear = inLineOfFire(goal);
    if (d > kFireRange || (!clear && d > kCloseIn)) {
        walk(goal.at, d > kFireRange + 8.0f);
    } else {
        input.setAxis("Vertical", 0.0f);
        input.setAxis("Horizontal", 0.0f);
    }
    // Aimed down the sights, in bursts, with a fresh magazine after each long burst.
    const double now = world_.clock().time;
    if (d <= kFireRange + 10.0f) input.hold("Aim", 0.1f);
    if (d <= kFireRange && inSights && clear) {
        if (burstSince_ < 0.0) burstSince_ = now;
        if (now - burstSince_ > 1.2) {
            input.hold("Reload", 0.1f);
            burstSince_ = now + 1.8;  // the reload takes its time
        } else if (now >= burstSince_) {
            input.hold("Fire1", 0.05f);
        }
    } else if (burstSince_ >= 0.0 && now > burstSince_ + 0.5) {
        burstSince_ = -1.0;
    }
}

void Autopilot::update() {
    auto& input = world_.service<engine::ScriptedInput>();
    LevelManager* lm = LevelManager::Instance();
    // Free mode has no level objective to count down: its missions run one after another.
    const bool levelOver =
        lm != nullptr && lm->Objectives <= 0 && GameManager::Instance().currentMode != kFreeMode;
    if (lm == nullptr || lm->isComplete || levelOver || GameManager::Instance().isLost()) {
        input.setAxis("Horizontal", 0.0f);
        input.setAxis("Vertical", 0.0f);
        objective_ = "level over";
        return;
    }
    // Instruction pages first: "Go" closes them ("OK" the free-mode notice), "Next" pages through.
    if (engine::GameObject* panel = hud("Panels/Instruction"); panel != nullptr) {
        if (!click("Panels/Instruction/Continue") && !click("Panels/Instruction/Continue2"))
            click("Panels/Instruction/Skip");
        input.setAxis("Mouse X", 0.0f);
        input.setAxis("Mouse Y", 0.0f);
        stopDriving();
        objective_ = "closing the instruction pages";
        return;
    }
    pursue(readGoal());
}

void Autopilot::goTo(const Vector3& at, bool onFoot, const std::string& what) {
    unsupported_.clear();
    objective_ = what;
    Goal goal;
    goal.kind = onFoot ? Goal::Kind::Walk : Goal::Kind::Drive;
    goal.at = at;
    pursue(goal);
}

void Autopilot::pursue(const Goal& goal) {
    auto& input = world_.service<engine::ScriptedInput>();
    LevelManager* lm = LevelManager::Instance();
    if (lm == nullptr || lm->PlayerMain.get() == nullptr) return;
    const bool onFoot = lm->IsEqipedMode;
    const bool wantsFoot = goal.kind == Goal::Kind::Walk ||
                           (goal.kind == Goal::Kind::Kill &&
                            (onFoot || Vector3::distance(flat(lm->PlayerMain->transform().position()),
                                                         flat(goal.at)) < kGetOffRange));
    if (goal.kind != Goal::Kind::Kill &&
        (vehicle() == nullptr || vehicle()->getComponent<DeerControllers>() == nullptr)) {
        input.setAxis("Mouse X", 0.0f);
        input.setAxis("Mouse Y", 0.0f);
    }
    // Boat mode: a step on foot out on the harbour is played from its jetty. Sail alongside at
    // its berth and get off there; on foot on the deck of a boat moored anywhere else, get back
    // aboard first.
    if (engine::GameObject* jetty =
            (goal.kind == Goal::Kind::Kill || goal.kind == Goal::Kind::Walk) ? jettyFor(goal.at) : nullptr) {
        const Vector3 berth = jetty->transform().find("Berth")->position();
        const Vector3 landing = jetty->transform().find("Landing")->position();
        const Vector3 me = lm->PlayerMain->transform().position();
        if (!onFoot) {
            engine::GameObject* boat = vehicle();
            if (boat == nullptr) return;
            const Vector3 at = boat->transform().position();
            const float out = Vector3::distance(flat(at), flat(berth));
            if (out < kBerthReach) comingIn_ = true;
            if (out > prefab::kBerthOffset * 2.0f) comingIn_ = false;
            if (!comingIn_) {
                Goal sail;
                sail.kind = Goal::Kind::Drive;
                sail.at = berth;
                objective_ += " (sailing to " + jetty->path() + ")";
                drive(sail);
                return;
            }
            // Straight in, slowly, until the hull lies against the deck.
            objective_ += " (coming in to " + jetty->path() + ")";
            const float error =
                headingDelta(headingOf(flat(boat->transform().forward())), headingOf(flat(landing - at)));
            const float speed = vehicleSpeedKmh();
            // Where the hull (its corners, the middle of its sides, the bow) lies against the deck.
            float touch = 1e30f;
            for (const Vector3 local :
                 {Vector3{-1.1f, 0, 3.4f}, Vector3{1.1f, 0, 3.4f}, Vector3{0, 0, 3.6f}, Vector3{-1.1f, 0, 0},
                  Vector3{1.1f, 0, 0}, Vector3{-1.1f, 0, -3.4f}, Vector3{1.1f, 0, -3.4f}}) {
                const Vector3 p = boat->transform().transformPoint(local);
                const float d = deckDistance(*jetty, p);
                if (d < touch) {
                    touch = d;
                    contact_ = p;
                }
            }
            if (touch < kTouching) {
                stopDriving();
                if (std::fabs(speed) < kStopSpeed) click("HUD/Controls/ExitVehicle");
                return;
            }
            if (deckDistance(*jetty, at) < kAlongside) {
                // Close, not yet against it: nose in gently.
                input.setAxis("Horizontal", std::clamp(error / 20.0f, -1.0f, 1.0f));
                input.setAxis("Vertical", speed < 3.0f ? 0.4f : 0.0f);
                return;
            }
            input.setAxis("Horizontal", std::clamp(error / 20.0f, -1.0f, 1.0f));
            input.setAxis("Vertical", speed < 8.0f ? 0.6f : (speed > 14.0f ? -0.6f : 0.0f));
            return;
        }
        comingIn_ = false;
        if (!onLand(me)) {
            // On the deck of the boat: step over where it lies against the jetty, or, moored
            // anywhere else, get back aboard.
            if (deckDistance(*jetty, me) > kStepAcross) {
                input.setAxis("Horizontal", 0.0f);
                input.setAxis("Vertical", 0.0f);
                click("HUD/Controls/EnterVehicle");
                return;
            }
            walk(nearestOnDeck(*jetty, contact_), false);
            // Over the gunwale and the gap to the planks, as a player hops ashore.
            input.hold("Jump", 0.1f);
            objective_ += " (stepping onto " + jetty->path() + ")";
            return;
        }
    }
    if (goal.kind == Goal::Kind::Wait) {
        if (!onFoot)
            stopDriving();
        else {
            input.setAxis("Horizontal", 0.0f);
            input.setAxis("Vertical", 0.0f);
        }
        return;
    }
    if (wantsFoot && !onFoot) {
        // Get off: brake to a stop, then tap the exit button. The helicopter flies on until it is
        // close, then hovers to a stop low over the street.
        engine::GameObject* heli = vehicle();
        if (heli != nullptr && heli->getComponent<HeliMovement>() != nullptr) {
            const Vector3 at = heli->transform().position();
            const auto* body = heli->getComponent<engine::Rigidbody>();
            const float ground = body != nullptr ? flat(body->velocity()).magnitude() : 0.0f;
            // Not over a roof either: the officer is let off onto the street.
            if (goal.kind == Goal::Kind::Kill &&
                (Vector3::distance(flat(at), flat(goal.at)) > kHeliGetOffRange || !overStreet(at))) {
                fly(goal, *heli);
                return;
            }
            hover(*heli, kHeliDropHeight);
            if (ground < 1.5f && at.y < kHeliDropHeight + 2.0f) click("HUD/Controls/ExitVehicle");
            return;
        }
        stopDriving();
        if (std::fabs(vehicleSpeedKmh()) < kStopSpeed) click("HUD/Controls/ExitVehicle");
        return;
    }
    if (!wantsFoot && onFoot) {
        input.setAxis("Horizontal", 0.0f);
        input.setAxis("Vertical", 0.0f);
        click("HUD/Controls/EnterVehicle");
        return;
    }
    switch (goal.kind) {
        case Goal::Kind::Drive:
        case Goal::Kind::Follow:
            drive(goal);
            break;
        case Goal::Kind::Walk:
            walk(goal.at, true);
            break;
        case Goal::Kind::Kill:
            if (onFoot)
                kill(goal);
            else
                drive(goal);
            break;
        case Goal::Kind::Wait:
            break;
    }
}

}  // namespace patrol::levels
