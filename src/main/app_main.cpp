#include "main/app_main.hpp"

#include "platform/core/world.hpp"

namespace patrol {
int appMain(int, char**) {
    engine::World world;
    world.runFrames(1);
    return 0;
}
}  // namespace patrol
