// The endless missions: the order of missions and their events, the checklist's ticks and when
// they complete a mission, the running-mission notice, the reward in the save file, the removal
// of a mission's vehicles, the tutorial and the start spots.
#include <gtest/gtest.h>

#include <algorithm>

#include "missions/endless_chase.hpp"
#include "missions/endless_mode.hpp"
#include "missions/endless_objective.hpp"
#include "missions/level_manager.hpp"
#include "missions/random_mission.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"
#include "session/data_handler.hpp"
#include "session/save_load_manager.hpp"
#include "support/case_name.hpp"
#include "support/game/game_fixture.hpp"

namespace {

using patrol::EndlessMode;

// The controller with missions needing 2, 1 and 3 objectives, its HUD pieces and two spots, next
// to a save-file holder.
struct EndlessRig : game_fixture::GameWorld {
    // Found through the raw pointers, the objects belong to the rig's world and must not be used
    // once the rig is gone.
    EndlessMode* endless = nullptr;
    std::vector<engine::Ref<engine::GameObject>> cars;
    std::vector<engine::GameObject*> spots;

    // The number of entries in objectives sets the number of missions, and each value is the
    // objective count that mission needs. A tutorialShown of 1 has the spots out from the start.
    explicit EndlessRig(int tutorialShown = 0, std::vector<int> objectives = {2, 1, 3}) {
        enableAnalytics();
        world.createObject("DataHandler").addComponent<patrol::DataHandler>();
        // The preference is written before the controller is created, so the controller already
        // finds it when it decides whether the spots may show.
        prefs().setInt("TutorialShown", tutorialShown);
        world.beginBatch();
        auto& root = make("Endless");
        endless = &root.addComponent<EndlessMode>();
        EndlessMode& e = *endless;
        for (size_t k = 0; k < objectives.size(); ++k) {
            // A mission's vehicles start inactive under the controller's object; a test that finds
            // them active knows that SetMission brought them out.
            auto& car = make("Cars" + std::to_string(k), &root, false);
            cars.emplace_back(&car);
            // The three texts become the checklist lines in this order: siren, chase, objectives.
            e.enemies.push_back({&car, objectives[k], {"Siren " + std::to_string(k), "Chase", "Objectives"}});
            e.texts.push_back("Briefing " + std::to_string(k));
        }
        e.dialog = &make("Dialog", nullptr, false);
        e.dialogText = &make("DialogText").addComponent<engine::Text>();
        e.missionText = &make("MissionText", nullptr, false);
        e.missionDetails = &make("MissionDetails", nullptr, false);
        for (int k = 0; k < 3; ++k) {
            e.detailsText.emplace_back(&make("Line" + std::to_string(k)).addComponent<engine::Text>());
            e.detailsCheck.emplace_back(&make("Check" + std::to_string(k)).addComponent<engine::Image>());
        }
        e.MissionCompleted = &make("MissionCompleted", nullptr, false);
        e.check = engine::makeSprite("check");
        e.uncheck = engine::makeSprite("uncheck");
        for (int k = 0; k < 2; ++k) {
            // The spots start inactive too, so that the tutorial tests can tell whether the
            // controller has put them out.
            auto& spot = make("Spot" + std::to_string(k), &root, false);
            // Spot 0 lies at x = 50 and spot 1 at x = 100. With a radius of 2 they cannot both be
            // entered by one body.
            spot.transform().setPosition({50.0f * static_cast<float>(k + 1), 0, 0});
            auto& volume = spot.addComponent<engine::SphereCollider>();
            volume.setTrigger(true);
            volume.setRadius(2.0f);
            spot.addComponent<patrol::RandomMission>();
            e.spots.emplace_back(&spot.addComponent<engine::MinimapItem>());
            spots.push_back(&spot);
        }
        world.endBatch();
        world.runFrames(1);
    }

    // A line counts as ticked when it shows the check sprite itself, which is why the rig makes
    // two separate sprites.
    bool ticked(size_t line) const { return endless->detailsCheck[line]->sprite == endless->check; }
    bool complete() const { return endless->MissionCompleted->activeSelf(); }
    // The coins are read from the save file on each call and not from the data holder; -1 means
    // that there is no record.
    int savedCoins() const {
        const auto data = patrol::SaveLoadManager::LoadData();
        return data ? data->coins : -1;
    }
    bool spotIconsShown() const {
        for (const auto& s : endless->spots)
            if (!s->isShown()) return false;
        return true;
    }
    // Drops a fresh body with the given tag into spot k, gives the trigger two frames to notice
    // it, then destroys it. Because the body is gone afterwards, the next call is a new entry and
    // not a body that was already inside.
    void enterSpot(int k, const char* tag = "Player") {
        auto& body = make(std::string("Body") + tag);
        body.setTag(tag);
        addBody(body, false, true);
        body.transform().setPosition(spots[static_cast<size_t>(k)]->transform().position());
        world.runFrames(2);
        world.destroy(body);
        world.runFrames(1);
    }
    // Keeps the order in which the events were sent, so a test can compare the whole sequence and
    // notice an extra or repeated one.
    std::vector<std::string> endlessEvents() {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.rfind("Endless_", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST(EndlessMissions, TheFirstMissionIsMissionZeroWithoutANumberThenMissionOneWithItsNumber) {
    EndlessRig r;
    // Coins are compared with the amount before the mission, so the test does not depend on what a
    // new record holds.
    const int coins = r.savedCoins();
    r.endless->SetMission();
    EXPECT_EQ(r.endless->current(), 0);
    EXPECT_TRUE(r.cars[0]->activeSelf());
    EXPECT_TRUE(r.endless->dialog->activeSelf());
    EXPECT_EQ(r.endless->dialogText->text, "Briefing 0");
    EXPECT_EQ(r.endless->detailsText[0]->text, "Siren 0");
    EXPECT_FALSE(r.spotIconsShown());
    // Mission 0 needs two objectives. With the siren already ticked, the second SetObjective
    // completes it.
    r.endless->SirenBLown();
    r.endless->SetObjective();
    r.endless->SetObjective();
    EXPECT_TRUE(r.complete());
    EXPECT_TRUE(r.spotIconsShown());
    // The index moves on as soon as the mission completes, before the next SetMission, which then
    // starts whichever mission it points to.
    EXPECT_EQ(r.endless->current(), 1);
    EXPECT_EQ(r.savedCoins(), coins + EndlessMode::kReward);

    r.endless->SetMission();
    EXPECT_TRUE(r.cars[1]->activeSelf());
    EXPECT_FALSE(r.complete());
    EXPECT_FALSE(r.ticked(0));  // a new checklist
    // Only the very first start goes without a number; its completion already carries the 0.
    EXPECT_EQ(r.endlessEvents(),
              (std::vector<std::string>{"Endless_Mission_Started", "Endless_Mission_Completed0",
                                        "Endless_Mission_Started1"}));
}

struct TickCase {
    std::string name;
    int needed;
    std::string ticks;  // s siren, c chase, o objective
    int completesAt;    // index into ticks of the completing tick, -1 for none
    bool event;         // completed through the objective count
};

class EndlessTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(EndlessTicks, TheSirenAndTheObjectiveCountCompleteAMissionOnce) {
    const TickCase& c = GetParam();
    // The tested mission comes first in the list, with a second one behind it for the index to
    // move on to.
    EndlessRig r(0, {c.needed, 1});
    const int coins = r.savedCoins();
    r.endless->SetMission();
    for (size_t i = 0; i < c.ticks.size(); ++i) {
        switch (c.ticks[i]) {
            case 's':
                r.endless->SirenBLown();
                break;
            case 'c':
                r.endless->ChaseComplete();
                break;
            default:
                r.endless->SetObjective();
                break;
        }
        // Completion is checked after every tick, not just at the end. For "oos" with index 2 the
        // panel must stay hidden after both objectives and show after the siren.
        EXPECT_EQ(r.complete(), c.completesAt >= 0 && static_cast<int>(i) >= c.completesAt)
            << "after tick " << i;
    }
    // One reward at most is expected, however many ticks follow the completing one.
    EXPECT_EQ(r.savedCoins(), coins + (c.completesAt >= 0 ? EndlessMode::kReward : 0));
    // The reward and the event are separate: when the siren is the completing tick, the coins are
    // paid but no completed event is sent.
    EXPECT_EQ(r.sent("Endless_Mission_Completed0"), c.event);
}

// The strings vary order and surplus. In "sooo" with 3 needed, the third objective at index 3
// completes; with 1 needed, index 1 completes and two objectives are left over that must change
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Orders, EndlessTicks,
    ::testing::Values(TickCase{"ObjectivesBeforeTheSirenWaitForIt", 2, "oos", 2, false},
                      TickCase{"TheSirenFirstLetsTheLastObjectiveComplete", 2, "soo", 2, true},
                      TickCase{"ThreeObjectivesCompleteOnTheThirdNotTheFourth", 3, "sooo", 3, true},
                      TickCase{"TheChaseAloneCompletesNothing", 1, "cc", -1, false},
                      TickCase{"TheChaseIsNotNeeded", 1, "os", 1, false},
                      TickCase{"ASirenBlownAgainAfterTheEndPaysNothingMore", 1, "ossss", 1, false},
                      TickCase{"ObjectivesAfterTheEndPayNothingMore", 1, "sooo", 1, true}),
    testing_support::caseName<TickCase>);

TEST(EndlessMissions, TheChaseTicksTheMiddleLine) {
    EndlessRig r;
    r.endless->SetMission();
    r.endless->ChaseComplete();
    EXPECT_TRUE(r.ticked(EndlessMode::kChaseLine));
    EXPECT_FALSE(r.ticked(EndlessMode::kSirenLine));
}

TEST(EndlessMissions, ASpotEnteredWhileAMissionRunsShowsTheNoticeForOneSecondAndChangesNothing) {
    // The tutorial counts as seen here, because inactive spots could not be entered.
    EndlessRig r(1);
    r.enterSpot(0);
    ASSERT_TRUE(r.endless->running());
    // One of the two needed objectives is done, so a restart of the mission by the second spot
    // would show as a count other than 1.
    r.endless->SetObjective();
    r.enterSpot(1, "Bike");
    EXPECT_TRUE(r.endless->missionText->activeSelf());
    EXPECT_EQ(r.endless->current(), 0);
    EXPECT_EQ(r.endless->objectives, 1);
    EXPECT_FALSE(r.spotIconsShown());
    EXPECT_EQ(r.endlessEvents(), std::vector<std::string>{"Endless_Mission_Started"});
    const double shown = r.secondsUntil([&] { return !r.endless->missionText->activeSelf(); }, 3.0);
    // enterSpot has already run a few frames with the notice up, so the time measured from here
    // comes out slightly short of a second; the tolerance covers that.
    EXPECT_NEAR(shown, 1.0, 0.1);
}

TEST(EndlessMissions, OnlyThePlayerOnFootOrRidingStartsAMissionFromASpot) {
    EndlessRig r(1);
    r.enterSpot(0, "ItsCar");
    // The spot noticed the body, as the log shows, but its tag is neither the player's nor the
    // bike's, so no mission starts.
    EXPECT_FALSE(r.endless->started());
    EXPECT_TRUE(r.log.contains("triggered: ItsCar"));
    r.enterSpot(0, "Bike");
    EXPECT_TRUE(r.endless->started());
    EXPECT_TRUE(r.spots[0]->getComponent<patrol::RandomMission>()->once);
}

TEST(EndlessMissions, TheSpotsWaitForTheTutorialUnlessItHasBeenSeen) {
    EndlessRig fresh(0);
    EXPECT_FALSE(fresh.spots[0]->activeSelf());
    // The end of the tutorial brings the spots out by itself, with no mission started.
    fresh.endless->TutorialEnded();
    EXPECT_TRUE(fresh.spots[0]->activeSelf());
    EXPECT_TRUE(fresh.spots[1]->activeSelf());
}

TEST(EndlessMissions, TheSpotsAreOutAtOnceWhenTheTutorialHasBeenSeen) {
    EndlessRig seen(1);
    EXPECT_TRUE(seen.spots[0]->activeSelf());
    EXPECT_EQ(EndlessMode::instance(), seen.endless);
}

TEST(EndlessMissions, TheVehiclesAndChecklistGoTwoSecondsAfterTheEndAndTheListWraps) {
    EndlessRig r;
    for (int k = 0; k < 3; ++k) {
        r.endless->SetMission();
        ASSERT_EQ(r.endless->current(), k);
        r.endless->SirenBLown();
        // The objective count is read from the controller's own list, so each mission gets exactly
        // as many as it needs: 2, 1 and 3.
        for (int o = 0; o < r.endless->enemies[static_cast<size_t>(k)].carobjectives; ++o)
            r.endless->SetObjective();
        ASSERT_TRUE(r.endless->missionDone());
        // The two checks fall at 1.9 and 2.1 seconds after completion, either side of the
        // two-second removal.
        r.runScaled(1.9);
        EXPECT_TRUE(r.cars[static_cast<size_t>(k)]->activeSelf());
        r.runScaled(0.2);
        EXPECT_FALSE(r.cars[static_cast<size_t>(k)]->activeSelf());
        EXPECT_FALSE(r.endless->missionDetails->activeSelf());
    }
    EXPECT_EQ(r.endless->current(), 0);
    r.endless->SetMission();
    // After the wrap the start of mission 0 does carry its number, unlike the first start of all.
    EXPECT_TRUE(r.sent("Endless_Mission_Started0"));
}

// Played as a player plays it, through the places and the chased car: when the list comes
// round, mission 0's places count again and its car is out to be caught again.
TEST(EndlessMissions, PastTheWrapMissionZeroIsPlayedAgainThroughItsPlacesAndItsCar) {
    // Two missions of one objective each: the second round begins after the wrap, and a single
    // place completes a mission.
    EndlessRig r(1, {1, 1});
    r.world.beginBatch();
    auto& lm = r.make("LevelManager").addComponent<patrol::LevelManager>();
    r.world.endBatch();
    engine::GameObject* character = nullptr;
    r.addPlayerRig(lm, character);
    // The character waits far from both cars, so that neither is caught before the test brings it
    // close.
    character->transform().setPosition({0, 0, -200});
    auto& body = r.make("Body");
    body.setTag("Player");
    r.addBody(body, false, true);
    std::vector<engine::GameObject*> places;
    std::vector<patrol::EndlessChase*> chases;
    for (size_t k = 0; k < 2; ++k) {
        // The places lie at z = 100 and z = 160, well apart, and each car is parked 30 to the side
        // of its place.
        const float z = 100.0f + 60.0f * static_cast<float>(k);
        auto& place = r.make("Objective", r.cars[k].get());
        place.transform().setPosition({0, 0, z});
        auto& volume = place.addComponent<engine::SphereCollider>();
        volume.setTrigger(true);
        volume.setRadius(2.0f);
        place.addComponent<patrol::EndlessObjective>();
        place.addComponent<engine::MinimapItem>();
        places.push_back(&place);
        auto& getaway = r.make("Getaway", r.cars[k].get());
        getaway.transform().setPosition({30, 0, z});
        auto& chase = getaway.addComponent<patrol::EndlessChase>();
        chase.Dis = 5.0f;
        chases.push_back(&chase);
    }
    const int coins = r.savedCoins();
    for (int round = 0; round < 2; ++round) {
        for (size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE("round " + std::to_string(round) + ", mission " + std::to_string(k));
            r.endless->SetMission();
            ASSERT_EQ(r.endless->current(), static_cast<int>(k));
            EXPECT_TRUE(places[k]->activeSelf());
            EXPECT_TRUE(places[k]->getComponent<engine::MinimapItem>()->isShown());
            EXPECT_FALSE(chases[k]->isCaught());
            // The previous round left this car at {40, 0, 10}, so in round 1 the check shows that
            // starting the mission put it back.
            EXPECT_EQ(chases[k]->transform().position(), (engine::Vector3{30, 0, 100.0f + 60.0f * k}))
                << "back where it was parked";
            // The car driven off somewhere is caught there.
            chases[k]->transform().setPosition({40, 0, 10});
            // The character stands 2 units from the car, inside the catching distance of 5.
            character->transform().setPosition({40, 0, 12});
            r.world.runFrames(2);
            EXPECT_TRUE(chases[k]->isCaught());
            EXPECT_TRUE(r.ticked(EndlessMode::kChaseLine));
            // The character leaves again, or it could still be in reach of a car when the next
            // mission starts.
            character->transform().setPosition({0, 0, -200});
            // The siren comes before the place, so that the place's one objective is the tick that
            // completes the mission and sends the event counted below.
            r.endless->SirenBLown();
            body.transform().setPosition(places[k]->transform().position());
            r.world.runFrames(2);
            // The body must leave the place; otherwise the next round would have no new entry to
            // count.
            body.transform().setPosition({0, 0, -300});
            r.world.runFrames(2);
            EXPECT_TRUE(r.endless->missionDone());
            EXPECT_FALSE(places[k]->activeSelf());
            // The wait lets the two-second removal take place before the next mission starts.
            r.runScaled(2.1);
        }
    }
    const auto events = r.endlessEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Endless_Mission_Completed0"), 2);
    // Two rounds of two missions make four rewards.
    EXPECT_EQ(r.savedCoins(), coins + 4 * EndlessMode::kReward);
}

TEST(EndlessMissions, AOneMissionListStartedAgainWithinTwoSecondsKeepsItsVehicles) {
    EndlessRig r(0, {1});
    r.endless->SetMission();
    r.endless->SirenBLown();
    r.endless->SetObjective();
    r.runScaled(0.5);
    r.endless->SetMission();  // the same mission again, at once
    // 0.5 + 2.0 = 2.5 seconds have passed since the first completion, so its removal has fallen
    // due and must have spared the mission started meanwhile.
    r.runScaled(2.0);
    EXPECT_TRUE(r.cars[0]->activeSelf());
    EXPECT_TRUE(r.endless->missionDetails->activeSelf());
}

TEST(EndlessMissions, TheRewardIsAddedToTheCoinsInTheSaveFileNotToACopyInMemory) {
    EndlessRig r;
    // Something else saved coins after the holder loaded the record.
    auto data = *patrol::SaveLoadManager::LoadData();
    data.coins = 1234;
    // From here the file holds 1234 coins while the holder still has the record it loaded earlier.
    // A reward added to that older record would lose these coins.
    patrol::SaveLoadManager::SaveDate(data);
    r.endless->SetMission();
    r.endless->SirenBLown();
    r.endless->SetObjective();
    r.endless->SetObjective();
    EXPECT_EQ(r.savedCoins(), 1234 + EndlessMode::kReward);
    // The holder must show the new total as well, or a later save from it would undo the reward.
    EXPECT_EQ(patrol::DataHandler::Instance()->Data->coins, 1234 + EndlessMode::kReward);
}

TEST(EndlessMissions, APlaceCountsOnceAndOnlyWhileAMissionRuns) {
    // Two objectives are needed, so the single one counted here does not complete the mission.
    EndlessRig r(1, {2});
    auto& point = r.make("Objective", r.cars[0].get());
    point.transform().setPosition({0, 0, 80});
    auto& volume = point.addComponent<engine::SphereCollider>();
    volume.setTrigger(true);
    volume.setRadius(2.0f);
    point.addComponent<patrol::EndlessObjective>();
    // A sensor the player carries is not the player.
    auto& sensor = r.make("Sensor");
    sensor.setTag("Player");
    r.addBody(sensor, false, true);
    sensor.getComponent<engine::BoxCollider>()->setTrigger(true);
    auto& body = r.make("Body");
    body.setTag("Player");
    r.addBody(body, false, true);
    // Teleports the object and runs two frames, so that the trigger has registered the entry or
    // exit before the next check.
    auto step = [&](engine::GameObject& o, engine::Vector3 at) {
        o.transform().setPosition(at);
        r.world.runFrames(2);
    };
    r.cars[0]->setActive(true);  // as if briefed, but no mission runs yet
    step(body, {0, 0, 80});
    EXPECT_TRUE(point.activeSelf());
    // The body goes out again, so that its next arrival is a new entry now that a mission runs.
    step(body, {0, 0, -80});

    r.endless->SetMission();
    step(sensor, {0, 0, 80});
    EXPECT_EQ(r.endless->objectives, 0);
    step(body, {0, 0, 80});
    EXPECT_EQ(r.endless->objectives, 1);
    EXPECT_FALSE(point.activeSelf());
    // The place hid itself when it counted; it is switched on again so that it is there while the
    // body leaves.
    point.setActive(true);
    step(body, {0, 0, -80});
    EXPECT_EQ(r.endless->objectives, 1) << "leaving counts nothing";
}

TEST(EndlessMissions, TheChasedCarIsCaughtOnceWithinItsDistanceOfThePlayer) {
    EndlessRig r(1);
    r.world.beginBatch();
    auto& lm = r.make("LevelManager").addComponent<patrol::LevelManager>();
    r.world.endBatch();
    engine::GameObject* character = nullptr;
    r.addPlayerRig(lm, character);
    character->transform().setPosition({0, 0, -100});
    auto& getaway = r.make("Getaway", r.cars[0].get());
    getaway.transform().setPosition({0, 0, 0});
    auto& chase = getaway.addComponent<patrol::EndlessChase>();
    chase.Dis = 10.0f;
    r.endless->SetMission();
    // The car stands at the origin, so 10.5 is just outside its distance of 10 and 9.5 below is
    // just inside.
    character->transform().setPosition({0, 0, 10.5f});
    r.world.runFrames(2);
    EXPECT_FALSE(chase.isCaught());
    character->transform().setPosition({0, 0, 9.5f});
    r.world.runFrames(2);
    EXPECT_TRUE(chase.isCaught());
    EXPECT_TRUE(r.ticked(EndlessMode::kChaseLine));
}

}  // namespace
