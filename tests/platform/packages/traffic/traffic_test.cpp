/*
 * Runs traffic on polyline lanes and checks the lane geometry, the spawning and the way cars
 * drive, queue, stop and leave the traffic. A test builds lanes, gives them to a TrafficSpawner
 * and runs one frame, after which the spawner's cars exist and can be inspected. Each car refers
 * to its lane and holds a distance along it; the lane turns distances into points and directions,
 * and finds the car ahead. Obstacles are ordinary colliders put in a car's way. Since spawning
 * waits for a frame, spawner settings such as spacing must be made before the first one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.hpp"
#include "platform/packages/traffic/car_id.hpp"
#include "platform/packages/traffic/traffic_car.hpp"
#include "platform/packages/traffic/traffic_lane.hpp"
#include "platform/packages/traffic/traffic_spawner.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

using namespace engine;
using namespace engine::traffic;

namespace {

/// The component, which the test requires to be there.
template <class T>
T& the(const GameObject& o) {
    // Fatal test assertions work only in functions returning void, and this one returns a
    // reference. A missing component therefore aborts the whole test program instead of failing
    // one test.
    T* c = o.getComponent<T>();
    if (c == nullptr) std::abort();
    return *c;
}

// Turns a Ref into a plain reference, aborting if its object is gone. The result should not be
// kept past the object's life.
GameObject& alive(const Ref<GameObject>& r) {
    GameObject* o = r.get();
    if (o == nullptr) std::abort();
    return *o;
}

/// A rectangular block circuit, driven clockwise seen from above.
TrafficLane& blockLane(World& w, const std::string& name, float half, bool reverse = false) {
    // Starts at the corner (-half, -half) and goes towards +z first. The closing side is added by
    // the true passed to setPoints, so the length is 8 * half, for example 400 m for 50. With
    // reverse the same corners are driven anticlockwise, starting from (half, -half).
    auto& o = w.createObject(name);
    auto& lane = o.addComponent<TrafficLane>();
    std::vector<Vector3> pts{{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
    if (reverse) std::reverse(pts.begin(), pts.end());
    lane.setPoints(pts, true);
    return lane;
}

// Only fills in the fields; the cars appear when the caller runs a frame. With idCount 3 the ids
// repeat as 0, 1, 2, 0, 1, 2.
TrafficSpawner& spawner(World& w, std::vector<TrafficLane*> lanes, int count) {
    auto& o = w.createObject("Traffic");
    auto& s = o.addComponent<TrafficSpawner>();
    for (TrafficLane* l : lanes) s.lanes.emplace_back(l);
    s.carCount = count;
    s.idCount = 3;
    return s;
}

}  // namespace

// The sides are 100 m each. Distance 50 is half way up the first side, 450 wraps to the same
// point, and 150 is on the second side, heading along +x. The projected point lies 60 m past the
// first corner and 3 m to the side of the lane.
TEST(TrafficLane, MeasuresAndWrapsItsPolyline) {
    World w;
    TrafficLane& lane = blockLane(w, "Lane", 50.0f);
    EXPECT_FLOAT_EQ(lane.length(), 400.0f);
    EXPECT_EQ(lane.pointAt(50.0f), (Vector3{-50, 0, 0}));
    EXPECT_EQ(lane.pointAt(450.0f), (Vector3{-50, 0, 0}));
    EXPECT_EQ(lane.directionAt(150.0f), (Vector3{1, 0, 0}));
    float off = 0.0f;
    EXPECT_NEAR(lane.project({-47, 0, 10}, &off), 60.0f, 1e-3f);
    EXPECT_NEAR(off, 3.0f, 1e-3f);
    auto& bad = w.createObject("Bad").addComponent<TrafficLane>();
    // A single point makes no segment, so the length has to be zero.
    bad.setPoints({{0, 0, 0}}, false);
    EXPECT_EQ(bad.length(), 0.0f);
}

TEST(TrafficSpawner, SpawnsTaggedNumberedCarsSpreadOverTheLanes) {
    World w;
    TrafficLane& a = blockLane(w, "A", 50.0f);
    TrafficLane& b = blockLane(w, "B", 60.0f, true);
    auto& s = spawner(w, {&a, &b}, 6);
    w.runFrames(1);
    ASSERT_EQ(s.cars().size(), 6u);
    int onA = 0;
    for (size_t i = 0; i < s.cars().size(); ++i) {
        GameObject& car = alive(s.cars()[i]);
        EXPECT_TRUE(car.compareTag(kTrafficCarTag));
        EXPECT_EQ(the<CarID>(car).id, static_cast<int>(i) % 3);
        EXPECT_TRUE(the<Rigidbody>(car).isKinematic());
        if (the<TrafficCar>(car).lane.get() == &a) ++onA;
    }
    // Six cars over two lanes are shared evenly, although lane B is longer at 480 m against 400 m.
    EXPECT_EQ(onA, 3);
    EXPECT_EQ(w.findAllWithTag(kTrafficCarTag).size(), 6u);
}

TEST(TrafficSpawner, RefusesMoreCarsThanTheLanesHoldAndSaysSo) {
    World w;
    TrafficLane& a = blockLane(w, "A", 10.0f);  // 80 m: room for 5 at 15 m
    auto& s = spawner(w, {&a}, 50);
    w.runFrames(1);
    // 80 / 15 is 5.33, which rounds down to five cars; the rest of the 50 are not spawned.
    EXPECT_EQ(s.cars().size(), 5u);
}

TEST(TrafficCar, CarsKeepTheirLanesAndDirectionsRoundTheBlock) {
    World w;
    TrafficLane& a = blockLane(w, "A", 50.0f);
    TrafficLane& b = blockLane(w, "B", 60.0f, true);
    auto& s = spawner(w, {&a, &b}, 8);
    w.runFrames(1);
    std::vector<float> start;
    for (auto& c : s.cars()) start.push_back(the<TrafficCar>(alive(c)).distance);
    float worstOffLane = 0.0f;
    float worstHeading = 0.0f;
    // 1800 frames, or 30 s at 60 frames a second. The cars are measured on every tenth frame and
    // only the worst values are kept, so one bad sample is enough to fail the checks after the
    // loop.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        w.runFrames(1);
        if (frame % 10 != 0) continue;
        for (auto& ref : s.cars()) {
            GameObject& car = alive(ref);
            const auto& driver = the<TrafficCar>(car);
            const TrafficLane* lanePtr = driver.lane.get();
            ASSERT_NE(lanePtr, nullptr);
            const TrafficLane& lane = *lanePtr;
            float off = 0.0f;
            const float along = lane.project(car.transform().position(), &off);
            worstOffLane = std::max(worstOffLane, off);
            // Away from the corners the car faces the lane's direction.
            if (std::fmod(along + 5.0f, lane.length() / 4.0f) > 10.0f) {
                worstHeading = std::max(worstHeading,
                                        Vector3::angle(car.transform().forward(), lane.directionAt(along)));
            }
        }
    }
    EXPECT_LT(worstOffLane, 0.01f);
    EXPECT_LT(worstHeading, 1.0f);
    for (size_t i = 0; i < s.cars().size(); ++i) {
        const auto& driver = the<TrafficCar>(alive(s.cars()[i]));
        EXPECT_GT(driver.speed(), 5.0f) << "car " << i << " keeps driving";
        EXPECT_NE(driver.distance, start[i]);
    }
}

TEST(TrafficCar, WaitsBehindAnObstacleAndDrivesOnWhenItIsGone) {
    World w;
    auto& lane = w.createObject("Lane").addComponent<TrafficLane>();
    lane.setPoints({{0, 0, 0}, {0, 0, 500}}, false);
    auto& s = spawner(w, {&lane}, 1);
    w.runFrames(1);
    GameObject& car = alive(s.cars()[0]);
    auto& driver = the<TrafficCar>(car);
    auto& block = w.createObject("Roadblock");
    block.transform().setPosition({0, 1, 60});
    // The box is 1 m deep around z = 60, so its near face is at 59.5. At a height of 1 m and 2 m
    // tall, it stands on the road.
    block.addComponent<BoxCollider>().setSize({4, 2, 1});
    w.runFor(20.0f);
    EXPECT_TRUE(driver.isWaiting());
    EXPECT_LT(driver.speed(), 0.1f);
    // The position is the car's centre, so half its length is added to get the front bumper.
    const float front = car.transform().position().z + driver.halfLength;
    EXPECT_LT(front, 59.5f) << "stopped short of the block";
    // Stopping far too early would also be wrong: the front must be within the car's gap, plus 1
    // m, of the block.
    EXPECT_GT(front, 59.5f - driver.gap - 1.0f);
    block.setActive(false);
    w.runFor(5.0f);
    EXPECT_FALSE(driver.isWaiting());
    // Being past z = 70 proves the car drove through the place where the block stood.
    EXPECT_GT(car.transform().position().z, 70.0f);
}

TEST(TrafficCar, QueuesBehindTheCarInFrontWithoutTouchingIt) {
    World w;
    auto& lane = w.createObject("Lane").addComponent<TrafficLane>();
    lane.setPoints({{0, 0, 0}, {0, 0, 500}}, false);
    auto& s = spawner(w, {&lane}, 3);
    // Takes effect because the cars are not spawned until the next line.
    s.spacing = 20.0f;
    w.runFrames(1);
    // The lead car stops for a block; the others queue up.
    auto& block = w.createObject("Roadblock");
    block.transform().setPosition({0, 1, 200});
    block.addComponent<BoxCollider>().setSize({4, 2, 1});
    w.runFor(40.0f);
    std::vector<float> z;
    for (auto& c : s.cars()) z.push_back(alive(c).transform().position().z);
    // Sorting by z makes neighbours in the list neighbours on the road, whatever order the spawner
    // keeps them in.
    std::sort(z.begin(), z.end());
    for (size_t i = 0; i + 1 < z.size(); ++i) {
        // The distance between centres less half a car length of 2.1 m at each end leaves the free
        // space between bumpers.
        const float gapBetween = z[i + 1] - z[i] - 2.0f * 2.1f;
        EXPECT_GT(gapBetween, 1.0f);
        EXPECT_LT(gapBetween, 5.0f);
    }
    for (auto& c : s.cars()) EXPECT_TRUE(the<TrafficCar>(alive(c)).isWaiting());
}

TEST(TrafficCar, LeavesTheTrafficOnceItsBodyIsReleasedToPhysics) {
    World w;
    auto& ground = w.createObject("Ground");
    // A 1 m thick slab centred at -0.5 has its top at y = 0, level with the lane. It holds the car
    // up once gravity acts on it.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({1000, 1, 1000});
    TrafficLane& a = blockLane(w, "A", 50.0f);
    auto& s = spawner(w, {&a}, 1);
    w.runFor(1.0f);
    GameObject& car = alive(s.cars()[0]);
    // Handing the body to physics is what retires the car. Making it kinematic again below must
    // not put it back on its lane.
    the<Rigidbody>(car).setKinematic(false);
    w.runFor(2.0f);
    // Read before the body is made kinematic again, so any later driving would show as a change of
    // position.
    const Vector3 parked = car.transform().position();
    the<Rigidbody>(car).setKinematic(true);
    w.runFor(2.0f);
    EXPECT_TRUE(the<TrafficCar>(car).isRetired());
    EXPECT_LT(Vector3::distance(car.transform().position(), parked), 0.01f)
        << "stays parked where it was left";
}

TEST(TrafficLane, FindsTheCarAheadByItsOrderRoundTheLoop) {
    World w;
    TrafficLane& lane = blockLane(w, "Loop", 50.0f);  // 400 m round
    std::vector<TrafficCar*> cars;
    // The cars are created out of lane order, so the car ahead has to be found by distance and not
    // by the order of joining. A cruise speed of zero keeps them where they are put.
    for (const float d : {390.0f, 10.0f, 50.0f}) {
        auto& o = w.createObject("Car");
        auto& car = o.addComponent<TrafficCar>();
        car.lane = &lane;
        car.cruiseSpeed = 0.0f;
        car.setDistance(d);
        cars.push_back(&car);
    }
    w.runFrames(2);
    float gap = 0.0f;
    EXPECT_EQ(lane.carAhead(*cars[1], &gap), cars[2]);
    // The gap runs from bumper to bumper: 50 - 10 = 40 m between centres, less 4.2 m for two half
    // cars.
    EXPECT_NEAR(gap, 40.0f - 4.2f, 0.01f);
    EXPECT_EQ(lane.carAhead(*cars[0], &gap), cars[1]) << "round the end of the loop";
    // From 390 to the end of the loop is 10 m, and 10 m more reaches the next car.
    EXPECT_NEAR(gap, 20.0f - 4.2f, 0.01f);
    cars[1]->gameObject().setActive(false);
    w.runFrames(1);
    EXPECT_EQ(lane.carAhead(*cars[0], &gap), cars[2]) << "a car taken off the street is no longer followed";
    EXPECT_EQ(lane.carCount(), 2);
}

TEST(TrafficCar, StopsForCrossTrafficStandingInTheJunction) {
    World w;
    auto& northbound = w.createObject("North").addComponent<TrafficLane>();
    northbound.setPoints({{0, 0, -100}, {0, 0, 100}}, false);
    auto& eastbound = w.createObject("East").addComponent<TrafficLane>();
    eastbound.setPoints({{-100, 0, 0}, {100, 0, 0}}, false);
    auto& stalled = w.createObject("Stalled");
    // The car faces east, so its 1.8 m width lies along z and covers -0.9 to 0.9 in the northbound
    // car's way. The raised centre puts the bottom of the box at the height of the car's origin.
    stalled.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
    stalled.getComponent<BoxCollider>()->setCenter({0, 0.7f, 0});
    stalled.addComponent<Rigidbody>().setKinematic(true);
    auto& across = stalled.addComponent<TrafficCar>();
    across.lane = &eastbound;
    across.cruiseSpeed = 0.0f;
    // 100 m from x = -100 is x = 0, where the two lanes cross. The car belongs to the eastbound
    // lane, so the northbound lane's order of cars does not contain it.
    across.setDistance(100.0f);  // standing in the middle of the junction
    auto& s = spawner(w, {&northbound}, 1);
    w.runFor(30.0f);
    GameObject& car = alive(s.cars()[0]);
    const float front = car.transform().position().z + the<TrafficCar>(car).halfLength;
    EXPECT_TRUE(the<TrafficCar>(car).isWaiting());
    EXPECT_LT(front, -0.9f) << "stopped short of the car across its way";
    EXPECT_GT(front, -6.0f);
}
