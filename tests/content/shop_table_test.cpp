// The shop table: the shipped one loads whole, and a bad value names the file, entry and field.
#include <gtest/gtest.h>

#include "content/gun_table.hpp"
#include "content/shop_table.hpp"

using namespace patrol;

namespace {

// The list sizes are exact, so adding or removing an entry in shop.json has to be matched here.
TEST(ShopTable, TheShippedTableFillsTheSavedListsWithPricesAndPaints) {
    const auto load = loadShopTable(std::string(PC_SOURCE_DIR) + "/content/shop.json");
    ASSERT_TRUE(load.table) << load.error;
    // The reference points into load, which therefore has to stay alive for the rest of the test.
    const ShopTable& t = *load.table;
    EXPECT_EQ(t.texturePrice, 2000);
    EXPECT_EQ(t.vehicles.size(), 5u);
    EXPECT_EQ(t.bikes.size(), 5u);
    EXPECT_EQ(t.boats.size(), 5u);
    EXPECT_EQ(t.dogs.size(), 5u);
    EXPECT_EQ(t.characters.size(), 5u);
    EXPECT_EQ(t.guns.size(), 7u);
    // Paint counts are checked for the bikes alone, and the failure names the look.
    for (const auto& look : t.bikes) EXPECT_EQ(look.paints.size(), 4u) << look.name;
    // Each next vehicle costs more than the one before: the first is the free one.
    EXPECT_EQ(t.vehicles[0].price, 0);
    // Starts at the second vehicle because each is compared with the one before. Two equal prices
    // fail as well.
    for (size_t i = 1; i < t.vehicles.size(); ++i) EXPECT_GT(t.vehicles[i].price, t.vehicles[i - 1].price);
}

// One valid document is assembled from fragments, and most cases are that document with a single
// piece of text exchanged.
TEST(ShopTable, ABadValueNamesTheFileTheEntryAndTheField) {
    const std::string vehicle = R"({"price": 0, "speed": 1, "acceleration": 1, "handling": 1, "braking": 1})";
    const std::string look = R"({"name": "A", "textures": [{"name": "Blue", "color": "#1E4FA0"}]})";
    // The same look serves bike, boat and dog. Because bike comes first, an edit to the shared
    // text lands there, and the expected paths say modes.bike[0].
    const std::string modes =
        R"("modes": {"bike": [)" + look + R"(], "boat": [)" + look + R"(], "dog": [)" + look + "]}";
    const std::string people =
        R"("characters": [{"name": "C", "price": 0, "health": 1, "armour": 1, "stamina": 1}],)"
        R"( "guns": [{"name": "G", "price": 0, "damage": 1, "fireRate": 1, "range": 1, "magazine": 6}])";
    const std::string good =
        R"({"texturePrice": 2000, "vehicles": [)" + vehicle + "], " + modes + ", " + people + "}";
    // The unedited document must parse; otherwise the cases could fail for a reason other than
    // their own edit.
    ASSERT_TRUE(parseShopTable("s.json", good).table) << parseShopTable("s.json", good).error;

    // Changes the first match in a copy, so good stays intact between cases. Text that is not
    // found is reported by the EXPECT, after which replace throws std::out_of_range; a fragment
    // that is reformatted must be changed in the cases too.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        std::string json;
        const char* error;
    };
    // Limits are tested just outside: speed 101 of 100, six vehicles of five, two dogs where one
    // is allowed, magazine 0 of at least 1. "#1E4FZ0" has the right length but Z is no hex digit.
    // The guns case gives the old list the key "x" so that the text remains valid JSON.
    const Case cases[] = {
        {"[]", "s.json: expected an object"},
        {replaced(R"("texturePrice": 2000)", R"("texturePrice": -5)"),
         "s.json.texturePrice: must be between 0 and 10000000"},
        {replaced(R"("price": 0, "speed")", R"("price": 1.5, "speed")"),
         "s.json.vehicles[0].price: expected a whole number"},
        {replaced(R"("speed": 1)", R"("speed": 101)"), "s.json.vehicles[0].speed: must be between 0 and 100"},
        {replaced(R"("vehicles": [)" + vehicle + "]", R"("vehicles": [])"),
         "s.json.vehicles: must hold 1 to 5 entries, not 0"},
        {replaced(R"("vehicles": [)" + vehicle + "]", R"("vehicles": [)" + vehicle + "," + vehicle + "," +
                                                          vehicle + "," + vehicle + "," + vehicle + "," +
                                                          vehicle + "]"),
         "s.json.vehicles: must hold 1 to 5 entries, not 6"},
        {replaced(R"("dog": [)" + look + "]", R"("dog": [)" + look + "," + look + "]"),
         "s.json.modes.dog: must hold 1 entry, not 2"},
        {replaced(R"("boat": [)", R"("ship": [)"), "s.json.modes.boat: missing"},
        {replaced(R"("color": "#1E4FA0")", R"("color": "blue")"),
         "s.json.modes.bike[0].textures[0].color: expected a colour as #RRGGBB"},
        {replaced(R"("color": "#1E4FA0")", R"("color": "#1E4FZ0")"),
         "s.json.modes.bike[0].textures[0].color: expected a colour as #RRGGBB"},
        {replaced(R"("textures": [{"name": "Blue", "color": "#1E4FA0"}])", R"("textures": [])"),
         "s.json.modes.bike[0].textures: must hold 1 to 8 entries, not 0"},
        {replaced(R"({"name": "C")", R"({"name": "")"), "s.json.characters[0].name: must not be empty"},
        {replaced(R"("magazine": 6)", R"("magazine": 0)"),
         "s.json.guns[0].magazine: must be between 1 and 1000"},
        {replaced(R"("guns": [)", R"("guns": 3, "x": [)"), "s.json.guns: expected a list"},
        {replaced(R"("stamina": 1)", R"("stamina": "1")"),
         "s.json.characters[0].stamina: expected a whole number"},
        {"{nope", nullptr},
    };
    for (const auto& c : cases) {
        const auto load = parseShopTable("s.json", c.json);
        EXPECT_FALSE(load.table) << c.json;
        // A null error stands for text that is not JSON, where the prefix alone is compared.
        if (c.error != nullptr) {
            EXPECT_EQ(load.error, c.error) << c.json;
        } else {
            EXPECT_EQ(load.error.rfind("s.json: not valid JSON", 0), 0u) << load.error;
        }
    }
}

TEST(ShopTable, AMissingFileIsAnErrorNotACrash) {
    const auto load = loadShopTable("/nonexistent/shop.json");
    EXPECT_FALSE(load.table);
    // Only the path is looked for, so the wording around it can change.
    EXPECT_NE(load.error.find("/nonexistent/shop.json"), std::string::npos);
}

}  // namespace

namespace {

// Guns are matched by position as well as by name, so reordering one file without the other fails
// even when both hold the same guns.
TEST(ShopTable, TheGarageSellsTheGunsTheLevelsArmWithInTheSameOrder) {
    const auto shop = loadShopTable(std::string(PC_SOURCE_DIR) + "/content/shop.json");
    const auto guns = loadGunTable(std::string(PC_SOURCE_DIR) + "/content/guns.json");
    ASSERT_TRUE(shop.table) << shop.error;
    ASSERT_TRUE(guns.table) << guns.error;
    // Equal sizes are asserted first because the loop uses one index for both lists.
    ASSERT_EQ(shop.table->guns.size(), guns.table->guns.size());
    for (size_t i = 0; i < guns.table->guns.size(); ++i)
        EXPECT_EQ(shop.table->guns[i].name, guns.table->guns[i].name) << "gun " << i + 1;
}

}  // namespace
