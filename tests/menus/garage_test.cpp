// The garage scene's screens: browsing, buying with coins, selecting, the paint panel, the gun
// screen's skipped levels and the hand-off to the level.
#include <gtest/gtest.h>

#include "menu_rig.hpp"
#include "menus/bike_selection_handler.hpp"
#include "menus/character_selection_handler.hpp"
#include "menus/custmization_script.hpp"
#include "menus/gun_selection_handler.hpp"
#include "platform/packages/cinematic/virtual_camera.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/ui/image.hpp"

using namespace patrol;
using menu_test::active;
using menu_test::MenuRig;

namespace {

// Builds the menu screens in code on top of MenuRig, drives them through the handlers' own methods
// and checks which objects are active, what was saved and what the preferences remember. The rigs
// connect the objects a handler needs. The garage, character and gun screens then open through
// HandelSelection, the paint panel through SetPanel. Tests put the mode, the coins and the
// remembered choice in place before opening, because a screen picks its first item at that moment.
// Vehicle numbers count from 1 and the lists from 0, so vehicle 2 is at index 1.
struct GarageRig : MenuRig {
    AllSelectionHandler& h = panels();
    BikeSelectionHandler* garage = nullptr;
    engine::Text* price = nullptr;
    engine::Text* balance = nullptr;
    std::vector<engine::GameObject*> bikes, boats, jeeps, helis, specs;
    engine::GameObject* camTarget = nullptr;

    // The mode is stored in the session before the garage handler is added and well before open(),
    // so the screen opens in the mode the test asked for.
    explicit GarageRig(int mode) {
        session().currentMode = mode;
        garage = &h.vehicalSelection->addComponent<BikeSelectionHandler>();
        // One price for each of the five vehicle numbers: number 1 is free, number 2 costs 3000
        // and number 5 costs 15000. The same prices serve whichever row the mode shows.
        garage->vehiclePrices = {0, 3000, 6000, 10000, 15000};
        auto& bikeGroup = object("Bikes");
        auto& boatGroup = object("Boats");
        auto& dogGroup = object("Dogs");
        auto& jeepGroup = object("Jeeps");
        auto& heliGroup = object("Helis");
        // Every row gets as many vehicles as there are prices. Each row hangs under its own group
        // object, so a whole row can be hidden without touching the flags of its vehicles.
        for (int n = 1; n <= 5; ++n) {
            jeeps.push_back(&object("Jeep" + std::to_string(n), true, &jeepGroup));
            helis.push_back(&object("Heli" + std::to_string(n), true, &heliGroup));
            garage->jeeps.emplace_back(jeeps.back());
            garage->helis.emplace_back(helis.back());
            bikes.push_back(&object("Bike" + std::to_string(n), true, &bikeGroup));
            boats.push_back(&object("Boat" + std::to_string(n), true, &boatGroup));
            garage->bikes.emplace_back(bikes.back());
            garage->boat.emplace_back(boats.back());
            garage->dogs.emplace_back(&object("Dog" + std::to_string(n), true, &dogGroup));
            specs.push_back(&object("Spec" + std::to_string(n)));
            garage->specs.emplace_back(specs.back());
        }
        garage->boatCam = &object("BoatCam").addComponent<engine::VirtualCamera>();
        // Starts inactive, so finding it active later proves that opening in boat mode switched it
        // on.
        garage->boatSelection = &object("Quay", false);
        auto& buy = object("Buy");
        // The price label is a child of the buy button, so it disappears together with the button.
        price = &object("Label", true, &buy).addComponent<engine::Text>();
        garage->buyButton = &buy;
        garage->btnSelect = &object("Select");
        balance = &text("Balance");
        garage->totalEarning = balance;
        garage->itemPurechesed = &object("Bought", false);
        garage->lessCoins = &object("TooPoor", false);
    }
    // Goes from the main menu to the garage. Remembered vehicles have to be set before this call
    // to decide which one is shown first.
    void open() { h.HandelSelection(h.mainMenu, h.vehicalSelection); }
    // Changes the saved coins only. A balance label already on show keeps its old text until the
    // screen refreshes it.
    void coins(int n) {
        editSave([n](GameData& d) { d.coins = n; });
    }
};

TEST(BikeSelectionHandler, OpensOnVehicleOneWithNoRememberedChoiceAndWrapsBothWays) {
    GarageRig r(1);
    // The number is static and outlives a rig, so a value left by another visit is simulated here.
    // Without a remembered choice, opening must put it back to 1.
    BikeSelectionHandler::vehcileNumber = 4;  // from an earlier visit in this run
    r.open();
    EXPECT_EQ(BikeSelectionHandler::vehcileNumber, 1);
    EXPECT_TRUE(r.bikes[0]->activeSelf());
    EXPECT_FALSE(r.bikes[1]->activeSelf());
    EXPECT_TRUE(r.specs[0]->activeSelf());
    EXPECT_TRUE(active(r.garage->btnSelect));
    r.garage->LeftFun();
    EXPECT_EQ(BikeSelectionHandler::vehcileNumber, 5);
    EXPECT_TRUE(r.bikes[4]->activeSelf());
    EXPECT_FALSE(r.bikes[0]->activeSelf());
    EXPECT_TRUE(r.specs[4]->activeSelf());
    EXPECT_FALSE(r.specs[0]->activeSelf());
    // Vehicle 5 reads its price from index 4. It is still locked, so the buy button is shown in
    // place of select.
    EXPECT_EQ(r.price->text, "15000");
    EXPECT_TRUE(active(r.garage->buyButton));
    EXPECT_FALSE(active(r.garage->btnSelect));
    r.garage->RightFun();
    EXPECT_EQ(BikeSelectionHandler::vehcileNumber, 1);
}

TEST(BikeSelectionHandler, BuyingWithExactlyThePriceLeavesNoCoinsAndOneLessShowsTheDialogue) {
    GarageRig r(1);
    // One coin less than the 3000 that vehicle 2 costs, so the purchase must fail without taking
    // anything.
    r.coins(2999);
    r.open();
    r.garage->RightFun();
    EXPECT_EQ(r.balance->text, "2999");
    r.garage->BuyButton();
    EXPECT_TRUE(active(r.garage->lessCoins));
    EXPECT_FALSE(active(r.garage->itemPurechesed));
    EXPECT_EQ(r.saved().coins, 2999);
    // The saved list is optional and its records are reached through pointers, hence the two
    // dereferences. Index 1 is vehicle 2.
    EXPECT_FALSE((*r.saved().Bikes)[1]->isUnlock);
    r.garage->hideItemPurchesed();
    EXPECT_FALSE(active(r.garage->lessCoins));

    // The coins change while the screen is open and its label still reads 2999. The purchase
    // succeeds, so the price is checked against the saved coins and not against the label.
    r.coins(3000);
    r.garage->BuyButton();
    EXPECT_TRUE(active(r.garage->itemPurechesed));
    EXPECT_EQ(r.saved().coins, 0);
    EXPECT_TRUE((*r.saved().Bikes)[1]->isUnlock);
    EXPECT_EQ(r.balance->text, "0");
    EXPECT_TRUE(active(r.garage->btnSelect));
    EXPECT_FALSE(active(r.garage->buyButton));
    // Still bought after leaving and coming back.
    r.h.HandelSelection(r.h.vehicalSelection, r.h.mainMenu);
    r.open();
    // Buying alone does not make vehicle 2 the remembered one: the garage reopens on vehicle 1,
    // and one step to the right brings vehicle 2 back.
    r.garage->RightFun();
    EXPECT_TRUE(active(r.garage->btnSelect));
}

TEST(BikeSelectionHandler, ABoatBoughtInBoatModeIsSavedInItsOwnList) {
    GarageRig r(2);
    r.coins(3000);
    r.open();
    r.garage->RightFun();
    r.garage->BuyButton();
    // In mode 2 the boats are kept in the saved list called Cars. The list's name does not match
    // the row on screen, so go by the mode.
    EXPECT_TRUE((*r.saved().Cars)[1]->isUnlock);
    EXPECT_FALSE((*r.saved().Bikes)[1]->isUnlock);
}

// The boats stay visible together and the camera moves between them, whereas in bike mode the
// chosen bike is shown and the one left behind is hidden.
TEST(BikeSelectionHandler, BoatModeShowsEveryBoatAndTheCameraFollowsTheChosenOne) {
    GarageRig r(2);
    // Mode 2 remembers its vehicle under lastCar. The 3 stored here makes the camera start on the
    // boat at index 2.
    r.prefs().setInt("lastCar", 3);
    r.open();
    for (auto* b : r.boats) EXPECT_TRUE(b->activeInHierarchy());
    // Checked through the hierarchy, because a bike's own flag says nothing about its group being
    // switched off.
    EXPECT_FALSE(r.bikes[0]->activeInHierarchy()) << "the bike group is hidden";
    EXPECT_TRUE(active(r.garage->boatSelection));
    EXPECT_EQ(r.garage->boatCam->follow.get(), &r.boats[2]->transform());
    r.garage->RightFun();
    EXPECT_EQ(r.garage->boatCam->lookAt.get(), &r.boats[3]->transform());
}

TEST(BikeSelectionHandler, SelectRemembersTheVehicleAndGoesToTheCharacterScreen) {
    GarageRig r(3);
    // Mode 3 keeps its vehicles in the list called Boats. Vehicle 3 is unlocked there beforehand,
    // so that it can be selected without buying it.
    r.editSave([](GameData& d) { (*d.Boats)[2]->isUnlock = true; });
    r.prefs().setInt("lastBoat", 3);
    r.open();
    r.garage->SelectVehicle();
    // CurrentBike receives the vehicle number in this mode as well, not just in the mode that
    // shows bikes.
    EXPECT_EQ(r.session().CurrentBike, 3);
    EXPECT_EQ(r.prefs().getInt("lastBoat"), 3);
    EXPECT_TRUE(active(r.h.charactorSelection));
    EXPECT_FALSE(active(r.h.vehicalSelection));
}

// Each mode's vehicle is shown from the mode's own row, bought into that mode's saved list and
// remembered under its own key.
TEST(BikeSelectionHandler, EachModeBuysIntoItsOwnListAndRemembersItsOwnKey) {
    struct Case {
        int mode;
        // A pointer to a member of GameData, so that a row of the table can name its saved list
        // and the loop can reach it in any loaded save.
        std::optional<RecordList<PlayerBike>> GameData::*list;
        const char* key;
        int shown;  // the row on show: 0 the bikes, 1 the boats, 2 the jeeps, 3 the helicopters, -1
                    // the dogs (not kept by the rig)
    };
    // Mode 4 has no row because it does not stop at the garage; the test after this one covers it.
    const Case cases[] = {{1, &GameData::Bikes, "lastBike", 0},
                          {2, &GameData::Cars, "lastCar", 1},
                          {3, &GameData::Boats, "lastBoat", -1},
                          {5, &GameData::Trucks, "lastTruck", 2},
                          {6, &GameData::Hele, "lastHele", 3}};
    const std::vector<std::optional<RecordList<PlayerBike>> GameData::*> lists = {
        &GameData::Bikes, &GameData::Cars, &GameData::Boats, &GameData::Trucks, &GameData::Hele};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // A new rig for each mode, so that a purchase made in one mode cannot unlock anything in
        // the next.
        GarageRig r(c.mode);
        r.coins(3000);
        // Vehicle 2 costs 3000, exactly the coins given above, so the purchase below must leave 0.
        r.prefs().setInt(c.key, 2);
        r.open();
        EXPECT_EQ(BikeSelectionHandler::vehcileNumber, 2) << "the mode's own remembered vehicle";
        EXPECT_TRUE(active(r.garage->buyButton));
        if (c.shown >= 0) {
            const std::vector<engine::GameObject*>* rows[] = {&r.bikes, &r.boats, &r.jeeps, &r.helis};
            // Vehicle 2 is looked up in each of the four rows and must be visible in the mode's
            // own row alone. For mode 5, shown is 2, so just the jeep passes as active.
            for (int row = 0; row < 4; ++row)
                EXPECT_EQ((*rows[row])[1]->activeInHierarchy(), row == c.shown) << "row " << row;
        }
        r.garage->BuyButton();
        const GameData saved = r.saved();
        EXPECT_EQ(saved.coins, 0);
        // The second record must be unlocked in the mode's list and still locked in the other
        // four, which catches a purchase written to a wrong list as well as one written twice.
        for (auto list : lists) EXPECT_EQ((*(saved.*list))[1]->isUnlock, list == c.list);
        EXPECT_TRUE(active(r.garage->btnSelect));
        // Put back to 1 so that the 2 read afterwards can come only from SelectVehicle and not
        // from the value stored before opening.
        r.prefs().setInt(c.key, 1);
        r.garage->SelectVehicle();
        EXPECT_EQ(r.prefs().getInt(c.key), 2);
    }
}

TEST(BikeSelectionHandler, FreeModePassesThroughTheGarage) {
    GarageRig r(4);
    auto* select = &r.garage->btnSelect->addComponent<engine::Button>();
    BikeSelectionHandler* g = r.garage;
    // Connects the select button to the handler as a scene would. The test itself clicks nothing:
    // opening in mode 4 has to end on the character screen on its own.
    select->onClick.addListener([g] { g->SelectVehicle(); });
    r.open();
    EXPECT_FALSE(active(r.h.vehicalSelection));
    EXPECT_TRUE(active(r.h.charactorSelection));
}

// --- Paint -------------------------------------------------------------------------------------
struct PaintRig : MenuRig {
    CustmizationScript* paint = nullptr;
    engine::GameObject* panel = nullptr;
    std::vector<engine::GameObject*> locks;
    std::vector<engine::GameObject*> frames;  // "Selected": the texture on the model
    std::vector<engine::Text*> states;        // "State": "Owned", "In use" or nothing
    engine::Text* balance = nullptr;
    // Points at vehicle 2 inside paint->items, so it stays valid only while those vectors are
    // neither replaced nor grown.
    ItemData* data = nullptr;

    PaintRig() {
        panel = &object("Panel", false);
        paint = &panel->addComponent<CustmizationScript>();
        paint->itemType = ItemType::Bike;
        // Counted from 1. Together with the item type it gives the preference key "Bike2", and it
        // matches index 1 of the items.
        paint->currentItemNo = 2;
        paint->CustmizePanel = panel;
        paint->btnOffONCustmization = {&object("Controls")};
        paint->selectBtn = &object("Select");
        paint->buyBtn = &object("Buy");
        balance = &text("Coins");
        paint->coins = balance;
        Items items{ItemType::Bike, {}};
        for (int v = 1; v <= 2; ++v) {
            ItemData d;
            d.itemMaterial = std::make_shared<engine::Material>("Bike" + std::to_string(v));
            for (int k = 1; k <= 4; ++k) {
                d.itemTextures.push_back(
                    std::make_shared<engine::Texture>("paint" + std::to_string(k), 4, 4));
                d.itemTextureSprite.push_back(engine::makeSprite("paint" + std::to_string(k)));
            }
            items.items.push_back(d);
        }
        paint->items = {items};
        // Taken after the assignment above, which copies the local items. An address inside the
        // local would dangle once the constructor returns.
        data = &paint->items[0].items[1];
        // The order in which the children are created matters: Lock is child 0, Picture child 1,
        // Selected child 2 and State child 3. A test below reads the picture as child(1), so
        // reordering these lines would break it.
        for (int k = 1; k <= 4; ++k) {
            auto& b = object("Texture" + std::to_string(k), true, panel);
            auto& image = b.addComponent<engine::Image>();
            locks.push_back(&object("Lock", true, &b));
            object("Picture", true, &b).addComponent<engine::Image>();
            frames.push_back(&object("Selected", false, &b));
            states.push_back(&object("State", true, &b).addComponent<engine::Text>());
            paint->texturesBtnImages.emplace_back(&image);
        }
    }
};

TEST(CustmizationScript, ABoughtPaintLosesItsLockAtOnceAndTheFirstNeverHasOne) {
    PaintRig r;
    // A texture costs 2000 when no price is set, so buying one leaves 500 of these 2500 coins.
    r.editSave([](GameData& d) { d.coins = 2500; });
    r.paint->SetPanel();
    EXPECT_TRUE(active(r.paint->CustmizePanel));
    EXPECT_FALSE(active(r.paint->btnOffONCustmization[0]));
    EXPECT_EQ(r.balance->text, "2500");
    EXPECT_FALSE(r.locks[0]->activeSelf());
    EXPECT_TRUE(r.locks[2]->activeSelf());
    EXPECT_EQ(r.paint->texturesBtnImages[2]
                  ->transform()
                  .child(1)
                  .gameObject()
                  .getComponent<engine::Image>()
                  ->sprite,
              r.data->itemTextureSprite[2]);
    // Textures are numbered from 1, so number 3 is the entry at index 2. This call previews it and
    // offers it for sale, but stores no choice.
    r.paint->SetTexture(3);
    EXPECT_EQ(r.data->itemMaterial->mainTexture(), r.data->itemTextures[2]) << "previewed on the model";
    EXPECT_TRUE(active(r.paint->buyBtn));
    EXPECT_FALSE(active(r.paint->selectBtn));
    r.paint->BuyTexture();
    EXPECT_EQ(r.saved().coins, 500);
    EXPECT_EQ(r.balance->text, "500");
    // Ownership is kept per vehicle and texture under its own key with the value 1, separate from
    // the key "Bike2", which holds the number of the chosen texture.
    EXPECT_EQ(r.prefs().getInt("Bike2_textureno3"), 1);
    EXPECT_FALSE(r.locks[2]->activeSelf());
    EXPECT_TRUE(active(r.paint->selectBtn));
    r.paint->SelectBynClicked();
    EXPECT_EQ(r.prefs().getInt("Bike2"), 3);
    EXPECT_FALSE(active(r.paint->CustmizePanel));
    EXPECT_TRUE(active(r.paint->btnOffONCustmization[0]));
}

TEST(CustmizationScript, TooFewCoinsBuyNothingAndSelectingUnpreviewedKeepsTheChoice) {
    PaintRig r;
    // One coin short of the 2000 a texture costs.
    r.editSave([](GameData& d) { d.coins = 1999; });
    r.prefs().setInt("Bike2", 2);
    r.paint->SetPanel();
    // No texture was previewed since the panel opened, so confirming must write the remembered 2
    // again and not a default.
    r.paint->SelectBynClicked();
    EXPECT_EQ(r.prefs().getInt("Bike2"), 2);
    // Selecting closes the panel, so it is opened again before the next preview.
    r.paint->SetPanel();
    r.paint->SetTexture(4);
    r.paint->BuyTexture();
    EXPECT_EQ(r.saved().coins, 1999);
    // A refused purchase must not leave an ownership key behind at all, not even one holding 0.
    EXPECT_FALSE(r.prefs().hasKey("Bike2_textureno4"));
    EXPECT_TRUE(r.locks[3]->activeSelf());
}

TEST(CustmizationScript, TooFewCoinsSayNotEnoughAndABuyKeepsTheHeaderInStep) {
    PaintRig r;
    engine::Text& header = r.text("HeaderCoins");
    // Set by hand to a text that differs from the saved 1999. The purchase is still refused, so
    // the header is display and not the source of the balance.
    header.text = "2500";
    r.paint->headerCoins = &header;
    r.paint->lessCoins = &r.object("NotEnoughCoins", false);
    r.editSave([](GameData& d) { d.coins = 1999; });
    r.paint->SetPanel();
    r.paint->SetTexture(4);
    r.paint->BuyTexture();
    EXPECT_TRUE(active(r.paint->lessCoins)) << "the same dialogue as the other screens";
    EXPECT_EQ(r.saved().coins, 1999);
    // Closed by hand, so that finding it inactive after the second purchase shows that this
    // purchase did not open it again.
    r.paint->lessCoins->setActive(false);
    r.editSave([](GameData& d) { d.coins = 2500; });
    // Texture 4 is still the previewed one, so buying works without another SetTexture. 2500 less
    // 2000 leaves 500, written to the header and to the panel's own label.
    r.paint->BuyTexture();
    EXPECT_FALSE(active(r.paint->lessCoins));
    EXPECT_EQ(header.text, "500");
    EXPECT_EQ(r.balance->text, "500");
}

TEST(CustmizationScript, ClosingThePanelChoosesNothingAndPutsTheWornPaintBack) {
    PaintRig r;
    r.prefs().setInt("Bike2", 2);
    // Puts the remembered texture 2 on the model first, so there is a worn paint for ClosePanel to
    // restore.
    r.paint->OnStart();
    r.paint->SetPanel();
    r.paint->SetTexture(3);
    EXPECT_EQ(r.data->itemMaterial->mainTexture(), r.data->itemTextures[2]);
    r.paint->ClosePanel();
    EXPECT_FALSE(active(r.paint->CustmizePanel));
    EXPECT_TRUE(active(r.paint->btnOffONCustmization[0]));
    EXPECT_EQ(r.prefs().getInt("Bike2"), 2);
    // Index 1 is texture 2, the remembered one. Unlike SelectBynClicked, closing discards the
    // preview of texture 3 and leaves the stored choice alone.
    EXPECT_EQ(r.data->itemMaterial->mainTexture(), r.data->itemTextures[1]) << "the preview is undone";
}

TEST(CustmizationScript, APaintBoughtWhileTheDiskRefusesWritesIsKeptAndPaidOnce) {
    PaintRig r;
    r.editSave([](GameData& d) { d.coins = 4500; });
    r.paint->SetPanel();
    r.paint->SetTexture(2);
    // The hook answers true at every stage it is asked about, which makes file writes fail until
    // it is cleared.
    engine::AtomicFile::setFaultHook([](engine::AtomicFile::Stage) { return true; });
    r.paint->BuyTexture();
    r.paint->BuyTexture();  // already owned: nothing more is paid
    // The hook is set through a static function and would outlive this rig, so it is cleared
    // before the test ends; otherwise saves in later tests would fail too.
    engine::AtomicFile::setFaultHook({});
    // 4500 less one payment of 2000 is 2500. A second payment would have left 500.
    EXPECT_EQ(r.saved().coins, 2500) << "the progress held in memory is what a load reads";
    EXPECT_EQ(r.prefs().getInt("Bike2_textureno2"), 1);
    EXPECT_FALSE(r.locks[1]->activeSelf());
}

// Two marks are kept apart: the state text follows ownership and the stored choice, while the
// frame follows the texture now on the model.
TEST(CustmizationScript, TheMarksFollowWhatIsOwnedChosenAndOnTheModel) {
    PaintRig r;
    r.editSave([](GameData& d) { d.coins = 5000; });
    r.prefs().setInt("Bike2_textureno2", 1);
    r.prefs().setInt("Bike2", 2);
    struct Marks {
        std::vector<std::string> states;
        int framed;  // the one texture framed, 0 for none
    };
    // Reads the state texts and the frames afresh on each call, so it has to be called again after
    // every action that may change them.
    auto marks = [&r] {
        Marks m{{}, 0};
        for (size_t i = 0; i < r.states.size(); ++i) {
            m.states.push_back(r.states[i]->text);
            // Stores the framed texture's number counted from 1. A second active frame turns the
            // value into -1, so a comparison with a real number also proves that a single frame is
            // on.
            if (r.frames[i]->activeSelf()) m.framed = m.framed == 0 ? static_cast<int>(i + 1) : -1;
        }
        return m;
    };
    using V = std::vector<std::string>;
    r.paint->SetPanel();
    Marks m = marks();
    EXPECT_EQ(m.states, (V{"Owned", "In use", "", ""})) << "a locked texture shows its price instead";
    EXPECT_EQ(m.framed, 2) << "opened on the texture chosen before";
    r.paint->SetTexture(4);
    m = marks();
    EXPECT_EQ(m.framed, 4);
    EXPECT_EQ(m.states, (V{"Owned", "In use", "", ""})) << "a preview chooses nothing";
    r.paint->BuyTexture();
    // Buying changes texture 4 from locked to "Owned", but texture 2 stays in use until the choice
    // is confirmed.
    EXPECT_EQ(marks().states, (V{"Owned", "In use", "", "Owned"}));
    r.paint->SelectBynClicked();
    // Confirming moves "In use" from texture 2 to texture 4, and texture 2 falls back to "Owned".
    EXPECT_EQ(marks().states, (V{"Owned", "Owned", "", "In use"}));
}

TEST(CustmizationScript, ATextureCostsThePriceItWasGiven) {
    PaintRig r;
    // Replaces the usual price before the panel opens: the first purchase takes 1000 to 250, and
    // the second is refused because 250 is less than 750.
    r.paint->texturePrice = 750;
    r.editSave([](GameData& d) { d.coins = 1000; });
    r.paint->SetPanel();
    r.paint->SetTexture(2);
    r.paint->BuyTexture();
    EXPECT_EQ(r.saved().coins, 250);
    EXPECT_EQ(r.prefs().getInt("Bike2_textureno2"), 1);
    r.paint->SetTexture(3);
    r.paint->BuyTexture();  // 250 < 750
    EXPECT_EQ(r.saved().coins, 250);
    EXPECT_TRUE(r.locks[2]->activeSelf());
}

// The panel is never opened here: OnStart alone paints the models. Vehicle 1 gets its remembered
// texture 4, and vehicle 2, which has no stored choice, gets the first one.
TEST(CustmizationScript, OnStartPaintsEveryVehicleWithItsChosenTexture) {
    PaintRig r;
    r.prefs().setInt("Bike1", 4);
    r.paint->OnStart();
    EXPECT_EQ(r.paint->items[0].items[0].itemMaterial->mainTexture(),
              r.paint->items[0].items[0].itemTextures[3]);
    EXPECT_EQ(r.data->itemMaterial->mainTexture(), r.data->itemTextures[0]);
}

// --- Characters and guns ----------------------------------------------------------------------
template <class Handler>
struct ShopRig : MenuRig {
    AllSelectionHandler& h = panels();
    Handler* screen = nullptr;
    engine::Text* price = nullptr;
    std::vector<engine::GameObject*> models;

    // The derived rig names the panel through a pointer to member. The handler is added to that
    // very panel, so switching to it with HandelSelection opens the screen under test.
    explicit ShopRig(engine::Ref<engine::GameObject> AllSelectionHandler::*panel) {
        screen = &(h.*panel)->template addComponent<Handler>();
        auto& group = object("PriceGroup");
        price = &object("Price", true, &group).addComponent<engine::Text>();
        screen->price = price;
        screen->buyButton = &object("Buy", true, &group);
        screen->btnSelect = &object("Select");
        screen->totalEarning = &text("Balance");
        screen->itemPurechesed = &object("Bought", false);
        screen->lessCoins = &object("TooPoor", false);
    }
    // Found through the price label's parent, which the constructor made the group object. The buy
    // button sits in the same group, so hiding the group hides both.
    engine::GameObject* priceGroup() const { return &price->transform().parent()->gameObject(); }
};

struct CharacterRig : ShopRig<CharacterSelectionHandler> {
    CharacterRig() : ShopRig(&AllSelectionHandler::charactorSelection) {
        for (int n = 1; n <= 5; ++n) {
            models.push_back(&object("Cop" + std::to_string(n)));
            screen->character.emplace_back(models.back());
            screen->specs.emplace_back(&object("Spec" + std::to_string(n)));
            // Prices rise by 1000 from 0, so officer 3 costs 2000 and officer 4 costs 3000.
            screen->prices.push_back(1000 * (n - 1));
        }
        screen->backbutton = &button("Back");
    }
};

TEST(CharacterSelectionHandler, BuyingWithExactlyThePriceSavesTheOfficerAndShowsSelect) {
    CharacterRig r;
    // Exactly the price of officer 3, which the two steps to the right below reach from officer 1.
    r.editSave([](GameData& d) { d.coins = 2000; });
    r.h.HandelSelection(r.h.vehicalSelection, r.h.charactorSelection);
    // Officer 1 needs no purchase, so the price and the buy button are hidden as one group.
    EXPECT_FALSE(r.priceGroup()->activeSelf());
    r.screen->RightFun();
    r.screen->RightFun();
    EXPECT_TRUE(r.priceGroup()->activeSelf());
    EXPECT_EQ(r.price->text, "2000");
    EXPECT_FALSE(active(r.screen->btnSelect));
    r.screen->BuyButton();
    EXPECT_EQ(r.saved().coins, 0);
    EXPECT_TRUE((*r.saved().character)[2]->isUnlock);
    EXPECT_TRUE(active(r.screen->itemPurechesed));
    EXPECT_FALSE(r.priceGroup()->activeSelf());
    EXPECT_TRUE(active(r.screen->btnSelect));
    EXPECT_TRUE(r.models[2]->activeSelf()) << "the model stays";
    // The next locked officer can be bought again: its Buy button is back.
    r.screen->RightFun();
    EXPECT_TRUE(active(r.screen->buyButton));
    // Officer 4 costs 3000 and the first purchase left 0 coins, so this one opens the dialogue and
    // saves nothing.
    r.screen->BuyButton();
    EXPECT_TRUE(active(r.screen->lessCoins));
    EXPECT_FALSE((*r.saved().character)[3]->isUnlock);
    // Four steps left from officer 4 pass 3, 2 and 1 and then wrap to 5.
    r.screen->LeftFun();
    r.screen->LeftFun();
    r.screen->LeftFun();
    r.screen->LeftFun();
    EXPECT_EQ(CharacterSelectionHandler::characterNumber, 5) << "Left from the first wraps to the last";
}

TEST(CharacterSelectionHandler, SelectGoesToTheGunsAndBackToTheGarageOrInFreeModeToTheMenu) {
    CharacterRig r;
    r.world.registerScene(1, "Menu & selections", [](engine::Scene&) {});
    r.h.HandelSelection(r.h.vehicalSelection, r.h.charactorSelection);
    r.screen->SelectVehicle();
    EXPECT_EQ(r.session().CurrentChracter, 1);
    EXPECT_EQ(r.prefs().getInt("lastCop"), 1);
    EXPECT_TRUE(active(r.h.gunSelection));
    r.h.HandelSelection(r.h.gunSelection, r.h.charactorSelection);
    r.screen->BackButton();
    EXPECT_TRUE(active(r.h.vehicalSelection));

    // A second rig with its own world and session, so free mode starts without anything the first
    // half selected.
    CharacterRig free;
    free.session().currentMode = 4;
    CharacterSelectionHandler* s = free.screen;
    // Plays the part of the scene's own wiring and is one of the two listeners counted below; the
    // screen adds the other when it opens in free mode.
    free.screen->backbutton->onClick.addListener([s] { s->BackButton(); });
    free.h.HandelSelection(free.h.vehicalSelection, free.h.charactorSelection);
    free.h.HandelSelection(free.h.charactorSelection, free.h.vehicalSelection);
    free.h.HandelSelection(free.h.vehicalSelection, free.h.charactorSelection);
    // The screen has been opened twice by now. Adding the menu handler at each opening would make
    // this 3, and a click would then run it twice.
    EXPECT_EQ(free.screen->backbutton->onClick.listenerCount(), 2u)
        << "one menu handler however often it opens";
    free.world.registerScene(1, "Menu & selections", [](engine::Scene& sc) { sc.createObject("Menu"); });
    free.screen->backbutton->click();
    // The scene is checked after a frame has run, which gives the change requested by the click
    // time to take effect.
    free.world.runFrames(1);
    EXPECT_EQ(free.world.activeScene().name(), "Menu & selections");
}

struct GunRig : ShopRig<GunSelectionHandler> {
    GunRig() : ShopRig(&AllSelectionHandler::gunSelection) {
        for (int n = 1; n <= 7; ++n) {
            models.push_back(&object("Gun" + std::to_string(n)));
            screen->buses.emplace_back(models.back());
            screen->specs.emplace_back(&object("Spec" + std::to_string(n)));
            // Seven guns with prices rising by 500 from 0, so gun 4 costs 1500.
            screen->prices.push_back(500 * (n - 1));
        }
        screen->Loading = &object("Loading", false);
        // Registered under index 2 so that leaving the gun screen has a scene to load; the tests
        // recognise the started level by this name.
        world.registerScene(2, "Gameplay", [](engine::Scene& s) { s.createObject("Level"); });
    }
};

TEST(GunSelectionHandler, TheLevelsPlayedWithTheFirstGun) {
    const std::vector<std::pair<int, std::vector<int>>> skipped = {{1, {3}}, {2, {2, 4, 6, 12, 14}}};
    // Goes through six modes with twenty levels each, so a level skipped by mistake fails just as
    // one wrongly offered does.
    for (int mode = 1; mode <= 6; ++mode) {
        for (int level = 1; level <= 20; ++level) {
            bool expected = false;
            // Stays false unless the mode and the level both occur in one entry: level 4 is
            // skipped in mode 2 but not in mode 1.
            for (const auto& [m, levels] : skipped)
                expected |= m == mode && std::find(levels.begin(), levels.end(), level) != levels.end();
            EXPECT_EQ(GunSelectionHandler::skipsGunChoice(mode, level), expected) << mode << "/" << level;
        }
    }
}

TEST(GunSelectionHandler, ASkippedScreenStartsTheLevelWithGunOneAfterOneAndAHalfSeconds) {
    GunRig r;
    r.session().currentMode = 2;
    r.session().CurrentLevel = 4;
    // A remembered gun that must lose: skipping the screen puts 1 into the session and overwrites
    // this preference as well.
    r.prefs().setInt("lastGun", 5);
    r.h.HandelSelection(r.h.charactorSelection, r.h.gunSelection);
    EXPECT_TRUE(active(r.screen->Loading));
    EXPECT_EQ(r.session().CurrentGun, 1);
    EXPECT_EQ(r.prefs().getInt("lastGun"), 1);
    engine::Time::setTimeScale(0.0f);  // real time: a paused game does not hold the level back
    // 1.45 seconds is just under the delay of 1.5, and the 0.2 added below makes 1.65, just over
    // it. Together they pin the delay from both sides.
    r.world.runFor(1.45f);
    EXPECT_NE(r.world.activeScene().name(), "Gameplay");
    r.world.runFor(0.2f);
    EXPECT_EQ(r.world.activeScene().name(), "Gameplay");
}

TEST(GunSelectionHandler, OtherLevelsOfferTheRememberedGunForSaleOrSelection) {
    GunRig r;
    r.session().currentMode = 2;
    // Level 5 is not among the skipped levels of mode 2, so the screen stays open and uses the
    // remembered gun 4.
    r.session().CurrentLevel = 5;
    r.prefs().setInt("lastGun", 4);
    r.editSave([](GameData& d) { d.coins = 1500; });
    r.h.HandelSelection(r.h.charactorSelection, r.h.gunSelection);
    EXPECT_FALSE(active(r.screen->Loading));
    EXPECT_EQ(r.screen->GunNumber, 4);
    EXPECT_TRUE(r.models[3]->activeSelf());
    EXPECT_EQ(r.price->text, "1500");
    // The coins equal the price of gun 4, 500 times 3, so the purchase leaves 0 and the gun can
    // then be selected.
    r.screen->BuyButton();
    EXPECT_EQ(r.saved().coins, 0);
    EXPECT_TRUE((*r.saved().Guns)[3]->isUnlock);
    r.screen->SelectVehicle();
    EXPECT_EQ(r.session().CurrentGun, 4);
    // Runs a little longer than one and a half seconds, because the level does not have to start
    // at once after selecting.
    r.world.runFor(1.6f);
    EXPECT_EQ(r.world.activeScene().name(), "Gameplay");
}

}  // namespace
