/*
 * Drives a camera rig in three parts: this object follows the target and turns, the pivot tilts,
 * and the camera's parent slides along z to set the distance. onStart finds those parts and builds
 * the default state; until it has succeeded, the tick callbacks move nothing. The active state
 * picks which tick does the work. rigUpdate then places the rig, either trailing the target's
 * heading or turned by the look axes, and applyState eases the pivot position, distance and field
 * of view, with avoidWalls shortening the distance where something is in the way.
 */
#include "vehicles/camera_manager.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/math/mathf.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"

namespace patrol {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kFollowTurnRate = 5.0f;
constexpr float kStateRate = 5.0f;
constexpr float kFollowTilt = 10.0f;
constexpr float kWallShare = 1.5f;  // the camera stops at 1/1.5 of the distance to what it meets
constexpr int kRings = 5;
constexpr float kRingRayLength = 1.0f;
constexpr float kSmallestFov = 1.0f;
constexpr float kFovFallback = 2.0f;

engine::Camera* rigCamera(const engine::GameObject& rig) {
    // The rig's own main camera first; a rig without one drives the scene's main camera.
    for (engine::Camera* c : rig.getComponentsInChildren<engine::Camera>(true))
        if (c->gameObject().compareTag(engine::kMainCameraTag)) return c;
    return engine::Camera::main();
}

}  // namespace

// Each onCreate overwrites this one reference, so the manager created last is the one callers get.
engine::Ref<CameraManager>& CameraManager::singelton() {
    static engine::Ref<CameraManager> last;
    return last;
}

void CameraManager::onCreate() {
    singelton() = this;
}

void CameraManager::onStart() {
    engine::Camera* cam = rigCamera(gameObject());
    // The camera needs two ancestors, its parent as the sliding holder and its grandparent as the
    // pivot. Without them ready_ stays false and the rig never moves.
    if (cam == nullptr || cam->transform().parent() == nullptr ||
        cam->transform().parent()->parent() == nullptr) {
        engine::Log::error("There is No Camera Taged as Main Camera");
        return;
    }
    camera_ = cam;
    cameraTrans = cam->transform().parent();
    pivot = cameraTrans->parent();

    default_ = CameraState{};
    default_.id = "defualt";
    default_.minAngle = -5.0f;
    default_.maxAngle = 60.0f;
    default_.cameraFov = cam->fieldOfView();
    default_.cameraZ = cameraTrans->localPosition().z;
    // ChangeState searches only the list, and default_ is not in it. This copy gives callers an
    // id, "Normal", that leads back to the default view.
    if (addDefualtAsNormal) {
        CameraState normal = default_;
        normal.id = "Normal";
        states.push_back(normal);
    }
    // A state chosen before onStart is lost here, as active_ is set afresh.
    active_ = default_;
    activeStateID = active_.id;
    if (lockCursor) {
        engine::Input& input = engine::Input::current();
        input.setCursorLocked(true);
        input.setCursorVisible(false);
    }
    isController = false;
    isSmoothFollow = true;
    ready_ = true;
    // With no "Truck" state in the list this changes nothing and the default state stays active.
    ChangeState("Truck");
}

// --- States ---------------------------------------------------------------------------------------

void CameraManager::ChangeState(const std::string& id) {
    if (id == active_.id) return;
    const auto it =
        std::find_if(states.begin(), states.end(), [&](const CameraState& s) { return s.id == id; });
    if (it == states.end()) return;
    // The state is copied, so later edits to its list entry have no effect until another state has
    // been entered and this one is chosen again. With duplicate ids the first entry wins.
    active_ = *it;
    activeStateID = active_.id;
}

void CameraManager::ChangeState(const std::string& id, bool doSmoothCam) {
    // Set before the id is looked at, so the follow mode changes even when the id is unknown or
    // already active.
    isSmoothFollow = doSmoothCam;
    ChangeState(id);
}

void CameraManager::ChangeState(const std::string& id, bool doSmoothCam, bool iscontroller) {
    isSmoothFollow = doSmoothCam;
    isController = iscontroller;
    ChangeState(id);
}

// --- Ticks ----------------------------------------------------------------------------------------

void CameraManager::onUpdate() {
    run(UpdateType::Update);
}
void CameraManager::onLateUpdate() {
    run(UpdateType::LateUpdate);
}
void CameraManager::onFixedUpdate() {
    run(UpdateType::FixedUpdate);
}

void CameraManager::run(UpdateType tick) {
    // All three ticks arrive here, and only the one matching the active state passes, so the rig
    // is not eased several times a frame.
    if (ready_ && active_.updateType == tick && pivot && cameraTrans) rigUpdate();
}

void CameraManager::rigUpdate() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* followed = target.get();
    if (isSmoothFollow) {
        if (followed != nullptr) {
            Vector3 ahead = followed->forward();
            ahead.y = 0.0f;
            // A target pointing straight up or down leaves almost no horizontal direction to
            // normalize, so world forward stands in.
            ahead = ahead.sqrMagnitude() > 1e-8f ? ahead.normalized() : Vector3::forward();
            pivot->setLocalRotation(Quaternion::euler(kFollowTilt, 0.0f, 0.0f));
            transform().setPosition(followed->position());
            // Position snaps to the target but heading eases: a tick of 0.02 s covers 0.02 * 5 = a
            // tenth of the remaining turn.
            transform().setRotation(Quaternion::slerp(transform().rotation(), Quaternion::lookRotation(ahead),
                                                      dt * kFollowTurnRate));
        }
    } else {
        if (followed != nullptr) {
            const Vector3 point = followed->position() + targetPosOffset;
            transform().setPosition(Vector3::lerp(transform().position(), point, dt * moveSpeed));
        }
        if (!holdCamera) lookAxes(dt);
    }
    applyState(dt);
}

void CameraManager::lookAxes(float dt) {
    const engine::Input& input = engine::Input::current();
    const float x = input.getAxis("Mouse X");
    const float y = input.getAxis("Mouse Y");
    const float gain = isController ? turnSpeedController : turnSpeed;
    if (turnSmooth > 0.0f) {
        smoothX_ = engine::mathf::smoothDamp(smoothX_, x, smoothXVelocity_, turnSmooth, dt);
        smoothY_ = engine::mathf::smoothDamp(smoothY_, y, smoothYVelocity_, turnSmooth, dt);
    } else {
        smoothX_ = x;
        smoothY_ = y;
    }
    lookAngle_ += gain * smoothX_;
    if (lookAngle_ > 360.0f || lookAngle_ < -360.0f) lookAngle_ = 0.0f;
    transform().setRotation(Quaternion::slerp(
        transform().rotation(), Quaternion::euler(0.0f, lookAngle_, 0.0f), dt * kFollowTurnRate));
    tiltAngle_ -= gain * smoothY_;
    // minAngle is negated, so the default state's -5 and 60 keep the tilt between 5 and 60
    // degrees. std::clamp needs -minAngle to be no greater than maxAngle.
    tiltAngle_ = std::clamp(tiltAngle_, -active_.minAngle, active_.maxAngle);
    pivot->setLocalRotation(Quaternion::euler(tiltAngle_, 0.0f, 0.0f));
}

void CameraManager::applyState(float dt) {
    const float t = dt * kStateRate;
    const Vector3 pivotTarget = active_.useDefualtPosition ? default_.pivotPosition : active_.pivotPosition;
    pivot->setLocalPosition(Vector3::lerp(pivot->localPosition(), pivotTarget, t));

    const float wantedZ = active_.useDefualtCameraZ ? default_.cameraZ : active_.cameraZ;
    const float z = avoidWalls(wantedZ);
    Vector3 holder = cameraTrans->localPosition();
    // Easing out is smooth, but a camera that a wall has come in front of moves in at once, so
    // it never shows the inside of a building for the frames the ease would take.
    holder.z = (z > holder.z && z > wantedZ) ? z : engine::mathf::lerp(holder.z, z, t);
    cameraTrans->setLocalPosition(holder);

    if (engine::Camera* cam = camera_.get()) {
        float fov = active_.useDefualtFov ? default_.cameraFov : active_.cameraFov;
        // A positive requestedFov overrides the state's value, and zero or less hands control back
        // to the state.
        if (requestedFov > 0.0f) fov = requestedFov;
        if (fov < kSmallestFov) fov = kFovFallback;
        cam->setFieldOfView(engine::mathf::lerp(cam->fieldOfView(), fov, t));
    }
}

float CameraManager::avoidWalls(float targetZ) const {
    float result = targetZ;
    if (!pivot || !cameraTrans) return result;
    engine::PhysicsWorld* physics = world().findService<engine::PhysicsWorld>();
    if (physics == nullptr) return result;
    const float reach = std::fabs(targetZ);
    if (reach <= 0.0f) return result;
    const Vector3 origin = pivot->position();
    const Vector3 back = pivot->forward() * -1.0f;
    const auto triggers = engine::QueryTriggerInteraction::Ignore;
    engine::RaycastHit hit;
    if (physics->raycast(origin, back, &hit, reach, ignoreLayers, triggers)) {
        // Something met 3 units behind the pivot gives -(3 / 1.5) = -2, and the side probes are
        // skipped.
        return -(Vector3::distance(origin, hit.point) / kWallShare);
    }
    // A quarter of the reach spreads the five probe centres from the pivot to the full distance: a
    // reach of 6 puts them at 0, 1.5, 3, 4.5 and 6. Changing kRings means changing this fraction
    // too.
    const float step = reach * 0.25f;
    const Vector3 right = cameraTrans->right();
    const Vector3 up = cameraTrans->up();
    for (int i = 0; i < kRings; ++i) {
        const Vector3 centre = origin + back * (static_cast<float>(i) * step);
        for (const Vector3& dir : {right, right * -1.0f, up, up * -1.0f}) {
            if (physics->raycast(centre, dir, nullptr, kRingRayLength, ignoreLayers, triggers))
                result = -(Vector3::distance(origin, centre) / kWallShare);
        }
    }
    return result;
}

}  // namespace patrol
