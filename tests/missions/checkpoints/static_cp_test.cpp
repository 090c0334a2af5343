// The promotional board: faces that take turns every 15 s and a button that opens the link of
// the face on show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/static_cp.hpp"
#include "platform/app/application.hpp"
#include "platform/core/world.hpp"
#include "support/log_capture.hpp"

using engine::GameObject;
using patrol::StaticCP;

namespace {

// A board in a world of its own, with both faces and both links wired. The constructor runs one
// frame, so a test begins with the board already started.
struct Board {
    engine::World world;
    StaticCP* board = nullptr;
    GameObject *front1, *front2, *back1, *back2;

    Board() {
        // The component is added before its faces exist, so everything is created and wired inside
        // one batch and the first frame runs only after the batch has closed.
        world.beginBatch();
        GameObject& o = world.createObject("Board");
        board = &o.addComponent<StaticCP>();
        front1 = &world.createObject("Front1", &o);
        front2 = &world.createObject("Front2", &o);
        back1 = &world.createObject("Back1", &o);
        back2 = &world.createObject("Back2", &o);
        board->Front1 = front1;
        board->front2 = front2;
        board->back1 = back1;
        board->Back2 = back2;
        board->Link1 = "https://example.com/first";
        board->Link2 = "https://example.com/second";
        world.endBatch();
        world.runFrames(1);
    }
    /// 1 or 2 for a consistent face, 0 for a mix.
    int face() const {
        // All four objects are checked, so a swap that changed only the front or only the back is
        // not taken for a face.
        if (front1->activeSelf() && back1->activeSelf() && !front2->activeSelf() && !back2->activeSelf())
            return 1;
        if (!front1->activeSelf() && !back1->activeSelf() && front2->activeSelf() && back2->activeSelf())
            return 2;
        return 0;
    }
    /// Runs until `seconds` of game time have passed since start.
    void runUntil(double seconds) {
        while (world.clock().time < seconds) world.runFrames(1);
    }
};

}  // namespace

TEST(PromotionalBoard, ShowsTheFirstFaceThenSwapsEveryFifteenSeconds) {
    Board b;
    EXPECT_EQ(b.face(), 1);
    // runUntil stops at the first frame at or past the given time, so it can overshoot by part of
    // a frame. Looking 0.1 s before and after each swap, at 15 and 30, leaves room for that.
    b.runUntil(14.9);
    EXPECT_EQ(b.face(), 1);
    b.runUntil(15.1);
    EXPECT_EQ(b.face(), 2);
    EXPECT_TRUE(b.board->isSecondFace());
    b.runUntil(29.9);
    EXPECT_EQ(b.face(), 2);
    b.runUntil(30.1);
    EXPECT_EQ(b.face(), 1);
}

TEST(PromotionalBoard, TheButtonOpensTheLinkOfTheFaceOnShow) {
    Board b;
    auto& app = b.world.service<engine::Application>();
    b.board->OpenLink();
    b.runUntil(15.1);
    b.board->OpenLink();
    // Comparing the whole list also shows that each press opened exactly one address.
    EXPECT_EQ(app.openedAddresses(),
              (std::vector<std::string>{"https://example.com/first", "https://example.com/second"}));
}

TEST(PromotionalBoard, AnUnusableLinkIsReportedAndNotOpened) {
    Board b;
    testing_support::LogCapture log;
    // The link is changed after the board has started, so this also checks that OpenLink reads the
    // field at the moment of the press.
    b.board->Link1 = "";
    b.board->OpenLink();
    EXPECT_TRUE(b.world.service<engine::Application>().openedAddresses().empty());
    EXPECT_FALSE(log.errors().empty());
}
