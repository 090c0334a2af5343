/*
 * Checks that a fresh World counts the two frames it runs.
 */
#include <gtest/gtest.h>
#include "platform/core/world.hpp"
TEST(Smoke, WorldRuns) { engine::World w; w.runFrames(2); EXPECT_EQ(w.clock().frameCount, 2u); }
