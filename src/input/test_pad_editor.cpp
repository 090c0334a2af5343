/*
 * Puts a knob at the pointer's world point, limits it to Radi around backPad, and returns it to
 * its starting local position on release.
 */
#include "input/test_pad_editor.hpp"

#include "input/pad_math.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"

namespace patrol {

void test_pad_Editor::onStart() {
    if (topPad) startLocal_ = topPad->localPosition();
}

void test_pad_Editor::ondrag() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || !topPad || !backPad) return;
    const engine::Vector2 pointer = world().service<engine::Input>().mousePosition();
    const engine::Vector3 p = camera->screenToWorldPoint({pointer.x, pointer.y, kPointerDepth});
    // Set before the reading is tested, so the knob still follows the pointer when readPad reports
    // no change and X and Y keep their values.
    topPad->setPosition(p);
    const pads::PadReading r = pads::readPad(p, backPad->position(), Radi);
    if (!r.changed) return;
    topPad->setPosition(r.knob);
    X = r.x;
    Y = r.y;
    if (engine::Text* t = txtG.get()) t->text = pads::readout("R: x=", r);
}

void test_pad_Editor::onrelease() {
    if (topPad) topPad->setLocalPosition(startLocal_);
    X = 0.0f;
    Y = 0.0f;
}

}  // namespace patrol
