// The order in which the world calls components, for the set-ups that matter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.hpp"

using namespace engine;

namespace {

// Checks which hooks a world calls on its components, and when, and then how references,
// transforms and searches behave as objects change. Probes append "id.hook" to the list that this
// pointer selects, and each lifecycle case compares the whole list with a written-out sequence.
// The pointer has to be set before probes are created and cleared before the list goes away. The
// later tests mostly build a small world, run some frames and read the state directly.
std::vector<std::string>* g_calls = nullptr;

// Does nothing while no list is set, so probes may outlive the part of a test that is being
// recorded.
void record(const std::string& who, const char* what) {
    if (g_calls) g_calls->push_back(who + "." + what);
}

// Logs each hook under its id. The id is read at the time of the call, so changing it affects only
// later entries.
class Probe : public Behaviour {
public:
    explicit Probe(std::string name = "?") : id(std::move(name)) {}
    std::string id;
    // Runs inside the update hook, after "update" is logged, so a case can change the world in the
    // middle of a tick. May be empty.
    std::function<void(Probe&)> onUpdateDo;
    void onCreate() override { record(id, "create"); }
    void onEnable() override { record(id, "enable"); }
    void onStart() override { record(id, "start"); }
    void onUpdate() override {
        record(id, "update");
        if (onUpdateDo) onUpdateDo(*this);
    }
    void onLateUpdate() override { record(id, "late"); }
    void onDisable() override { record(id, "disable"); }
    void onDestroy() override { record(id, "destroy"); }
};

// Logs only two hooks, so its case sees the order of fixed steps and updates and nothing of
// creation or teardown.
class FixedProbe : public Behaviour {
public:
    void onFixedUpdate() override { record("F", "fixed"); }
    void onUpdate() override { record("F", "update"); }
};

// Overrides no hook, which makes it a plain component to search for, refer to and destroy.
class Silent : public Component {};

// One set-up: run acts on a new world, and expected is the complete log, including what the
// world's destruction adds after run returns.
struct LifecycleCase {
    const char* name;
    std::function<void(World&)> run;
    std::vector<std::string> expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallsArriveInTheFrameLoopsOrder) {
    std::vector<std::string> calls;
    g_calls = &calls;
    {
        // The inner block destroys the world while the list is still set, so the teardown calls
        // are part of the result.
        World world;
        GetParam().run(world);
    }
    g_calls = nullptr;
    EXPECT_EQ(calls, GetParam().expected);
}

Probe& probe(GameObject& o, const char* id) {
    return o.addComponent<Probe>(id);
}

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

const LifecycleCase kCases[] = {
    {"ActiveObjectWakesAtOnceAndStartsBeforeItsFirstTick",
     [](World& w) {
         auto& o = w.createObject("a");
         probe(o, "A");
         w.runFrames(2);
         // Separates the script from the teardown: everything logged after this mark comes from
         // the world's destructor.
         g_calls->push_back("--");
     },
     {"A.create", "A.enable", "A.start", "A.update", "A.late", "A.update", "A.late", "--", "A.disable",
      "A.destroy"}},
    {"ComponentsUnderAnInactiveParentWaitUntilItBecomesActive",
     [](World& w) {
         auto& parent = w.createObject("p");
         // The parent is switched off before the child exists, so the child's probe is added under
         // an inactive parent and nothing is called on it yet.
         parent.setActive(false);
         auto& child = w.createObject("c", &parent);
         probe(child, "C");
         w.runFrames(1);
         // Expected as the very first entry, which proves that the frame before it called nothing
         // on C.
         g_calls->push_back("activate");
         parent.setActive(true);
         w.runFrames(1);
         g_calls->push_back("--");
     },
     {"activate", "C.create", "C.enable", "C.start", "C.update", "C.late", "--", "C.disable", "C.destroy"}},
    {"ReactivationCallsEnableAgainButNotCreateOrStart",
     [](World& w) {
         auto& o = w.createObject("a");
         probe(o, "A");
         w.runFrames(1);
         // Enable and disable follow the active state each time, while create and start are spent
         // on the first frame and do not come back.
         o.setActive(false);
         w.runFrames(1);
         o.setActive(true);
         w.runFrames(1);
         g_calls->push_back("--");
     },
     {"A.create", "A.enable", "A.start", "A.update", "A.late", "A.disable", "A.enable", "A.update", "A.late",
      "--", "A.disable", "A.destroy"}},
    {"ADisabledBehaviourIsCreatedButNotStartedUntilEnabled",
     [](World& w) {
         auto& o = w.createObject("a");
         // Outside a batch the probe would wake as soon as it was added and log "A.enable" before
         // it could be disabled. The batch holds the wake-up back until endBatch, when only create
         // is due.
         w.beginBatch();
         auto& p = probe(o, "A");
         p.setEnabled(false);
         w.endBatch();
         w.runFrames(1);
         g_calls->push_back("enable");
         p.setEnabled(true);
         w.runFrames(1);
         g_calls->push_back("--");
     },
     {"A.create", "enable", "A.enable", "A.start", "A.update", "A.late", "--", "A.disable", "A.destroy"}},
    {"AComponentAddedDuringAFrameTicksFromTheNextFrame",
     [](World& w) {
         auto& o = w.createObject("a");
         auto& a = probe(o, "A");
         a.onUpdateDo = [](Probe& self) {
             // Only the first frame adds B; without the test the second update would add another.
             // B is created, enabled, started and given its late update within frame 1, but its
             // first update comes in frame 2.
             if (self.world().clock().frameCount == 1) probe(self.gameObject(), "B");
         };
         w.runFrames(2);
         g_calls->push_back("--");
     },
     {"A.create", "A.enable", "A.start", "A.update", "B.create", "B.enable", "B.start", "A.late", "B.late",
      "A.update", "B.update", "A.late", "B.late", "--", "A.disable", "B.disable", "A.destroy", "B.destroy"}},
    {"AnObjectDestroyedDuringAFrameFinishesTheFrameThenGoes",
     [](World& w) {
         auto& o = w.createObject("a");
         auto& a = probe(o, "A");
         // Asks for destruction from inside the object's own update. The late update of that frame
         // still arrives, then disable and destroy; the second frame finds nothing to call, so the
         // mark comes last.
         a.onUpdateDo = [](Probe& self) { self.world().destroy(self.gameObject()); };
         w.runFrames(2);
         g_calls->push_back("--");
     },
     {"A.create", "A.enable", "A.start", "A.update", "A.late", "A.disable", "A.destroy", "--"}},
    {"DestroyingAParentTakesItsChildrenChildrenFirst",
     [](World& w) {
         auto& parent = w.createObject("p");
         probe(parent, "P");
         auto& child = w.createObject("c", &parent);
         probe(child, "C");
         // Requested before the first frame, yet both objects still start and tick through it. At
         // its end both disables come before both destroys, the child ahead of the parent each
         // time.
         w.destroy(parent);
         w.runFrames(1);
         g_calls->push_back("--");
     },
     {"P.create", "P.enable", "C.create", "C.enable", "P.start", "C.start", "P.update", "C.update", "P.late",
      "C.late", "C.disable", "P.disable", "C.destroy", "P.destroy", "--"}},
    {"PrefabFieldsAreSetBeforeCreateWhenBuiltInABatch",
     [](World& w) {
         w.beginBatch();
         auto& o = w.createObject("a");
         // Added without an id, so it holds "?" until the next line. The create entry reads
         // "Named" only because the batch delays the hook until the field is set.
         auto& p = o.addComponent<Probe>();
         p.id = "Named";
         w.endBatch();
         g_calls->push_back("--");
     },
     {"Named.create", "Named.enable", "--", "Named.disable", "Named.destroy"}},
    {"FixedStepsRunBeforeTheFrameTickAtTheirOwnRate",
     [](World& w) {
         auto& o = w.createObject("f");
         o.addComponent<FixedProbe>();
         // Two steps use 0.04 s and the remaining 0.01 s is too short for a third. Both run before
         // the single update.
         w.tick(0.05f);  // 0.05 s: two fixed steps of 0.02 s
     },
     {"F.fixed", "F.fixed", "F.update"}},
};

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Setups, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Ticks, AComponentWithoutAnUpdateHookIsNeverOnTheTickList) {
    std::vector<std::string> calls;
    g_calls = &calls;
    World world;
    auto& o = world.createObject("s");
    o.addComponent<Silent>();
    // Index 1 is the added component, since the object already has a built-in one at index 0. A
    // tick index of -1 means that the component is not on the list.
    EXPECT_EQ(detail::EngineAccess::state(*o.components()[1]).tickIndex[1], -1);
    auto& p = probe(o, "P");
    EXPECT_GE(detail::EngineAccess::state(p).tickIndex[1], 0);
    // Cleared while the list is still alive; the global would otherwise point at a destroyed
    // local. The world's teardown then logs nothing.
    g_calls = nullptr;
}

TEST(Ticks, DisablingAComponentTakesItOffTheListWithoutSkippingOthers) {
    std::vector<std::string> calls;
    g_calls = &calls;
    World world;
    auto& o = world.createObject("s");
    auto& a = probe(o, "A");
    auto& b = probe(o, "B");
    probe(o, "C");
    // A switches B off while the update list is being walked, with C still waiting behind B.
    a.onUpdateDo = [&b](Probe&) { b.setEnabled(false); };
    world.runFrames(1);
    // Drops the first frame with its creation, start and disable entries, so the comparison covers
    // a frame that begins with B already off the list.
    calls.clear();
    world.runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.update", "C.update", "A.late", "C.late"}));
    g_calls = nullptr;
}

TEST(Refs, ARefReadsNullOnceItsObjectIsDestroyedAndNotBefore) {
    World world;
    auto& o = world.createObject("a");
    auto& c = o.addComponent<Silent>();
    Ref<GameObject> objectRef(&o);
    Ref<Silent> componentRef(&c);
    // Destruction is only requested here and is carried out at the end of the next frame, which is
    // why the reference still holds below.
    world.destroy(o);
    EXPECT_TRUE(objectRef);  // still there until the end of the frame
    world.runFrames(1);
    // The component's reference is cleared along with the object's, although only the object was
    // destroyed by name.
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.get(), nullptr);
}

TEST(Refs, DelayedDestructionWaitsForScaledTime) {
    World world;
    auto& o = world.createObject("a");
    Ref<GameObject> ref(&o);
    // Due after 0.5 s of scaled time. The first 0.4 s is not enough, the paused second adds
    // nothing, and the last 0.2 s brings the total to 0.6 s.
    world.destroy(o, 0.5f);
    world.runFor(0.4f);
    EXPECT_TRUE(ref);
    Time::setTimeScale(0.0f);
    world.runFor(1.0f);
    EXPECT_TRUE(ref) << "a paused game does not count down a delayed destruction";
    Time::setTimeScale(1.0f);
    world.runFor(0.2f);
    EXPECT_FALSE(ref);
}

TEST(Refs, DestroyingOneComponentLeavesTheObject) {
    World world;
    auto& o = world.createObject("a");
    auto& c = o.addComponent<Silent>();
    Ref<Silent> ref(&c);
    world.destroy(c);
    world.runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.getComponent<Silent>(), nullptr);
    // The component that is left is the one every object is created with.
    EXPECT_EQ(o.components().size(), 1u);
}

TEST(Transforms, ReparentingKeepsTheWorldPlacement) {
    World world;
    auto& parent = world.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = world.createObject("c");
    child.transform().setPosition({10, 0, 5});
    // By default the world pose is kept and the local values are worked out anew; passing false as
    // a second argument keeps the local values instead.
    child.transform().setParent(&parent.transform());
    const Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // +Z of the parent points along world +X after a 90 degree yaw; the child sits 5 to world +Z,
    // which is the parent's -X, at half the distance in local units because of the scale.
    EXPECT_NEAR(child.transform().localPosition().x, -2.5f, 1e-4);
    // The child had a world scale of 1, so under a parent scaled by 2 its local scale must become
    // 0.5.
    EXPECT_NEAR(child.transform().localScale().x, 0.5f, 1e-4);
    // Detaching keeps the world placement as well.
    child.transform().setParent(nullptr);
    EXPECT_NEAR(child.transform().position().z, 5, 1e-4);
}

TEST(Transforms, EulerAnglesFollowTheEngineConvention) {
    World world;
    auto& o = world.createObject("a");
    o.transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(o.transform().forward().x, 1.0f, 1e-5);  // positive yaw turns +Z towards +X
    o.transform().setEulerAngles({30, 0, 0});
    EXPECT_LT(o.transform().forward().y, 0.0f);  // positive pitch looks down
    o.transform().setEulerAngles({-30, 400, 10});
    const Vector3 e = o.transform().eulerAngles();
    // Angles are read back between 0 and 360: -30 returns as 330, 400 as 40, and 10 unchanged.
    EXPECT_NEAR(e.x, 330, 1e-3);
    EXPECT_NEAR(e.y, 40, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST(Transforms, LookAtAndPointConversionsAgree) {
    World world;
    auto& o = world.createObject("a");
    o.transform().setPosition({1, 2, 3});
    o.transform().lookAt(Vector3{1, 2, 13});
    EXPECT_NEAR(o.transform().forward().z, 1.0f, 1e-5);
    // From (1, 2, 3) this target lies straight along world +X, so 4 units forward in local space
    // ends at x = 1 + 4 = 5, and world right converts back to local +Z.
    o.transform().lookAt(Vector3{11, 2, 3});
    const Vector3 local{0, 0, 4};
    const Vector3 world_ = o.transform().transformPoint(local);
    EXPECT_NEAR(world_.x, 5, 1e-4);
    const Vector3 back = o.transform().inverseTransformPoint(world_);
    EXPECT_NEAR(back.z, 4, 1e-4);
    EXPECT_NEAR(o.transform().inverseTransformDirection(Vector3::right()).z, 1.0f, 1e-5);
}

// The world pose of `t` worked out from nothing: fresh objects given the same local values.
void expectPoseAsIfNew(World& world, const Transform& t) {
    // Collected from the object up to its root and then walked backwards, because each copy needs
    // its parent to exist first.
    std::vector<const Transform*> chain;
    for (const Transform* u = &t; u != nullptr; u = u->parent()) chain.push_back(u);
    GameObject* parent = nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject& o = world.createObject("fresh", parent);
        o.transform().setLocalPosition((*it)->localPosition());
        o.transform().setLocalRotation((*it)->localRotation());
        o.transform().setLocalScale((*it)->localScale());
        parent = &o;
    }
    // The last object made is the copy of t itself. The chain holds at least t, so the pointer is
    // not null.
    const Transform& fresh = parent->transform();
    // The copies have never been read or moved since they were set up, so a difference here means
    // that t answered with a pose from before the change.
    EXPECT_LT(Vector3::distance(t.position(), fresh.position()), 1e-4f);
    EXPECT_LT(Vector3::distance(t.forward(), fresh.forward()), 1e-5f);
    EXPECT_LT(Vector3::distance(t.up(), fresh.up()), 1e-5f);
    EXPECT_LT(Vector3::distance(t.lossyScale(), fresh.lossyScale()), 1e-5f);
    EXPECT_LT(Vector3::distance(t.transformPoint({1, 2, 3}), fresh.transformPoint({1, 2, 3})), 1e-4f);
}

TEST(Transforms, AGrandchildFollowsEveryChangeAboveIt) {
    World world;
    auto& a = world.createObject("a");
    auto& b = world.createObject("b", &a);
    auto& c = world.createObject("c", &b);
    auto& d = world.createObject("d");
    b.transform().setLocalPosition({0, 1, 2});
    c.transform().setLocalPosition({3, 0, 0});
    d.transform().setPosition({-20, 5, 7});
    d.transform().setEulerAngles({0, -30, 0});
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    // The changes build on each other: each starts from the state the previous one left, so their
    // order matters. The middle object must go under d before moving d can affect the grandchild.
    const Change changes[] = {
        {"the root moves",
         [&] {
             a.transform().setLocalPosition({5, 0, 0});
         }},
        {"the root turns on itself",
         [&] {
             a.transform().rotate({0, 90, 0});
         }},
        {"the root grows",
         [&] {
             a.transform().setLocalScale({2, 2, 2});
         }},
        {"the root is placed in the world",
         [&] {
             a.transform().setPositionAndRotation({1, 1, 1}, Quaternion::euler({10, 20, 30}));
         }},
        {"the middle turns in the world",
         [&] {
             b.transform().setEulerAngles({0, 45, 0});
         }},
        {"the middle turns about a point",
         [&] {
             b.transform().rotateAround({0, 0, 0}, Vector3::up(), 60);
         }},
        {"the middle goes under another root", [&] { b.transform().setParent(&d.transform()); }},
        {"the middle's local values",
         [&] {
             b.transform().setLocalEulerAngles({0, 0, 90});
         }},
        {"the new root moves",
         [&] {
             d.transform().translate({0, 0, 4});
         }},
        {"the middle comes back, keeping its local values",
         [&] { b.transform().setParent(&a.transform(), false); }},
        {"the grandchild itself moves",
         [&] {
             c.transform().setPosition({9, 9, 9});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        (void)c.transform().position();  // read before the change
        // The read above makes the grandchild work out its pose first, so a change that failed to
        // reach it would show as an old value.
        change.make();
        expectPoseAsIfNew(world, c.transform());
    }
    // A child made after its parent's pose was kept follows the parent too.
    world.destroy(b);
    // Destruction waits for the end of a frame. It takes c along with b, so the rest works on a
    // and a new child only.
    world.runFrames(1);
    auto& e = world.createObject("e", &a);
    e.transform().setLocalPosition({0, 0, 1});
    (void)e.transform().position();
    // Moves the parent after the child's pose was read, the same trap as in the loop above.
    a.transform().setLocalPosition({-3, 0, 0});
    expectPoseAsIfNew(world, e.transform());
}

TEST(Transforms, AnObjectCannotBecomeItsOwnAncestor) {
    World world;
    auto& a = world.createObject("a");
    auto& b = world.createObject("b", &a);
    // The request would close a loop, a under b under a, so it is ignored and both parent links
    // stay as they were.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(Finds, FindsSearchActiveObjectsByTypeNameAndPath) {
    World world;
    auto& canvas = world.createObject("Canvas");
    auto& pause = world.createObject("Pause", &canvas);
    auto& resume = world.createObject("Resume", &pause);
    resume.addComponent<Silent>();
    resume.setTag("Button");
    EXPECT_EQ(world.find("Canvas/Pause/Resume"), &resume);
    // A bare name matches at any depth, while a name with slashes follows the path down from the
    // root.
    EXPECT_EQ(world.find("Resume"), &resume);
    EXPECT_EQ(world.findWithTag("Button"), &resume);
    EXPECT_NE(world.findObjectOfType<Silent>(), nullptr);
    // Switching off the middle object hides everything below it from the searches, although the
    // flag of the lowest object was not touched.
    pause.setActive(false);
    EXPECT_EQ(world.find("Canvas/Pause/Resume"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Silent>(), nullptr);
    // Passing true includes inactive objects.
    EXPECT_NE(world.findObjectOfType<Silent>(true), nullptr);
    // The upward search begins with the object itself, so it returns its own transform and not the
    // parent's.
    EXPECT_EQ(resume.getComponentInParent<Transform>(), &resume.transform());
    EXPECT_EQ(canvas.getComponentInChildren<Silent>(), nullptr);
    EXPECT_NE(canvas.getComponentInChildren<Silent>(true), nullptr);
}

}  // namespace
