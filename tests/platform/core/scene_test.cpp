// Scene loads by index and name, in the foreground and background, and surviving objects.
#include <gtest/gtest.h>

#include "platform/core/singleton.hpp"
#include "platform/core/world.hpp"
#include "support/log_capture.hpp"

using namespace engine;

namespace {

class Marker : public Behaviour {
public:
    int destroyed = 0;
    // Points at a counter local to a test, or is null when nobody counts. It is static, so a test
    // that sets it must clear it before the counter goes out of scope.
    static int* destroyCount;
    void onDestroy() override {
        if (destroyCount) ++*destroyCount;
    }
};
int* Marker::destroyCount = nullptr;

// Scene 0 has one object that outlives loads and one that does not, both with a Marker, so a test
// can tell the two apart by name and by destroy count.
void registerScenes(World& w) {
    w.registerScene(0, "First", [](Scene& s) {
        auto& keeper = s.createObject("Keeper");
        keeper.addComponent<Marker>();
        s.world().dontDestroyOnLoad(keeper);
        s.createObject("Local").addComponent<Marker>();
    });
    w.registerScene(1, "Menu & selections", [](Scene& s) { s.createObject("MenuRoot"); });
    w.registerScene(2, "Gameplay", [](Scene& s) { s.createObject("Level").addComponent<Marker>(); });
}

TEST(Scenes, ALoadReplacesTheSceneAtTheEndOfTheFrameAndSurvivorsStay) {
    int destroyed = 0;
    Marker::destroyCount = &destroyed;
    World world;
    registerScenes(world);
    // loadSceneNow takes effect within the call, so its scene can be checked without running a
    // frame; loadScene below only asks for the change.
    world.loadSceneNow(0);
    EXPECT_EQ(world.activeScene().buildIndex(), 0);
    world.loadScene("Menu & selections");
    EXPECT_NE(world.find("Local"), nullptr);  // not before the frame ends
    world.runFrames(1);
    EXPECT_EQ(world.activeScene().name(), "Menu & selections");
    EXPECT_EQ(world.find("Local"), nullptr);
    EXPECT_NE(world.find("Keeper"), nullptr);
    EXPECT_NE(world.find("MenuRoot"), nullptr);
    // Local's Marker is the one counted; Keeper's lives on with its object.
    EXPECT_EQ(destroyed, 1);
    // Cleared while the world still exists, so Keeper's Marker is not counted when the world is
    // torn down.
    Marker::destroyCount = nullptr;
}

TEST(Scenes, ABackgroundLoadReportsRisingProgressAndCompletesOnALaterFrame) {
    World world;
    registerScenes(world);
    world.loadSceneNow(0);
    auto load = world.loadSceneAsync(2);
    // Starts below zero so that a first progress of 0 passes the comparison.
    float last = -1.0f;
    int frames = 0;
    // The limit of 100 frames turns a load that never finishes into a failed test instead of a
    // hang. Until the load is done, the old scene must stay the active one.
    while (!load->isDone() && frames < 100) {
        EXPECT_EQ(world.activeScene().buildIndex(), 0);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
        world.runFrames(1);
        ++frames;
    }
    EXPECT_GT(frames, 1);
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world.activeScene().buildIndex(), 2);
    EXPECT_NE(world.find("Level"), nullptr);
}

TEST(Scenes, TimeSinceLevelLoadStartsAgainWithEachLoad) {
    World world;
    registerScenes(world);
    world.loadSceneNow(0);
    world.runFor(2.0f);
    // The tolerance of 0.02 s is a little more than one frame of a sixtieth of a second, about
    // 0.0167 s.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 2.0f, 0.02f);
    world.loadScene(2);
    world.runFrames(1);
    EXPECT_LT(Time::timeSinceLevelLoad(), 0.02f);
}

TEST(Scenes, AnUnregisteredSceneIsRefusedWithAnError) {
    testing_support::LogCapture log;
    World world;
    registerScenes(world);
    world.loadScene(7);
    world.loadScene("Nowhere");
    world.runFrames(1);
    // One error for the unknown index and one for the unknown name.
    EXPECT_EQ(log.errors().size(), 2u);
}

TEST(Scenes, ASingletonFindsItsObjectAgainAfterAReload) {
    World world;
    registerScenes(world);
    world.loadSceneNow(2);
    SceneSingleton<Marker> instance;
    Marker* first = nullptr;
    for (Marker* m : world.findObjectsOfType<Marker>()) {
        if (m->gameObject().name() == "Level") first = m;
    }
    // The instance is set by hand only for the first load. After the reload nobody sets it, so
    // get() has to find the new object itself.
    instance.set(first);
    EXPECT_EQ(instance.get(), first);
    world.loadScene(2);
    world.runFrames(1);
    // The reload destroyed the object behind `first`, so that pointer must not be used again; the
    // new one is recognised by its object's name.
    Marker* second = instance.get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().name(), "Level");
}

// A process-wide object as the game writes one: claim on creation, release on destruction.
class Keeper final : public Behaviour {
public:
    static int kept;  // how often one became the kept instance
    static Keeper* Instance() { return PersistentSingleton<Keeper>::get(count); }
    // Every Keeper claims as it is created, but the callback counts only those that are kept; a
    // copy arriving later leaves `kept` unchanged.
    void onCreate() override { PersistentSingleton<Keeper>::claim(*this, count); }
    void onDestroy() override { PersistentSingleton<Keeper>::release(*this); }

private:
    static void count(Keeper&) { ++kept; }
};
int Keeper::kept = 0;

TEST(Scenes, APersistentSingletonKeepsTheFirstAndACopyFromALaterSceneGoes) {
    // Statics outlast a test, so the count is reset before the first Keeper is made.
    Keeper::kept = 0;
    World world;
    world.registerScene(0, "First", [](Scene& s) { s.createObject("Sound").addComponent<Keeper>(); });
    world.registerScene(1, "Menu & selections",
                        [](Scene& s) { s.createObject("Sound").addComponent<Keeper>(); });
    world.loadSceneNow(0);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    for (int load = 0; load < 2; ++load) {
        world.loadScene(1);
        // The scene changes at the end of the first frame, which brings in the copy; the second
        // frame leaves time for the copy to be gone before the objects are counted.
        world.runFrames(2);
        EXPECT_EQ(Keeper::Instance(), first) << "after load " << load;
        EXPECT_EQ(world.findObjectsOfType<Keeper>().size(), 1u) << "the copy destroyed itself";
    }
    EXPECT_EQ(Keeper::kept, 1);
    {
        // Each world has a kept instance of its own. While this one exists Instance() answers for
        // it, and when the block ends the first world answers again.
        World other;  // its own kept instance, none yet
        EXPECT_EQ(Keeper::Instance(), nullptr);
    }
    EXPECT_EQ(Keeper::Instance(), first);
    // Once the kept one is gone, the next one met is kept in its place.
    world.destroy(first->gameObject());
    // destroy() takes effect when a frame runs, and only then does onDestroy release the claim.
    world.runFrames(1);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    world.loadScene(1);
    // One frame is enough here: no kept instance exists, so the loaded one is claimed and no copy
    // has to go.
    world.runFrames(1);
    Keeper* next = Keeper::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Keeper::kept, 2);
    world.loadScene(0);
    world.runFrames(2);
    EXPECT_EQ(Keeper::Instance(), next) << "the one met after the first is kept and survives";
}

TEST(Scenes, AChildMovedUnderASurvivorSurvivesWithIt) {
    World world;
    registerScenes(world);
    world.loadSceneNow(0);
    auto& local = *world.find("Local");
    // Local was not marked to survive itself; it is spared because its root now is. The path
    // "Keeper/Local" below also proves that the parent link came through the load.
    local.transform().setParent(&world.find("Keeper")->transform());
    world.loadScene(1);
    world.runFrames(1);
    EXPECT_NE(world.find("Keeper/Local"), nullptr);
}

// Says, as it goes, which objects the world could still find.
class Farewell : public Behaviour {
public:
    // onDestroy writes through this without a null check, so it must be set before any object with
    // a Farewell is destroyed and stay valid until the last one is.
    static std::vector<std::string>* said;
    void onDestroy() override {
        std::string line = gameObject().name() + ":";
        for (const char* other : {"A", "A1", "B", "B1"}) {
            if (world().find(other) != nullptr) line += std::string(" ") + other;
        }
        said->push_back(line);
    }
};
std::vector<std::string>* Farewell::said = nullptr;

// The objects are made in the order A, A1, B, B1, A2. A2 is the last and its root is A, so A's
// whole tree goes before B's although B was made after A.
TEST(Scenes, AnUnloadTakesTheLastObjectsRootFirstChildrenFirstAndTheRestStayFindable) {
    std::vector<std::string> said;
    Farewell::said = &said;
    {
        World world;
        world.registerScene(0, "Street", [](Scene& s) {
            auto& a = s.createObject("A");
            s.createObject("A1", &a).addComponent<Farewell>();
            a.addComponent<Farewell>();
            auto& b = s.createObject("B");
            b.addComponent<Farewell>();
            s.createObject("B1", &b).addComponent<Farewell>();
            // Made after B, so the scene's last object belongs to A.
            s.createObject("A2", &a).addComponent<Farewell>();
        });
        world.registerScene(1, "Empty", [](Scene&) {});
        world.loadSceneNow(0);
        // The street is unloaded within this call, so the lookups below need no frame in between.
        world.loadSceneNow(1);
        EXPECT_EQ(world.find("A"), nullptr);
        EXPECT_EQ(world.find("B1"), nullptr);
        EXPECT_TRUE(world.activeScene().objects().empty());
    }
    // The lines for A2, A1 and A all still list A and A1: a tree stays findable until every object
    // in it has had its onDestroy, the one being destroyed included. Only then do A and A1 vanish
    // from the lines for B1 and B. Within a tree the last child goes first and the root last.
    const std::vector<std::string> expected = {"A2: A A1 B B1", "A1: A A1 B B1", "A: A A1 B B1", "B1: B B1",
                                               "B: B B1"};
    EXPECT_EQ(said, expected);
    // Reset only after the block has destroyed the world, so no Farewell can run without a list to
    // write to.
    Farewell::said = nullptr;
}

}  // namespace
