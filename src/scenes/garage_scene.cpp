/*
 * Builds the garage: a showroom of 3D models under one root object, and a canvas with three
 * full-size screens for vehicles, officers and guns. Each screen's builder adds a selection
 * handler to the screen, fills the handler's lists of models, figures and prices from the shop
 * table, and ties the buttons to the handler's methods. The models stand outside the canvas, so
 * ShowWithScreen switches their groups along with the screens. Vehicle models and paint panels use
 * the same material objects, which is how a preview in a panel recolours the model on show. Models
 * and figure panels are created inactive, and the vehicle screen is the one left active at the
 * start.
 */
#include "scenes/garage_scene.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/model_table.hpp"
#include "content/shop_table.hpp"
#include "menus/all_selection_handler.hpp"
#include "menus/bar_animation_script.hpp"
#include "menus/bike_selection_handler.hpp"
#include "menus/character_selection_handler.hpp"
#include "menus/coins_bar.hpp"
#include "menus/custmization_script.hpp"
#include "menus/gun_selection_handler.hpp"
#include "menus/menu_keyboard.hpp"
#include "menus/return_to_levels.hpp"
#include "menus/scene_loader.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/cinematic/virtual_camera.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "scenes/look/flat_paint.hpp"
#include "scenes/look/paint_colour.hpp"
#include "scenes/look/vehicle_paints.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "scenes/prefabs/paint_swatch_prefab.hpp"
#include "scenes/prefabs/showroom_controls_prefab.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "session/game_manager.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

namespace {

using prefab::ButtonRole;
using prefab::colours::kCoin;
using prefab::colours::kPanel;
using Refs = std::vector<engine::Ref<engine::GameObject>>;

// Must stay equal to the name registerGameScenes gives the menu scene, since the vehicle screen's
// Back button passes this string to its scene loader.
constexpr const char* kMenuScene = "Menu & selections";

engine::GameObject& part(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                         engine::PrimitiveType shape, engine::Vector3 pos, engine::Vector3 scale,
                         const engine::MaterialPtr& material) {
    // Position and scale are local to the parent, so a part moves and hides with the object it
    // belongs to.
    auto& o = s.createObject(name, &parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(scale);
    o.addComponent<engine::MeshRenderer>(shape, material);
    return o;
}

// A boat's name on the quay, where every boat is out at once: shown only for the boat the
// camera is on, or the names of all of them would lie over each other.
class NameWhenFollowed final : public engine::Behaviour {
public:
    engine::Ref<engine::VirtualCamera> camera;
    engine::Ref<engine::Transform> boat;
    engine::Ref<engine::GameObject> name;
    void onUpdate() override {
        // A camera or boat that is gone counts as not followed, so the name is hidden rather than
        // left on screen.
        const engine::VirtualCamera* c = camera.get();
        const bool followed = c != nullptr && boat.get() != nullptr && c->follow.get() == boat.get();
        // The component sits on the label's holder but switches the text object below it, so it
        // never turns its own object off. The active state is compared first, so setActive is
        // called on a change and not on each update.
        if (engine::GameObject* n = name.get(); n != nullptr && n->activeSelf() != followed)
            n->setActive(followed);
    }
};

// A label that shows with a 3D model: a canvas of its own under the model, drawn before the
// garage's canvas, so the dialogues, their dimmed ground and the loading cover go over it.
constexpr int kModelLabelOrder = -1;
void modelLabel(engine::Scene& s, engine::GameObject& model, const std::string& text) {
    // The object names matter: vehicleScreen looks up "Label" under a boat and "Name" under that
    // label to attach NameWhenFollowed. As a child of the model, the label goes on and off with
    // it.
    auto& holder = s.createObject("Label", &model);
    holder.addComponent<engine::Canvas>().sortingOrder = kModelLabelOrder;
    prefab::menuText(s, "Name", holder, {0, prefab::kTitleY - 110.0f}, text, 56, {1000, 80});
}

using prefab::paintOf;

// A showroom model: the object draws the model file; `material` colours its "Paint" parts.
engine::MeshRenderer& showModel(engine::GameObject& o, const std::string& model,
                                const engine::MaterialPtr& material, engine::PrimitiveType stand) {
    // The renderer is returned so that callers can adjust the model's scale and offset; the
    // object's own transform stays free for placing it in the showroom.
    auto& r = o.addComponent<engine::MeshRenderer>(stand, material);
    r.model = model;
    return r;
}

engine::MeshRenderer& showModel(engine::GameObject& o, prefab::Look look, const engine::MaterialPtr& material,
                                engine::PrimitiveType stand) {
    return showModel(o, prefab::modelOf(look), material, stand);
}

// Builds one vehicle of a mode, inactive, with its name label. `n` counts from 1 and goes into the
// object's name, while the bike model is picked from 0, hence n - 1. A type that has no branch of
// its own ends in the last one and is shown as a dog, so a new item type needs a branch here.
engine::GameObject& vehicleModel(engine::Scene& s, engine::GameObject& group, ItemType type, int n,
                                 const engine::MaterialPtr& paint, const std::string& name) {
    auto& o = s.createObject(std::string(itemTypeName(type)) + std::to_string(n), &group);
    if (type == ItemType::Bike) {
        showModel(o, prefab::modelOf(prefab::Look::Bike, n - 1), paint, engine::PrimitiveType::Cube);
    } else if (type == ItemType::Car) {  // boat mode's speed boats
        showModel(o, prefab::Look::SpeedBoat, paint, engine::PrimitiveType::Cube);
    } else if (type == ItemType::Truck) {  // jeep mode's jeeps, scaled to the stand
        showModel(o, prefab::Look::Jeep, paint, engine::PrimitiveType::Cube).modelScale = {0.55f, 0.55f,
                                                                                           0.55f};
    } else if (type == ItemType::hele) {  // heli mode's helicopters, a model on the stand
        auto& r = showModel(o, prefab::Look::Helicopter, paint, engine::PrimitiveType::Cube);
        r.modelScale = {0.32f, 0.32f, 0.32f};
        r.modelOffset = {0, 0, 0.55f};  // the tail is long: the cabin sits on the stand
    } else {  // dog mode's dogs, shown larger than life so they fill the stand as a bike does
        showModel(o, prefab::Look::PoliceDog, paint, engine::PrimitiveType::Capsule).modelScale = {1.6f, 1.6f,
                                                                                                   1.6f};
    }
    modelLabel(s, o, name);
    o.setActive(false);
    return o;
}

// A panel of figures: one labelled bar per figure, 0 to 100.
engine::GameObject& figures(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                            const std::vector<std::pair<std::string, int>>& rows) {
    // The box grows by 80 for each row, and the rows are centred on its middle. With four rows the
    // box is 410 high, `top` is 120 and the rows lie at 120, 40, -40 and -120; with three it is
    // 330 high and they lie at 80, 0 and -80.
    auto& panel =
        prefab::menuBox(s, name, parent, {-640, -60}, {560, 90.0f + 80.0f * static_cast<float>(rows.size())});
    const float top = 40.0f * static_cast<float>(rows.size()) - 40.0f;
    for (size_t i = 0; i < rows.size(); ++i) {
        const float y = top - 80.0f * static_cast<float>(i);
        prefab::menuText(s, rows[i].first, panel, {-140, y}, rows[i].first, 32, {240, 60});
        auto& bar = prefab::menuBar(s, rows[i].first + "Bar", panel, {110, y}, {260, 26});
        // The bar takes a fraction, so a figure of 75 becomes 0.75.
        bar.setValue(static_cast<float>(rows[i].second) / 100.0f);
    }
    panel.setActive(false);
    return panel;
}

// The dialogues of a screen: item bought and not enough coins, both closed by OK.
template <class Handler>
void purchaseDialogs(engine::Scene& s, engine::GameObject& screen, Handler& handler,
                     const std::string& bought) {
    // Works for a handler of any type that has hideItemPurchesed and the two panel references set
    // at the end. Both OK buttons call the same method, so it has to deal with either dialogue
    // being open.
    auto& done = prefab::menuPanel(s, "ItemPurchased", screen, false);
    auto& box = prefab::menuBox(s, "Box", done, {0, 0}, {900, 420});
    prefab::menuText(s, "Text", box, {0, 90}, bought, 64);
    prefab::menuButton(s, "Ok", box, {0, -100}, "OK", ButtonRole::Main,
                       prefab::on(handler, [](Handler& h) { h.hideItemPurchesed(); }), {340, 100})
        .cancelButton = true;
    auto& poor = prefab::menuPanel(s, "NotEnoughCoins", screen, false);
    auto& pbox = prefab::menuBox(s, "Box", poor, {0, 0}, {900, 420});
    prefab::menuText(s, "Text", pbox, {0, 90}, "Not enough coins", 64);
    prefab::menuText(s, "Hint", pbox, {0, 10}, "Win levels and collect daily rewards.", 36, {860, 60});
    prefab::menuButton(s, "Ok", pbox, {0, -100}, "OK", ButtonRole::Main,
                       prefab::on(handler, [](Handler& h) { h.hideItemPurchesed(); }), {340, 100})
        .cancelButton = true;
    handler.itemPurechesed = &done;
    handler.lessCoins = &poor;
}

// Coins at the top right, kept up to date from the record in memory.
engine::Text& coinsCorner(engine::Scene& s, engine::GameObject& screen) {
    // The "0" is a placeholder. The caller stores the returned text in its handler's totalEarning,
    // through which the amount is reached later.
    auto& coins = prefab::uiRect(s, "Coins", screen, {760, prefab::kTitleY}, {300, 80});
    prefab::menuText(s, "Icon", coins, {-110, 0}, "$", 40, {60, 60}).color = kCoin;
    return prefab::menuText(s, "Amount", coins, {40, 0}, "0", 40, {220, 70});
}

template <class Handler>
void browseButtons(engine::Scene& s, engine::GameObject& screen, Handler& h) {
    // The arrows stand 250 to either side of the middle, around the model. The handler type has to
    // offer LeftFun and RightFun.
    prefab::menuButton(s, "Left", screen, {-250, -120}, "<", ButtonRole::Other,
                       prefab::on(h, [](Handler& x) { x.LeftFun(); }), {120, 120});
    prefab::menuButton(s, "Right", screen, {250, -120}, ">", ButtonRole::Other,
                       prefab::on(h, [](Handler& x) { x.RightFun(); }), {120, 120});
}

// What the officer and gun screens have under their models: the browse arrows, the coins, Select
// (or Start) for an owned item, Buy showing the price for a locked one, Back and the purchase
// dialogues. Returns Back.
template <class Handler>
engine::Button& shelfControls(engine::Scene& s, engine::GameObject& screen, Handler& h,
                              const std::string& selectLabel, const std::string& bought) {
    // The handler type must have the methods called here and the fields totalEarning, btnSelect,
    // buyButton and price, besides what the arrows and dialogues need. The dialogues are added
    // last, so they come after the controls among the screen's children and are drawn over them.
    browseButtons(s, screen, h);
    h.totalEarning = &coinsCorner(s, screen);
    auto& controls = prefab::uiRect(s, "Controls", screen, {0, -400}, {1920, 200});
    auto& select = prefab::menuButton(s, "Select", controls, {600, 0}, selectLabel, ButtonRole::Main,
                                      prefab::on(h, [](Handler& x) { x.SelectVehicle(); }));
    // Select and Buy share one position, so no more than one of them should be active at a time.
    // Buy starts hidden further down, which leaves Select showing at first.
    h.btnSelect = &select.gameObject();
    // The price on the Buy button with the coin, where the garage's vehicle screen has it.
    auto& buy = prefab::menuButton(s, "Buy", controls, {600, 0}, "0", ButtonRole::Main,
                                   prefab::on(h, [](Handler& x) { x.BuyButton(); }));
    prefab::coinIcon(s, buy.gameObject(), {-150, 0});
    h.buyButton = &buy.gameObject();
    // The price is written on the button's own caption, found by the child name "Label". If there
    // is no such child, the handler's price stays unset.
    if (engine::Transform* label = buy.transform().find("Label"))
        h.price = label->gameObject().getComponent<engine::Text>();
    buy.gameObject().setActive(false);
    auto& back = prefab::menuButton(s, "Back", controls, {-700, 0}, "Back", ButtonRole::Other,
                                    prefab::on(h, [](Handler& x) { x.BackButton(); }));
    back.cancelButton = true;
    purchaseDialogs(s, screen, h, bought);
    return back;
}

// ---------------------------------------------------------------------------------------------
void vehicleScreen(engine::Scene& s, engine::GameObject& canvas, engine::GameObject& screen,
                   const ShopTable& shop, engine::GameObject& world3d) {
    // The steps below depend on each other: the materials come first because models and paint
    // panels both take them, the models and controls follow, then the paint panels, and last the
    // dialogues, whose references are copied into the panels.
    auto& garage = screen.addComponent<BikeSelectionHandler>();
    prefab::menuText(s, "Title", screen, {0, prefab::kTitleY}, "Garage", 64);
    // Prices and figure panels come from the single list shop.vehicles and are shared by all
    // modes, whereas the models and their paints come from the separate look list of each mode.
    for (const VehicleSpec& v : shop.vehicles) garage.vehiclePrices.push_back(v.price);

    // The garage's rows of models, each with its paint panels: one per mode with vehicles of
    // its own.
    struct ModeSet {
        // Names the group object under the showroom and forms part of the paint panels' names.
        // buildGarageScene finds the groups by the same names to hide them, so a rename has to be
        // made in both places.
        const char* group;
        const GameModeRow& mode;
        ItemType type;
        const std::vector<VehicleLook>* looks;
        // The handler's own list for this mode, filled while the models are created.
        Refs* models;
    };
    // Both the item type and the shop list are dereferenced without a check, so this may be called
    // only for modes whose row has both. shopList is a pointer to a member, which selects the
    // mode's look list inside this shop table.
    auto setOf = [&shop](const char* group, int mode, Refs* models) {
        const GameModeRow& row = gameMode(mode);
        return ModeSet{group, row, *row.itemType, &(shop.*row.shopList), models};
    };
    // From here on a mode is known by its position in this array: items, panels and panelTypes use
    // the same index. A further mode needs an entry here and its group's name in the list at the
    // end of buildGarageScene.
    const std::array<ModeSet, 5> sets = {
        setOf("Bikes", kBikeMode, &garage.bikes), setOf("Boats", kBoatMode, &garage.boat),
        setOf("Dogs", kDogMode, &garage.dogs), setOf("Jeeps", kJeepMode, &garage.jeeps),
        setOf("Helis", kHeliMode, &garage.helis)};
    auto& prefs = s.world().service<engine::PreferenceStore>();
    // Made once and used twice, for the models and for the paint panels. Fetching the items again
    // for the panels could give them materials other than those on the models, and a preview would
    // then not show. items[m].items must have an entry for each look of set m, as it is indexed by
    // the look's position.
    std::vector<Items> items;
    for (const ModeSet& set : sets)
        items.push_back(itemsFor(prefs, set.mode, shop, {std::string(itemTypeName(set.type))}));

    // The boat mode's quay: every boat in a row, the camera moves along it.
    auto& quay = s.createObject("BoatSelection", &world3d);
    part(s, "Water", quay, engine::PrimitiveType::Plane, {0, 0, 0}, {12, 1, 4},
         paintOf("Water", {0.18f, 0.44f, 0.62f, 1}));
    // A child of the quay, so it is switched together with it. No target is set here;
    // NameWhenFollowed compares the camera's current target with its boat on each update.
    auto& cam = s.createObject("BoatCam", &quay).addComponent<engine::VirtualCamera>();
    cam.followOffset = {6, 4, -9};
    cam.positionDamping = 0.3f;
    quay.setActive(false);
    garage.boatSelection = &quay;
    garage.boatCam = &cam;

    for (size_t m = 0; m < sets.size(); ++m) {
        const ModeSet& set = sets[m];
        // The group is created active, filled, and switched off after the loop. A model is
        // therefore seen only when both the group and the model itself are active.
        auto& group = s.createObject(set.group, &world3d);
        for (size_t v = 0; v < set.looks->size(); ++v) {
            const ItemData& look = items[m].items[v];
            auto& model = vehicleModel(s, group, set.type, static_cast<int>(v + 1), look.itemMaterial,
                                       (*set.looks)[v].name);
            // Boats stand 12 apart along x, so the third one is at 24. The other types all stay at
            // the group's origin on top of each other, which works because their models start
            // inactive and are shown one at a time.
            if (set.type == ItemType::Car)
                model.transform().setLocalPosition({12.0f * static_cast<float>(v), 0, 0});
            if (set.type == ItemType::Car) {
                if (engine::Transform* label = model.transform().find("Label")) {
                    // Placed on the label's holder, which stays active under its boat while the
                    // text below it is switched.
                    auto& only = label->gameObject().addComponent<NameWhenFollowed>();
                    only.camera = &cam;
                    only.boat = &model.transform();
                    if (engine::Transform* text = label->find("Name")) only.name = &text->gameObject();
                }
            }
            set.models->emplace_back(&model);
        }
        group.setActive(false);
    }

    // One panel of figures per entry of the shared vehicle list, in the same order as the prices.
    for (size_t v = 0; v < shop.vehicles.size(); ++v) {
        const VehicleSpec& spec = shop.vehicles[v];
        garage.specs.emplace_back(&figures(s, "Spec" + std::to_string(v + 1), screen,
                                           {{"Speed", spec.speed},
                                            {"Acceleration", spec.acceleration},
                                            {"Handling", spec.handling},
                                            {"Braking", spec.braking}}));
    }
    browseButtons(s, screen, garage);
    garage.totalEarning = &coinsCorner(s, screen);

    auto& controls = prefab::uiRect(s, "Controls", screen, {0, -400}, {1920, 200});
    // Select and Buy lie on the same spot here too, with Buy hidden at first.
    auto& select = prefab::menuButton(s, "Select", controls, {600, 0}, "Select", ButtonRole::Main,
                                      prefab::on(garage, [](BikeSelectionHandler& g) { g.SelectVehicle(); }));
    garage.btnSelect = &select.gameObject();
    auto& buy = prefab::menuButton(s, "Buy", controls, {600, 0}, "0", ButtonRole::Main,
                                   prefab::on(garage, [](BikeSelectionHandler& g) { g.BuyButton(); }));
    prefab::coinIcon(s, buy.gameObject(), {-150, 0});
    garage.buyButton = &buy.gameObject();
    buy.gameObject().setActive(false);
    // The click handler outlives this function, so it holds a reference that can be tested, and
    // does nothing when the handler is gone.
    engine::Ref<BikeSelectionHandler> garageRef(&garage);
    auto& back = prefab::menuButton(s, "Back", controls, {-700, 0}, "Back", ButtonRole::Other, [garageRef] {
        if (BikeSelectionHandler* g = garageRef.get()) {
            g->BackButton();
            // The level list lives in the menu scene: the loader goes back there, to it.
            ReturnToLevels::request(g->world());
        }
    });
    back.cancelButton = true;
    // The scene change itself is left to this loader on the same button; the click above only
    // tells the handler and leaves the request to return to the level list.
    back.gameObject().addComponent<SceneLoader>().sceneToLoad = kMenuScene;

    // Paint panels, one per vehicle of each mode; "Paint" opens the one of the vehicle on show.
    std::vector<std::vector<engine::Ref<CustmizationScript>>> panels(sets.size());
    for (size_t m = 0; m < sets.size(); ++m) {
        const ModeSet& set = sets[m];
        for (size_t v = 0; v < set.looks->size(); ++v) {
            const int n = static_cast<int>(v + 1);
            // The parent is the canvas and not the vehicle screen, so the panel is a sibling of
            // the screen. The reordering after this loop relies on that.
            auto& panel = prefab::menuBox(s, std::string("Paint") + set.group + std::to_string(n), canvas,
                                          {640, -40}, {600, 620});
            panel.setActive(false);
            auto& paint = panel.addComponent<CustmizationScript>();
            // Item type and vehicle number, counted from 1, together form the preference key under
            // which the chosen paint is stored. The Close button below reads the choice back with
            // the same pair.
            paint.itemType = set.type;
            paint.currentItemNo = n;
            paint.items = items;
            paint.CustmizePanel = &panel;
            paint.btnOffONCustmization = {&controls};
            paint.texturePrice = shop.texturePrice;
            prefab::menuText(s, "Title", panel, {-170, 250}, "Paint", 64, {240, 80});
            // The reference is used only while building. The callbacks below take copies of the
            // colour, the look and the material pointer, because the loop's variables are gone by
            // the time a button is pressed.
            const auto& paints = (*set.looks)[v].paints;
            engine::MaterialPtr material = items[m].items[v].itemMaterial;
            // The close button, pressed by Escape too: no paint is chosen, and the model on show
            // wears its chosen paint again, not the last one previewed.
            const std::vector<VehicleLook> look{(*set.looks)[v]};
            // The colour the material has while the panel is being built, handed to paintColour as
            // the one for an unpainted vehicle. White stands in when there is no material.
            const engine::Color unpainted = material ? material->color() : engine::Color::white();
            prefab::menuButton(
                s, "Close", panel, {250, 250}, "X", ButtonRole::Other,
                prefab::on(paint,
                           [material, look, unpainted](CustmizationScript& p) {
                               // The panel closes even if there is no material to restore.
                               p.ClosePanel();
                               if (!material) return;
                               // Read at the moment of closing, not when the panel is built, so a
                               // paint chosen since then is the one put back.
                               const int chosen = p.world().service<engine::PreferenceStore>().getInt(
                                   pref::textureKey(p.itemType, p.currentItemNo), pref::kTextureDefault);
                               // `look` holds just this vehicle, so its index is 0 whatever its
                               // place in the mode's list.
                               material->setColor(paintColour(look, 0, chosen, unpainted));
                           }),
                {80, 80})
                .cancelButton = true;
            // Swatches fill two columns from the top: the first four are centred at (-140, 115),
            // (140, 115), (-140, -45) and (140, -45). A fifth would land at y -205 and run into
            // the buttons at -250, so the layout has room for four paints.
            for (size_t k = 0; k < paints.size(); ++k) {
                // Paints are numbered from 1 for the swatch, while the shop's list counts from 0.
                const int kk = static_cast<int>(k + 1);
                const float x = -140.0f + 280.0f * static_cast<float>(k % 2);
                const float y = 115.0f - 160.0f * static_cast<float>(k / 2);
                const engine::Color colour = paints[k].color;
                paint.texturesBtnImages.emplace_back(&prefab::paintSwatch(
                    s, panel, paint, kk, {x, y}, paints[k], shop.texturePrice, [material, colour] {
                        // the preview paints the model on show
                        material->setColor(colour);
                    }));
            }
            // "Use paint" and the Buy button occupy the same place, and Buy starts hidden. Its
            // caption is fixed at building time, since one price holds for all paints.
            auto& pselect = prefab::menuButton(
                s, "Select", panel, {0, -250}, "Use paint", ButtonRole::Main,
                prefab::on(paint, [](CustmizationScript& p) { p.SelectBynClicked(); }), {340, 90});
            auto& pbuy = prefab::menuButton(
                s, "Buy", panel, {0, -250}, std::to_string(shop.texturePrice), ButtonRole::Main,
                prefab::on(paint, [](CustmizationScript& p) { p.BuyTexture(); }), {340, 90});
            prefab::coinIcon(s, pbuy.gameObject(), {-110, 0});
            pbuy.gameObject().setActive(false);
            paint.selectBtn = &pselect.gameObject();
            paint.buyBtn = &pbuy.gameObject();
            // The player's coins, with the coin as everywhere else.
            auto& balance = prefab::uiRect(s, "Balance", panel, {60, 250}, {200, 60});
            prefab::coinIcon(s, balance, {-70, 0});
            paint.coins = &prefab::menuText(s, "Coins", balance, {20, 0}, "0", 36, {150, 60});
            panels[m].emplace_back(&paint);
        }
        // The panels are drawn before the garage's screen, so its dialogues ("Not enough coins")
        // lie over an open panel and take Escape before the panel's close button.
        for (auto& ref : panels[m]) {
            // The screen's index is read anew for each panel, because putting a panel at that
            // index pushes the screen back by one. With the screen at 0, the first panel takes 0
            // and the screen moves to 1, the next takes 1 and the screen moves to 2; so the panels
            // keep their order and all end up before it.
            if (CustmizationScript* p = ref.get())
                p->gameObject().transform().setSiblingIndex(screen.transform().siblingIndex());
        }
        // Every vehicle of the mode wears the texture chosen for it.
        if (!panels[m].empty()) panels[m].front()->OnStart();
    }
    // The click handler below outlives `sets`, so the types are copied into a list of their own.
    // `panels` is captured by value as well and therefore has to be complete at this point.
    std::vector<ItemType> panelTypes;
    for (const ModeSet& set : sets) panelTypes.push_back(set.type);
    prefab::menuButton(s, "Paint", controls, {200, 0}, "Paint", ButtonRole::Other, [panels, panelTypes] {
        // The mode is looked up on each press. If no set has the mode's panel type, the press does
        // nothing.
        const ItemType panel = gameMode(GameManager::Instance().currentMode).paintPanel;
        // The vehicle number counts from 1, so vehicle 3 opens the panel at index 2. A number of 0
        // would wrap to a huge index, which the size check below turns away.
        const size_t v = static_cast<size_t>(BikeSelectionHandler::vehcileNumber - 1);
        for (size_t m = 0; m < panelTypes.size(); ++m) {
            if (panelTypes[m] != panel || v >= panels[m].size()) continue;
            if (CustmizationScript* p = panels[m][v].get()) p->SetPanel();
        }
    });
    // Has to come before the loop below, since it sets garage.lessCoins. Being added after the
    // arrows and controls, the dialogues also lie over them.
    purchaseDialogs(s, screen, garage, "Vehicle unlocked!");
    for (auto& mode : panels) {
        for (auto& ref : mode) {
            if (CustmizationScript* p = ref.get()) {
                // The paint panels share the screen's coin display and its "Not enough coins"
                // dialogue, so a purchase made in a panel can use both.
                p->headerCoins = garage.totalEarning;
                p->lessCoins = garage.lessCoins;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
engine::GameObject& characterScreen(engine::Scene& s, engine::GameObject& screen, const ShopTable& shop,
                                    engine::GameObject& world3d) {
    // Models, figure panels and prices are appended together in one loop, so the same index stands
    // for the same officer in all three lists.
    auto& h = screen.addComponent<CharacterSelectionHandler>();
    prefab::menuText(s, "Title", screen, {0, prefab::kTitleY}, "Choose your officer", 64);
    auto& group = s.createObject("Characters", &world3d);
    for (size_t i = 0; i < shop.characters.size(); ++i) {
        const CharacterSpec& c = shop.characters[i];
        auto& o = s.createObject("Cop" + std::to_string(i + 1), &group);
        // All officers have the same model and a white uniform; the name label and the figures are
        // what tell them apart.
        showModel(o, prefab::Look::PoliceOfficer, paintOf("Uniform", engine::Color::white()),
                  engine::PrimitiveType::Capsule);
        modelLabel(s, o, c.name);
        o.setActive(false);
        h.character.emplace_back(&o);
        // The figures belong to the screen while the model belongs to the showroom, so hiding the
        // screen hides the figures but not the model.
        h.specs.emplace_back(&figures(s, "Spec" + std::to_string(i + 1), screen,
                                      {{"Health", c.health}, {"Armour", c.armour}, {"Stamina", c.stamina}}));
        h.prices.push_back(c.price);
    }
    group.setActive(false);
    // Back is kept by this handler, unlike on the gun screen, where the returned button is not
    // used.
    h.backbutton = &shelfControls(s, screen, h, "Select", "Officer unlocked!");
    // The models show only with this screen.
    return group;
}

// ---------------------------------------------------------------------------------------------
engine::GameObject& gunScreen(engine::Scene& s, engine::GameObject& screen, const ShopTable& shop,
                              engine::GameObject& world3d) {
    // Built like the officer screen, with `buses` as the list of gun models, plus a loading cover
    // at the end.
    auto& h = screen.addComponent<GunSelectionHandler>();
    prefab::menuText(s, "Title", screen, {0, prefab::kTitleY}, "Choose your gun", 64);
    auto& group = s.createObject("Guns", &world3d);
    // One material is shared by all the guns, so a change to its colour would show on every one of
    // them.
    const auto metal = paintOf("Gunmetal", {0.22f, 0.23f, 0.25f, 1});
    for (size_t i = 0; i < shop.guns.size(); ++i) {
        const GunSpec& g = shop.guns[i];
        auto& o = s.createObject("Gun" + std::to_string(i + 1), &group);
        // Shown three times life size, so a pistol reads as well as a rifle; each gun has the
        // model of its kind, as in the player's hands (two pistols for a pair).
        o.transform().setLocalScale({3, 3, 3});
        o.transform().setLocalEulerAngles({0, 60, 0});
        const std::string model = prefab::gunModelOf("", g.name);
        // A pair needs both the pistol model and "Dual" in the gun's name, spelt with a capital D.
        // Other guns with that word in their name are shown as a single model.
        const bool pair = model == "pistol" && g.name.find("Dual") != std::string::npos;
        // The model is put on a child, so that one or two of them can stand under an object that
        // carries the scale, the turn and the label.
        auto& gun = s.createObject("Model", &o);
        gun.transform().setLocalPosition({0, 0.35f, 0});
        showModel(gun, model, metal, engine::PrimitiveType::Cube);
        if (pair) {
            // The offsets are scaled by the parent's 3, so the two pistols stand 0.72 apart in the
            // showroom and 1.05 above the group's origin.
            gun.transform().setLocalPosition({-0.12f, 0.35f, 0});
            auto& second = s.createObject("Model2", &o);
            second.transform().setLocalPosition({0.12f, 0.35f, 0});
            showModel(second, "pistol", metal, engine::PrimitiveType::Cube);
        }
        modelLabel(s, o, g.name);
        o.setActive(false);
        h.buses.emplace_back(&o);
        h.specs.emplace_back(&figures(s, "Spec" + std::to_string(i + 1), screen,
                                      {{"Damage", g.damage}, {"Fire rate", g.fireRate}, {"Range", g.range}}));
        h.prices.push_back(g.price);
    }
    group.setActive(false);
    shelfControls(s, screen, h, "Start", "Gun unlocked!");
    // Created after the controls and dialogues, so it is drawn over them. Its nearly opaque panel
    // colour hides the screen behind it.
    auto& loading = prefab::menuPanel(s, "Loading", screen, false);
    loading.getComponent<engine::Image>()->color = {kPanel.r, kPanel.g, kPanel.b, 0.97f};
    prefab::menuText(s, "Text", loading, {0, 0}, "Loading...", 64);
    // A bar under the words that runs up each time the cover shows.
    auto& track = prefab::uiRect(s, "Bar", loading, {0, -90}, {600, 24});
    track.addComponent<engine::Image>().color = prefab::colours::kTrack;
    auto& fill = prefab::uiRect(s, "Fill", track, {0, 0}, {600, 24});
    auto& fillImage = fill.addComponent<engine::Image>();
    // A filled image shows the share of its width given by the fill amount; it starts empty, and
    // the animation component on the same object works on it.
    fillImage.type = engine::Image::Type::Filled;
    fillImage.color = prefab::colours::kPolice;
    fillImage.setFillAmount(0.0f);
    fill.addComponent<BarAnimationScript>();
    h.Loading = &loading;
    return group;
}

// Shows the 3D models of a screen while the screen is up (the vehicle screen shows its own,
// by mode, and only needs them hidden when it goes).
class ShowWithScreen final : public engine::Behaviour {
public:
    // Held by reference because these objects live under the showroom and would not be hidden
    // along with the screen.
    std::vector<engine::Ref<engine::GameObject>> groups;
    // When false, the groups are hidden with the screen but not shown with it. The vehicle screen
    // needs this, or the models of all modes would appear together.
    bool showOnEnable = true;
    void onEnable() override {
        if (showOnEnable)
            for (const auto& g : groups) engine::setActive(g, true);
    }
    void onDisable() override {
        for (const auto& g : groups) engine::setActive(g, false);
    }
};

}  // namespace

// Builds the showroom first, then the canvas and its screens, and finally links the two. The
// screens' builders need the showroom root as the parent of their models, and the links need the
// groups those builders create.
void buildGarageScene(engine::Scene& s, const ShopTable& shop) {
    const GameManager& gm = GameManager::Instance();
    engine::Log::info("Garage scene loaded (mode " + std::to_string(gm.currentMode) + ", level " +
                      std::to_string(gm.CurrentLevel) + ")");
    auto& world3d = s.createObject("Showroom");
    auto& camera = s.createObject("GarageCamera", &world3d);
    camera.setTag("MainCamera");
    camera.transform().setLocalPosition({-3.2f, 2.2f, -5.5f});
    // The direction runs from the camera's place to the point (0, 0.8, 0), slightly above the
    // middle of the floor where the models stand. Moving the camera means changing this vector
    // too.
    camera.transform().setForward(engine::Vector3{3.2f, -1.4f, 5.5f}.normalized());
    camera.addComponent<engine::Camera>();
    // Set a hair below zero so that it does not lie in the same plane as the quay's water at y 0,
    // which would make the two flicker.
    part(s, "Floor", world3d, engine::PrimitiveType::Plane, {0, -0.01f, 0}, {4, 1, 4},
         paintOf("Floor", {0x3A / 255.0f, 0x3D / 255.0f, 0x42 / 255.0f, 1}));

    auto& canvas = s.createObject("GarageCanvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<MenuKeyboard>();
    auto& panels = canvas.addComponent<AllSelectionHandler>();
    // The three screens are created before any paint panel, which is why the panels have to be
    // moved in front of the vehicle screen later.
    auto& vehicles = prefab::uiRect(s, "VehicleSelection", canvas, {0, 0}, {1920, 1080});
    auto& characters = prefab::uiRect(s, "CharacterSelection", canvas, {0, 0}, {1920, 1080});
    auto& guns = prefab::uiRect(s, "GunSelection", canvas, {0, 0}, {1920, 1080});
    // Switched off before they are filled, so the garage opens on the vehicles.
    characters.setActive(false);
    guns.setActive(false);
    panels.vehicalSelection = &vehicles;
    panels.charactorSelection = &characters;
    panels.gunSelection = &guns;
    vehicleScreen(s, canvas, vehicles, shop, world3d);
    engine::GameObject& cops = characterScreen(s, characters, shop, world3d);
    engine::GameObject& arms = gunScreen(s, guns, shop, world3d);
    prefab::showroomControls(world3d);
    // Added while the screens are inactive, so the groups are already listed when a screen is
    // first enabled.
    characters.addComponent<ShowWithScreen>().groups = {&cops};
    guns.addComponent<ShowWithScreen>().groups = {&arms};
    // The vehicle screen is already active at this point. Its list is still empty when the
    // component is added, so nothing is shown before showOnEnable is set to false.
    auto& leave = vehicles.addComponent<ShowWithScreen>();
    leave.showOnEnable = false;
    // These are the group names from vehicleScreen and the quay. A name that is not found is
    // passed over silently, and that group's models would then stay in view behind the officer and
    // gun screens.
    for (const char* name : {"Bikes", "Boats", "Dogs", "Jeeps", "Helis", "BoatSelection"}) {
        if (engine::Transform* t = world3d.transform().find(name))
            leave.groups.emplace_back(&t->gameObject());
    }
}

}  // namespace patrol
