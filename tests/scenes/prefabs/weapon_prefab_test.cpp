// The gameplay scene as it is built: the player carries the seven guns of the gun table, each
// of the kind the table names, bound to the HUD's crosshair, counters and buttons.
#include <gtest/gtest.h>

#include "combat/generic_shooter.hpp"
#include "combat/weaponselector.hpp"
#include "content/gun_table.hpp"
#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/weaponkit/camera_rotation.hpp"
#include "platform/packages/weaponkit/grenade_thrower.hpp"
#include "platform/packages/weaponkit/kit_gun.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"
#include "platform/render/camera.hpp"
#include "platform/storage/data_directory.hpp"
#include "scenes/game_scenes.hpp"
#include "session/game_manager.hpp"
#include "support/scratch_dir.hpp"

// Builds the shipped gameplay scene and compares the player's guns with a fresh load of the gun
// table file. The mode, level and gun are set on the game manager first, then scene 0 and scene 2
// are loaded in that order, and two frames run before anything is read. The inventory found in the
// world is then the reference point: its guns are matched to the table by index, and the kit guns,
// the grenade thrower and the barrel's crosshair must all refer back to it.
TEST(WeaponPrefab, ThePlayerCarriesTheGunTableBoundToTheHud) {
    engine::Log::setConsole(false);
    // Declared before the world, so it is destroyed after it: the data directory outlasts
    // everything in the world that may use it.
    testing_support::ScratchDir dir;
    engine::World world;
    world.service<engine::DataDirectory>().setPath(dir.path());
    auto& app = world.service<engine::Application>();
    app.setContentDirectory(PC_SOURCE_DIR "/content");
    ASSERT_EQ(app.loadSettings(), "");
    ASSERT_EQ(patrol::registerGameScenes(world, PC_SOURCE_DIR "/content"), "");
    auto& gm = patrol::GameManager::Instance();
    gm.currentMode = 1;
    gm.CurrentLevel = 2;
    gm.CurrentGun = 1;
    world.loadSceneNow(0);
    world.loadSceneNow(2);
    world.runFrames(2);
    engine::Log::setConsole(true);

    const patrol::GunTableLoad table = patrol::loadGunTable(PC_SOURCE_DIR "/content/guns.json");
    // Stops here if the table did not load, since the table is dereferenced from here on.
    ASSERT_TRUE(table.table) << table.error;
    auto* inventory = world.findObjectOfType<patrol::weaponselector>(true);
    ASSERT_NE(inventory, nullptr);
    // The loop below indexes both lists with the same i, so unequal sizes must end the test first.
    ASSERT_EQ(inventory->Weapons.size(), table.table->guns.size());
    for (size_t i = 0; i < inventory->Weapons.size(); ++i) {
        engine::GameObject& gun = inventory->Weapons[i]->gameObject();
        const std::string& kind = table.table->guns[i].kind;
        if (kind == "shooter") {
            auto* sh = gun.getComponent<patrol::genericShooter>();
            ASSERT_NE(sh, nullptr) << i;
            EXPECT_EQ(sh->clipSize, table.table->guns[i].magazine) << i;
            EXPECT_FLOAT_EQ(sh->damage, table.table->guns[i].damage) << i;
        } else {
            // A kind other than "shooter" must be a kit gun whose own kind, turned back into its
            // name, spells the table's word.
            auto* k = gun.getComponent<engine::weaponkit::KitGun>();
            ASSERT_NE(k, nullptr) << i;
            EXPECT_STREQ(engine::weaponkit::gunKindName(k->kind), kind.c_str()) << i;
            EXPECT_EQ(k->inventory.get(), inventory) << i;
        }
    }
    EXPECT_TRUE(inventory->AIM);
    EXPECT_TRUE(inventory->ammotext);
    EXPECT_TRUE(inventory->grenadetext);
    EXPECT_TRUE(inventory->AimBtn);
    EXPECT_GT(inventory->grenade, 0);
    auto* thrower = world.findObjectOfType<engine::weaponkit::GrenadeThrower>(true);
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(thrower->inventory.get(), inventory);
    // The barrel looks out of the main camera, which also carries the vertical look.
    auto* barrel = world.findObjectOfType<engine::weaponkit::RayFirer>(true);
    ASSERT_NE(barrel, nullptr);
    ASSERT_NE(barrel->transform().parent(), nullptr);
    engine::GameObject& camera = barrel->transform().parent()->gameObject();
    EXPECT_TRUE(camera.compareTag("MainCamera"));
    EXPECT_NE(camera.getComponent<engine::weaponkit::CameraRotation>(), nullptr);
    EXPECT_EQ(barrel->crosshair.get(), inventory->AIM.get());
    // Inactive buttons count as well, so a control that is hidden at the start is still found.
    for (const char* button : {"Fire", "Aim", "Reload", "Grenade", "Melee", "Switch", "Inventory"}) {
        EXPECT_NE(world.find(std::string("HUD/Controls/FPSControls/Weapons/") + button, true), nullptr)
            << button;
    }
}
