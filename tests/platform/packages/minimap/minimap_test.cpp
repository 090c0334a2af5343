/*
 * Places MinimapItem markers in a small world and checks which of them a Minimap shows, where and
 * in what order. The fixture puts a player at the centre of a map scaled to one unit per metre, so
 * expected map positions can be read straight from world positions. Most checks go through
 * visibleMarkers, which works from the current state, so a moved target or a hidden marker shows
 * up without running a frame. Destroying objects is different: the tests run a frame before they
 * look at the result. The MinimapRegistry service separately hands out records of markers that
 * were destroyed with a vanish.
 */
#include "platform/packages/minimap/minimap.hpp"

#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace {

using engine::MinimapItem;
using engine::Vector2;
using engine::Vector3;

class MinimapTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = &world.createObject("Player");
        map = &world.createObject("Map").addComponent<engine::Minimap>();
        map->mapSize = {200, 200};
        // Half the map's 200 units is 100, spread over a radius of 100 m. The field is written
        // directly here, while setWorldRadius clamps its argument to the map's limits.
        map->worldRadius = 100.0f;  // one map unit per metre
        map->setTarget(*player);
    }
    // The object is placed before it gets its marker. The returned reference points into the
    // world, which owns the object, so it is good only until the marker or its object is
    // destroyed.
    MinimapItem& marker(const char* name, const Vector3& at, const char* icon = "marker") {
        auto& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& item = o.addComponent<MinimapItem>();
        item.icon = icon;
        return item;
    }
    // Keeps the order of visibleMarkers, nearest first, so comparing the result with a list checks
    // the sorting as well as the visibility.
    std::vector<std::string> shownIcons() const {
        std::vector<std::string> out;
        for (const auto& v : map->visibleMarkers()) out.push_back(v.icon);
        return out;
    }
    engine::World world;
    engine::GameObject* player = nullptr;
    engine::Minimap* map = nullptr;
};

// At yaw 90 the player faces east, so the east marker moves to the top at (0, 30) and the north
// one to the left at (-40, 0). The east marker is 5 m up, yet its distance stays 30: height is
// left out, or it would be about 30.4.
TEST_F(MinimapTest, MarkersSitWhereTheyAreSeenFromTheTargetWithItsHeadingUp) {
    marker("East", {30, 5, 0}, "east");
    marker("North", {0, 0, 40}, "north");
    struct Case {
        float yaw;
        Vector2 east, north;
    };
    for (const Case& c :
         {Case{0, {30, 0}, {0, 40}}, Case{90, {0, 30}, {-40, 0}}, Case{180, {-30, 0}, {0, -40}}}) {
        player->transform().setEulerAngles({0, c.yaw, 0});
        const auto views = map->visibleMarkers();
        ASSERT_EQ(views.size(), 2u);
        EXPECT_EQ(views[0].icon, "east");  // nearest first
        EXPECT_NEAR(views[0].mapPosition.x, c.east.x, 1e-3f) << c.yaw;
        EXPECT_NEAR(views[0].mapPosition.y, c.east.y, 1e-3f) << c.yaw;
        EXPECT_NEAR(views[1].mapPosition.x, c.north.x, 1e-3f) << c.yaw;
        EXPECT_NEAR(views[1].mapPosition.y, c.north.y, 1e-3f) << c.yaw;
        EXPECT_NEAR(views[0].distance, 30.0f, 1e-3f);
    }
    // The player still has yaw 180 from the last case. Without rotation north goes back to the
    // top, so y is 40 and not -40.
    map->rotateWithTarget = false;
    EXPECT_NEAR(map->visibleMarkers()[1].mapPosition.y, 40.0f, 1e-3f);
}

TEST_F(MinimapTest, FollowingAnotherTargetRecentresTheMap) {
    marker("Spot", {10, 0, 10});
    auto& car = world.createObject("Car");
    car.transform().setPosition({10, 0, 0});
    map->setTarget(car);
    EXPECT_EQ(map->target(), &car.transform());
    ASSERT_EQ(map->visibleMarkers().size(), 1u);
    // Spot minus car is (10, 10) - (10, 0) = (0, 10) on the ground plane.
    EXPECT_NEAR(map->visibleMarkers()[0].mapPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(map->visibleMarkers()[0].mapPosition.y, 10.0f, 1e-3f);

    world.destroy(car);
    world.runFrames(1);
    EXPECT_EQ(map->target(), nullptr);
    EXPECT_TRUE(map->visibleMarkers().empty());
}

TEST_F(MinimapTest, ZoomScalesPositionsAndOutOfRangeMarkersHideOrPinToTheEdge) {
    marker("Near", {20, 0, 0}, "near");
    marker("Far", {0, 0, 300}, "far");
    marker("Target", {0, 0, -300}, "target").keepOnEdge = true;
    // Far and Target are both 300 m away with a radius of 100 m. Only the one with keepOnEdge
    // stays, pulled in to the edge at -100.
    EXPECT_EQ(shownIcons(), (std::vector<std::string>{"near", "target"}));
    const auto pinned = map->visibleMarkers()[1];
    EXPECT_TRUE(pinned.onEdge);
    EXPECT_NEAR(pinned.mapPosition.y, -100.0f, 1e-3f);

    // The scale becomes 100 / 400 = 0.25 units per metre, which puts the 20 m marker at 5 and
    // brings both 300 m markers inside the map.
    map->setWorldRadius(400.0f);
    EXPECT_EQ(shownIcons(), (std::vector<std::string>{"near", "far", "target"}));
    EXPECT_NEAR(map->visibleMarkers()[0].mapPosition.x, 5.0f, 1e-3f);
    map->setWorldRadius(5.0f);
    EXPECT_EQ(map->worldRadius, map->minWorldRadius);
    map->setWorldRadius(1e9f);
    EXPECT_EQ(map->worldRadius, map->maxWorldRadius);
}

TEST_F(MinimapTest, ShowHideAndRemoveChangeWhatIsDrawn) {
    MinimapItem& zone = marker("Zone", {10, 0, 0}, "zone");
    MinimapItem& spot = marker("Spot", {0, 0, 10}, "spot");
    // Hiding can be undone by showItem, while removeItem is final even though the component is
    // still there to be asked.
    spot.hideItem();
    EXPECT_EQ(shownIcons(), (std::vector<std::string>{"zone"}));
    spot.showItem();
    zone.hideItem();
    EXPECT_EQ(shownIcons(), (std::vector<std::string>{"spot"}));
    zone.showItem();
    zone.removeItem();
    zone.showItem();  // removed for good
    EXPECT_TRUE(zone.isRemoved());
    EXPECT_EQ(shownIcons(), (std::vector<std::string>{"spot"}));
}

TEST_F(MinimapTest, MarkersOfInactiveOrDestroyedObjectsDisappear) {
    MinimapItem& enemy = marker("Enemy", {10, 0, 0}, "enemy");
    MinimapItem& pickup = marker("Pickup", {20, 0, 0}, "pickup");
    marker("Zone", {30, 0, 0}, "zone");
    enemy.gameObject().setActive(false);
    EXPECT_EQ(shownIcons(), (std::vector<std::string>{"pickup", "zone"}));
    enemy.gameObject().setActive(true);
    EXPECT_EQ(shownIcons(), (std::vector<std::string>{"enemy", "pickup", "zone"}));

    world.destroy(enemy.gameObject());
    world.runFrames(1);
    EXPECT_EQ(shownIcons(), (std::vector<std::string>{"pickup", "zone"}));
    // Destroying the whole object leaves no vanish record; the one expected below comes from
    // destroyItem(true).
    EXPECT_TRUE(world.service<engine::MinimapRegistry>().takeVanishes().empty());

    pickup.destroyItem(true);
    EXPECT_EQ(shownIcons(), (std::vector<std::string>{"zone"}));  // gone at once, not at frame end
    world.runFrames(1);
    // Only the marker is destroyed, so the object can still be found by name but has lost its
    // MinimapItem.
    EXPECT_EQ(world.find("Pickup")->getComponent<MinimapItem>(), nullptr);
    const auto vanishes = world.service<engine::MinimapRegistry>().takeVanishes();
    ASSERT_EQ(vanishes.size(), 1u);
    EXPECT_EQ(vanishes[0].icon, "pickup");
    EXPECT_EQ(vanishes[0].worldPosition, Vector3(20, 0, 0));
    // Taking the records empties the list, so each vanish is handed out once.
    EXPECT_TRUE(world.service<engine::MinimapRegistry>().takeVanishes().empty());
}

TEST_F(MinimapTest, MarkerHiddenFromTheStartAppearsWhenShown) {
    auto& o = world.createObject("Spot");
    world.beginBatch();  // a prefab sets its fields before the marker wakes
    auto& item = o.addComponent<MinimapItem>();
    item.shownAtStart = false;
    world.endBatch();
    EXPECT_TRUE(map->visibleMarkers().empty());
    // showItem overrides the starting state at once, with no frame in between.
    item.showItem();
    EXPECT_EQ(map->visibleMarkers().size(), 1u);
}

}  // namespace
