/*
 * Builds the player that the combat tests drive, in one of two outfits picked by the options. The
 * constructor first settles what lives outside the scene: the shared GameManager and, for the
 * armed outfit, the random seed, the data directory and the save file. Then a single batch creates
 * the ground, the character with its capsule, and the parts from one of the two dress methods.
 * Those methods also fill the struct's pointers, and pointers that belong only to the other outfit
 * stay null. Tests then step the world and read the parts through these pointers.
 */
#include "support/game/on_foot_player.hpp"

#include <filesystem>

#include "platform/animation/animation.hpp"
#include "platform/core/random.hpp"
#include "platform/packages/weaponkit/grenade_thrower.hpp"
#include "platform/storage/data_directory.hpp"
#include "session/data_handler.hpp"
#include "session/save_load_manager.hpp"

namespace game_fixture {

engine::GameObject& box(engine::World& w, const std::string& name, engine::Vector3 pos,
                        engine::Vector3 size) {
    auto& o = w.createObject(name);
    o.transform().setPosition(pos);
    o.addComponent<engine::BoxCollider>().setSize(size);
    return o;
}

// The data directory must be set before this call, because the save path is worked out here. A
// failed ASSERT_TRUE marks the test as failed but returns only from this function, so the caller
// carries on. The macro needs a function that returns void, so it could not stand in the
// constructor itself.
void saveGuns(const std::vector<bool>& unlocked) {
    patrol::GameData d = patrol::GameData::defaultRecord();
    // Starts from an empty list, so the record holds exactly one gun per flag and none from the
    // default record.
    d.Guns = patrol::RecordList<patrol::PlayerGun>{};
    for (bool u : unlocked) d.Guns->push_back(patrol::PlayerGun{u, 100});
    std::filesystem::create_directories(patrol::SaveLoadManager::workOutDataPath());
    ASSERT_TRUE(patrol::SaveLoadManager::SaveDate(d));
}

OnFootOptions walking(engine::Vector3 at, bool withGround) {
    OnFootOptions o;
    o.at = at;
    o.withGround = withGround;
    return o;
}

OnFootOptions armed() {
    OnFootOptions o;
    o.armed = true;
    return o;
}

OnFootPlayer::OnFootPlayer(const OnFootOptions& o) {
    auto& gm = patrol::GameManager::Instance();
    if (o.armed) {
        // A fixed seed makes the random draws, and so the shots, repeat from run to run.
        engine::Random::seed(11);
        // The GameManager is reached through a shared instance, so values set by an earlier test
        // in the same process would otherwise carry over.
        gm.GameStatus.reset();
        gm.isFire = false;
        gm.CurrentGun = o.currentGun;
        // This must come before saveGuns, or the file would not land in this player's scratch
        // directory.
        world.service<engine::DataDirectory>().setPath(dir.path());
        saveGuns(o.unlocked);
    } else {
        gm.GameStatus.reset();
    }
    input = &world.service<engine::ScriptedInput>();
    world.beginBatch();
    if (o.armed) world.createObject("DataHandler").addComponent<patrol::DataHandler>();
    // The box is 1 m high and centred at -0.5, so its top lies at y = 0, just under the default
    // start height of 0.05.
    if (o.withGround) box(world, "Ground", {0, -0.5f, 0}, {200, 1, 200});
    character = &world.createObject("Player");
    if (o.armed) character->setTag("Player");
    // Both outfits leave layer 8 out of their ray masks, so the player's rays pass through its own
    // capsule. Change the layer and the masks together.
    character->setLayer(8);
    character->transform().setPosition(o.at);
    cc = &character->addComponent<engine::CharacterController>();
    if (o.armed) {
        // Only the centre is set here; radius and height keep the component's defaults, unlike in
        // the walking outfit.
        cc->setCenter({0, 1, 0});
        dressArmed(o);
    } else {
        cc->setRadius(0.4f);
        cc->setHeight(2.0f);
        cc->setCenter({0, 1, 0});
        dressWalking();
    }
    world.endBatch();
}

void OnFootPlayer::dressWalking() {
    loop = &character->addComponent<engine::AudioSource>();
    // Neither source may sound by itself, so whatever a test hears was started by the code under
    // test.
    loop->playOnAwake = false;
    shots = &world.createObject("Voice", character).addComponent<engine::AudioSource>();
    shots->playOnAwake = false;
    auto& weapons = world.createObject("WeaponRoot", character);
    weaponAnimator = &weapons.addComponent<engine::Animator>();
    auto& headObject = world.createObject("Head", character);
    headObject.addComponent<engine::Animator>();
    camera = &world.createObject("Camera", character);
    camera->setTag("MainCamera");
    camera->transform().setLocalPosition({0, 1.75f, 0});
    camera->addComponent<engine::Camera>();
    pc = &character->addComponent<patrol::playercontroller>();
    rotate = &character->addComponent<patrol::playerrotate>();
    inventory = &character->addComponent<patrol::weaponselector>();
    pc->mycamera = &camera->transform();
    pc->recoilCamera = camera;
    pc->weaponroot = &weapons;
    pc->head = &headObject;
    pc->myAudioSource = loop;
    pc->myAudioSource2 = shots;
    // Every layer except 8, the character's own.
    pc->mask = ~engine::layerBit(8);
}

// Barrel, grenade hand and guns are children of the camera, so they turn with the view. The
// crosshair and the aim button stand at the top level.
void OnFootPlayer::dressArmed(const OnFootOptions& o) {
    if (o.withController) pc = &character->addComponent<patrol::playercontroller>();
    inventory = &character->addComponent<patrol::weaponselector>();
    camera = &world.createObject("Camera", character);
    camera->setTag("MainCamera");
    camera->transform().setLocalPosition({0, 1.6f, 0});
    camera->addComponent<engine::Camera>();
    // Without a controller pc stays null, and the camera is then wired to nothing.
    if (pc != nullptr) {
        pc->mycamera = &camera->transform();
        pc->recoilCamera = camera;
    }
    auto& barrelObject = world.createObject("Barrel", camera);
    barrel = &barrelObject.addComponent<engine::weaponkit::RayFirer>();
    barrel->mask = ~engine::layerBit(8);
    auto& crosshair = world.createObject("Crosshair");
    inventory->AIM = &crosshair;
    auto& aimButton = world.createObject("AimBtn");
    inventory->AimBtn = &aimButton;
    thrower = &world.createObject("GrenadeThrower", camera);
    thrower->addComponent<engine::Animation>().clip = engine::makeAnimationClip("throw", 0.8f);
    thrower->addComponent<engine::weaponkit::GrenadeThrower>().inventory = inventory;
    thrower->setActive(false);
    for (int i = 0; i < o.guns; ++i) {
        auto& gun = world.createObject("Gun" + std::to_string(i + 1), camera);
        gun.addComponent<engine::Animation>();
        auto& sh = gun.addComponent<patrol::genericShooter>();
        sh.currentammo = o.magazine;
        sh.ammo = o.reserve;
        // A clip played at speed s lasts its length divided by s. With fireLength 0.2 and a speed
        // of 2, the clip is made 0.4 s long and plays in 0.2 s.
        sh.fireAnim = engine::makeAnimationClip("fire" + std::to_string(i), o.fireLength * sh.fireAnimSpeed);
        sh.reloadAnim = engine::makeAnimationClip("reload" + std::to_string(i), o.reloadLength);
        sh.readyAnim = engine::makeAnimationClip("ready" + std::to_string(i), 0.3f);
        sh.hideAnim = engine::makeAnimationClip("hide" + std::to_string(i), 0.3f);
        auto& source = gun.addComponent<engine::AudioSource>();
        source.playOnAwake = false;
        sh.myAudioSource = &source;
        sh.emptySound = engine::makeClip("empty", 0.3f);
        // All guns share the one barrel, so a test can watch every shot in a single place.
        sh.rayfirer = &barrelObject;
        sh.player = character;
        sh.grenadethrower = thrower;
        // Weapons, guns and sources grow together, so one slot index means the same gun in all
        // three. Slots count from 0 and object names from 1: slot 0 is "Gun1".
        inventory->Weapons.emplace_back(&gun.transform());
        guns.push_back(&sh);
        sources.push_back(&source);
    }
}

// Looks at each gun's own active flag, not at its parents'. With slots 0 and 3 active, found
// becomes 0 and the scan ends with -2 at slot 3.
int OnFootPlayer::drawnSlot() const {
    int found = -1;
    for (size_t i = 0; i < guns.size(); ++i) {
        if (guns[i]->gameObject().activeSelf()) {
            if (found >= 0) return -2;  // two guns out at once
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace game_fixture
