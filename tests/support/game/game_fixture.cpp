/*
 * Provides the pieces that the scene rigs and tests share: scene builders, an ad manager that
 * records calls, and loops that drive the world frame by frame. The builders create objects in the
 * fixture's own world and return references to them, so those references must not outlive the
 * fixture. The session values go into the shared GameManager, where the code under test reads
 * them.
 */
#include "support/game/game_fixture.hpp"

namespace game_fixture {

void FakeAdManager::ShowInterstitialAd() {
    calls.push_back("interstitial");
}
void FakeAdManager::ShowBanner() {
    calls.push_back("banner");
}
void FakeAdManager::HideBanner() {
    calls.push_back("hideBanner");
}
void FakeAdManager::ShowLargeBanner(int, int, int, int) {
    calls.push_back("bigBanner");
}
void FakeAdManager::HideBigBanner() {
    calls.push_back("hideBigBanner");
}
// Rewarded ads are refused without an entry in calls, so count cannot show that one was asked for.
bool FakeAdManager::ShowRewardedAd(engine::Component*) {
    return false;
}
bool FakeAdManager::ShowRewardedInterstitialAd(engine::Component*) {
    return false;
}
bool FakeAdManager::IsRewardedVideoReady() const {
    return false;
}
// Names must match in full: counting "banner" leaves out "bigBanner" and "hideBanner".
int FakeAdManager::count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
}

// Both triples become rotations and the angle between them is checked, so 359.99 against 0 is a
// difference of about 0.01 and passes the 0.05 limit. Comparing the numbers one by one would fail.
void expectSameAngles(const engine::Vector3& actual, const engine::Vector3& expected) {
    const engine::Quaternion a = engine::Quaternion::euler(actual);
    const engine::Quaternion e = engine::Quaternion::euler(expected);
    EXPECT_NEAR(engine::Quaternion::angle(a, e), 0.0f, 0.05f)
        << "angles " << actual.x << ", " << actual.y << ", " << actual.z;
}

void expectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The path is set before a test can create anything that reads or writes the data folder.
GameWorld::GameWorld() {
    world.service<engine::DataDirectory>().setPath(dir.path());
}

void GameWorld::seedSession(int mode, int level, int vehicle) {
    patrol::GameManager& gm = patrol::GameManager::Instance();
    gm.SessionStatus = 1;
    gm.currentMode = mode;
    gm.CurrentLevel = level;
    gm.CurrentBike = vehicle;
}

void GameWorld::enableAnalytics() {
    auto& client = world.service<engine::AnalyticsClient>();
    // Without a delay, the answer can arrive within the two frames run below.
    client.setCheckDelay(0.0f);
    client.checkAndFixDependenciesAsync([](const std::string& status) {
        // Any other status leaves analytics switched off, and the events a test waits for would
        // not be sent.
        if (status == engine::AnalyticsClient::kAvailable) patrol::CustomAnalytics::setReady();
    });
    world.runFrames(2);
}

FakeAdManager& GameWorld::installAdManager() {
    auto& manager = world.createObject("AdmobMediationManager");
    FakeAdManager& ads = manager.addComponent<FakeAdManager>();
    world.dontDestroyOnLoad(manager);
    return ads;
}

engine::GameObject& GameWorld::make(const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject& o = world.createObject(name, parent);
    o.setActive(active);
    return o;
}

patrol::LevelManager& GameWorld::levelController(patrol::ChangePlayerMode** switcher) {
    engine::GameObject& root = make("LevelManager");
    if (switcher != nullptr) *switcher = &root.addComponent<patrol::ChangePlayerMode>();
    return root.addComponent<patrol::LevelManager>();
}

// Only the rig takes the active flag. The character's own flag stays on, so it is shown or hidden
// together with the rig.
engine::GameObject& GameWorld::addPlayerRig(patrol::LevelManager& lm, engine::GameObject*& character,
                                            bool active, patrol::ChangePlayerMode* switcher) {
    engine::GameObject& rig = make("PlayerRig", nullptr, active);
    character = &make("PlayerMain", &rig);
    lm.PlayerMain = character;
    if (switcher != nullptr) switcher->player = &rig;
    return rig;
}

engine::GameObject& GameWorld::countedButton(const std::string& name, int& presses,
                                             engine::GameObject* parent, bool active, double* pressedAt) {
    engine::GameObject& o = make(name, parent, active);
    // The listener keeps a reference to presses and the raw pressedAt pointer, so both must live
    // as long as the button can be pressed.
    o.addComponent<engine::Button>().onClick.addListener([this, &presses, pressedAt] {
        ++presses;
        if (pressedAt != nullptr) *pressedAt = world.clock().time;
    });
    return o;
}

engine::Rigidbody& GameWorld::addBody(engine::GameObject& object, bool kinematic, bool withBox) {
    if (withBox) object.addComponent<engine::BoxCollider>().setSize({1, 1, 1});
    auto& body = object.addComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.setKinematic(kinematic);
    return body;
}

std::vector<std::string> GameWorld::events() {
    return world.service<engine::AnalyticsClient>().sentEvents();
}

bool GameWorld::sent(const std::string& event) {
    for (const auto& e : events()) {
        if (e == event) return true;
    }
    return false;
}

void GameWorld::runScaled(double seconds) {
    // The small slack absorbs rounding: if the frames add up to 0.9999999 for a 1 second run, no
    // extra frame follows. The loop watches scaled time, so call this only while that clock is
    // moving.
    const double end = now() + seconds - 1e-6;
    while (now() < end) world.runFrames(1);
}

// The limit is counted in unscaled time, so the wait also ends while the game is paused; the
// result is then 0, as scaled time stood still. A condition that already holds returns 0 without
// running a frame.
double GameWorld::runUntil(const std::function<bool()>& done, double limit) {
    const double start = now();
    const double end = world.clock().unscaledTime + limit;
    while (!done() && world.clock().unscaledTime < end) world.runFrames(1);
    return now() - start;
}

// Here the limit itself is in scaled time, so the clock must be moving. Reaching the limit is not
// reported as a failure; a caller that needs the condition has to check it afterwards.
double GameWorld::secondsUntil(const std::function<bool()>& done, double limit) {
    const double start = now();
    while (!done() && now() - start < limit) world.runFrames(1);
    return now() - start;
}

}  // namespace game_fixture
