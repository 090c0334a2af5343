/*
 * Follows up to kMaxTouches fingers and turns their drags into two knob positions and the four
 * values X_L, Y_L, X_R and Y_R. Each frame onUpdate goes through the touches by index and
 * remembers, per slot, the object a finger's ray hit. A move hands that object to drag and an end
 * hands it to release; both ask sideOf which knob, centre and outputs its tag selects. onStart
 * must have sized the slot vectors first, since onUpdate indexes them.
 */
#include "input/multiple_pads.hpp"

#include "input/pad_math.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"

namespace patrol {

namespace {
void show(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->text = std::move(text);
}
}  // namespace

void MultiplePads::onStart() {
    distCam = transform().localPosition().z;
    world().service<engine::Input>().setSimulateMouseWithTouches(true);
    touchStart_.assign(kMaxTouches, {});
    touches_.assign(kMaxTouches, {});
    grabbed_.assign(kMaxTouches, {});
}

// The result points at this component's own output floats, so callers write the values through it.
// Its knob and centre may be null when a reference is empty, and callers have to test for that.
std::optional<MultiplePads::Side> MultiplePads::sideOf(const std::string& tag) {
    if (tag == kLeftPadTag) return Side{leftPad.get(), leftPad_Static.get(), &X_L, &Y_L, "L: x="};
    if (tag == kRightPadTag) return Side{rightPad.get(), rightPad_Static.get(), &X_R, &Y_R, "R: x="};
    return std::nullopt;
}

void MultiplePads::drag(const engine::GameObject& grabbedObject, const engine::Touch& touch) {
    const std::optional<Side> side = sideOf(grabbedObject.tag());
    engine::Camera* camera = engine::Camera::main();
    if (!side || camera == nullptr || side->knob == nullptr || side->centre == nullptr) return;
    const engine::Vector3 point = camera->screenToWorldPoint({touch.position.x, touch.position.y, distCam});
    // Measured in the pads' own plane (the x-y plane of this object, which faces the screen), so
    // the readings stay right whichever way the camera carrying the pads has turned.
    const engine::Vector3 centre = side->centre->position();
    const engine::Transform& plane = transform();
    // The offset is turned into this object's local axes and read against a zero centre, so r.knob
    // is an offset too and is turned back before the centre is added. With Radi 1, an offset of
    // (3, 4, 0) gives the knob (0.6, 0.8, 0) and the values 0.6 and 0.8.
    const pads::PadReading r = pads::readPad(plane.inverseTransformDirection(point - centre), {}, Radi);
    if (!r.changed) return;
    side->knob->setPosition(centre + plane.transformDirection(r.knob));
    *side->x = r.x;
    *side->y = r.y;
    show(txtG, pads::readout(side->prefix, r));
}

void MultiplePads::release(const engine::GameObject& grabbedObject) {
    show(txtE, "ended+" + grabbedObject.tag());
    const std::optional<Side> side = sideOf(grabbedObject.tag());
    if (!side) return;
    // A missing knob or centre skips only the move; the outputs below still go to zero.
    if (side->knob != nullptr && side->centre != nullptr) side->knob->setPosition(side->centre->position());
    *side->x = 0.0f;
    *side->y = 0.0f;
}

void MultiplePads::onUpdate() {
    if (grabbed_.empty()) return;  // not started
    const engine::Input& input = world().service<engine::Input>();
    // The cap keeps every slot index inside the vectors, which hold kMaxTouches entries.
    const int count = std::min(input.touchCount(), kMaxTouches);
    show(txt, std::to_string(count));
    engine::Camera* camera = engine::Camera::main();
    for (int i = 0; i < count; ++i) {
        const auto slot = static_cast<size_t>(i);
        touches_[slot] = input.getTouch(i);
        const engine::Touch& touch = touches_[slot];
        switch (touch.phase) {
            case engine::TouchPhase::Began: {
                // Emptied before the ray is cast, so a touch that hits nothing does not take over
                // the object an earlier touch left in this slot.
                grabbed_[slot] = {};
                if (camera != nullptr) {
                    const engine::Ray ray =
                        camera->screenPointToRay({touch.position.x, touch.position.y, 0.0f});
                    engine::RaycastHit hit;
                    if (world().service<engine::PhysicsWorld>().raycast(ray.origin, ray.direction, &hit) &&
                        hit.collider != nullptr) {
                        grabbed_[slot] = &hit.collider->gameObject();
                    }
                }
                touchStart_[slot] = touch.position;
                if (engine::GameObject* g = grabbed_[slot].get()) show(txtS, g->tag());
                break;
            }
            case engine::TouchPhase::Moved:
                if (engine::GameObject* g = grabbed_[slot].get()) drag(*g, touch);
                break;
            case engine::TouchPhase::Ended:
                if (engine::GameObject* g = grabbed_[slot].get()) {
                    release(*g);
                    grabbed_[slot] = {};
                }
                break;
            default:
                break;  // a finger held still keeps the last values
        }
        if (i > 0 && !grabbed_[slot - 1] && grabbed_[slot]) {
            grabbed_[slot - 1] = grabbed_[slot];
            grabbed_[slot] = {};
        }
    }
}

}  // namespace patrol
