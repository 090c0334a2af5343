#include <gtest/gtest.h>

#include <cmath>

#include "support/case_name.hpp"
#include "tools/levels/autopilot.hpp"

using patrol::levels::AxisServo;
using patrol::levels::headingDelta;

namespace {

struct Response {
    const char* name;
    float degreesPerUnit;  // how far one unit of the input axis turns the view in a frame
};

class AxisServoTest : public testing::TestWithParam<Response> {};

// The look drag's sensitivity and its sign are the game's business (an inverted "Mouse Y", a
// slow aim): the servo learns both from what its first drags did.
TEST_P(AxisServoTest, BringsTheViewOntoTheWantedAngleWhateverWayTheInputTurnsIt) {
    const float response = GetParam().degreesPerUnit;
    for (const float wanted : {30.0f, -75.0f, 179.0f}) {
        AxisServo servo;
        float angle = 0.0f;
        for (int frame = 0; frame < 400; ++frame) angle += response * servo.step(angle, wanted);
        EXPECT_LT(std::fabs(headingDelta(angle, wanted)), 0.5f) << "wanted " << wanted << ", at " << angle;
    }
}

INSTANTIATE_TEST_SUITE_P(Responses, AxisServoTest,
                         testing::Values(Response{"Quick", 8.0f}, Response{"Slow", 0.5f},
                                         Response{"Inverted", -3.0f}, Response{"InvertedAndQuick", -40.0f}),
                         testing_support::caseName<Response>);

TEST(HeadingDelta, TakesTheShortWayRound) {
    EXPECT_FLOAT_EQ(headingDelta(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(headingDelta(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(headingDelta(-170.0f, 170.0f), -20.0f);
    EXPECT_FLOAT_EQ(headingDelta(0.0f, 180.0f), 180.0f);
}

}  // namespace
