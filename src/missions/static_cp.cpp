#include "missions/static_cp.hpp"

#include "platform/app/application.hpp"
#include "platform/core/world.hpp"

namespace patrol {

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
    engine::setActive(Front1, !is2nd);
    engine::setActive(back1, !is2nd);
    engine::setActive(front2, is2nd);
    engine::setActive(Back2, is2nd);
}

void StaticCP::OpenLink() {
    // A refused or empty link is reported by the application service.
    world().service<engine::Application>().openURL(is2nd ? Link2 : Link1);
}

}  // namespace patrol
