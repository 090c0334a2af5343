/*
 * Turns the shop's JSON text into a ShopTable, or into a message that says what is wrong and
 * where. parseShopTable walks the document through Node, which pairs a JSON value with its path
 * and whose readers check presence, type and range. The first failed check throws ContentError,
 * which parseShopTable catches, so rejected content yields a message and no half-filled table.
 * loadShopTable reads the file and passes its path on as the start of those messages.
 */
#include "scenes/shop_table.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/storage/atomic_file.hpp"

namespace patrol {

namespace {

using nlohmann::json;

// A type of its own, so that the catch in parseShopTable can pick out rejected content and turn it
// into a message.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int kMaxPrice = 10000000;

// A place in the document with the path that names it in messages.
class Node {
public:
    // Keeps a reference, so the json document must outlive the nodes made from it; parseShopTable
    // declares it before the try block that uses them.
    Node(const json& j, std::string where) : j_(j), where_(std::move(where)) {}

    // With where_ "shop.json.vehicles[2]" and field "price" the message begins
    // "shop.json.vehicles[2].price: "; an empty field blames the node itself and adds no dot.
    [[noreturn]] void fail(const std::string& field, const std::string& why) const {
        throw ContentError(where_ + (field.empty() ? "" : "." + field) + ": " + why);
    }
    const json& raw() const { return j_; }
    void expectObject() const {
        if (!j_.is_object()) fail("", "expected an object");
    }
    Node child(const char* key) const {
        // The const operator[] needs an existing key, hence contains() first. That is also false
        // when the value is not an object, so such a value is reported as a missing key, as is an
        // explicit null.
        if (!j_.contains(key) || j_[key].is_null()) fail(key, "missing");
        return Node(j_[key], where_ + "." + key);
    }
    /// The list under `key`, with between `lo` and `hi` entries.
    std::vector<Node> list(const char* key, size_t lo, size_t hi) const {
        const Node l = child(key);
        if (!l.j_.is_array()) l.fail("", "expected a list");
        if (l.j_.size() < lo || l.j_.size() > hi)
            l.fail("", "must hold " +
                           (lo == hi ? std::to_string(lo) + (lo == 1 ? " entry" : " entries")
                                     : std::to_string(lo) + " to " + std::to_string(hi) + " entries") +
                           ", not " + std::to_string(l.j_.size()));
        // Each entry refers to the document's own element and not to l, so the nodes stay valid
        // after l is gone.
        std::vector<Node> out;
        for (size_t i = 0; i < l.j_.size(); ++i)
            out.emplace_back(l.j_[i], l.where_ + "[" + std::to_string(i) + "]");
        return out;
    }
    std::string text(const char* key) const {
        const Node n = child(key);
        if (!n.j_.is_string()) fail(key, "expected text");
        std::string s = n.j_.get<std::string>();
        if (s.empty()) fail(key, "must not be empty");
        return s;
    }
    int integer(const char* key, int lo, int hi) const {
        const Node n = child(key);
        // Only numbers stored as integers pass: 5 does, 5.0 is a float and fails. The value is
        // then read as long long, so that one too large for int meets the range check before it is
        // narrowed.
        if (!n.j_.is_number_integer()) fail(key, "expected a whole number");
        const long long v = n.j_.get<long long>();
        if (v < lo || v > hi)
            fail(key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
        return static_cast<int>(v);
    }
    engine::Color color(const char* key) const {
        const std::string s = text(key);
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // Past this test s has exactly seven characters, so indexes 1 to 6 below exist. "#FF8000"
        // gives 1.0, 128 / 255 = 0.502 and 0.0, with alpha fixed at 1.
        if (s.size() != 7 || s[0] != '#') fail(key, "expected a colour as #RRGGBB");
        float rgb[3];
        for (int i = 0; i < 3; ++i) {
            const int hi = hex(s[static_cast<size_t>(1 + 2 * i)]);
            const int lo = hex(s[static_cast<size_t>(2 + 2 * i)]);
            if (hi < 0 || lo < 0) fail(key, "expected a colour as #RRGGBB");
            rgb[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {rgb[0], rgb[1], rgb[2], 1.0f};
    }

private:
    const json& j_;
    std::string where_;
};

std::vector<VehicleLook> looks(const Node& modes, const char* key, size_t count) {
    std::vector<VehicleLook> out;
    for (const Node& v : modes.list(key, count, count)) {
        v.expectObject();
        VehicleLook look{v.text("name"), {}};
        for (const Node& p : v.list("textures", 1, 8)) {
            p.expectObject();
            look.paints.push_back({p.text("name"), p.color("color")});
        }
        out.push_back(std::move(look));
    }
    return out;
}

}  // namespace

ShopTableLoad parseShopTable(const std::string& source, const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        return {std::nullopt, source + ": not valid JSON (" + e.what() + ")"};
    }
    try {
        const Node root(j, source);
        root.expectObject();
        ShopTable t;
        t.texturePrice = root.integer("texturePrice", 0, kMaxPrice);
        for (const Node& v : root.list("vehicles", 1, ShopTable::kMaxVehicles)) {
            v.expectObject();
            t.vehicles.push_back({v.integer("price", 0, kMaxPrice), v.integer("speed", 0, 100),
                                  v.integer("acceleration", 0, 100), v.integer("handling", 0, 100),
                                  v.integer("braking", 0, 100)});
        }
        // Prices and figures are shared by the modes, so each mode has one vehicle per entry.
        const Node modes = root.child("modes");
        modes.expectObject();
        // With three entries in "vehicles", each of these lists must hold exactly three, which is
        // why the vehicles are read first.
        t.bikes = looks(modes, "bike", t.vehicles.size());
        t.boats = looks(modes, "boat", t.vehicles.size());
        t.dogs = looks(modes, "dog", t.vehicles.size());
        for (const Node& c : root.list("characters", 1, ShopTable::kMaxCharacters)) {
            c.expectObject();
            t.characters.push_back({c.text("name"), c.integer("price", 0, kMaxPrice),
                                    c.integer("health", 0, 100), c.integer("armour", 0, 100),
                                    c.integer("stamina", 0, 100)});
        }
        for (const Node& g : root.list("guns", 1, ShopTable::kMaxGuns)) {
            g.expectObject();
            t.guns.push_back({g.text("name"), g.integer("price", 0, kMaxPrice), g.integer("damage", 0, 100),
                              g.integer("fireRate", 0, 100), g.integer("range", 0, 100),
                              g.integer("magazine", 1, 1000)});
        }
        return {std::move(t), {}};
    } catch (const ContentError& e) {
        return {std::nullopt, e.what()};
    }
}

ShopTableLoad loadShopTable(const std::string& path) {
    std::string error;
    const auto text = engine::AtomicFile::read(path, &error, 1u << 20);
    // The reader's own error goes out unchanged; only parsing puts the path in front.
    if (!text) return {std::nullopt, error};
    return parseShopTable(path, *text);
}

}  // namespace patrol
