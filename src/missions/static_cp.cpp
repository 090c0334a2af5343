#include "missions/static_cp.hpp"

#include "platform/app/application.hpp"
#include "platform/core/world.hpp"

namespace patrol {

namespace {
void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->setActive(on);
}
}  // namespace

void StaticCP::onStart() {
    // Start from a consistent board: the first face, whatever the scene left on.
    ShowFace();
    repeat(&StaticCP::SwapFace, kSwapPeriod, kSwapPeriod);
}

void StaticCP::SwapFace() {
    is2nd = !is2nd;
    ShowFace();
}

void StaticCP::ShowFace() {
    show(Front1, !is2nd);
    show(back1, !is2nd);
    show(front2, is2nd);
    show(Back2, is2nd);
}

void StaticCP::OpenLink() {
    // A refused or empty link is reported by the application service.
    world().service<engine::Application>().openURL(is2nd ? Link2 : Link1);
}

}  // namespace patrol
