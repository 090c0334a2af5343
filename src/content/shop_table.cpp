/*
 * Reads the shop's JSON text into a ShopTable and checks ranges, list lengths and colours on the
 * way. loadShopTable fetches the text and passes it to parseShopTable, whose callback fills one
 * local table from the root object down. The vehicle prices come first, because their count fixes
 * how long each mode's list must be. The caller gets either a whole table or an error text, never
 * a half-filled table.
 */
#include "content/shop_table.hpp"

#include "platform/content/content_reader.hpp"
#include "platform/storage/atomic_file.hpp"

namespace patrol {

namespace {

using engine::content::Reader;

constexpr int kMaxPrice = 10000000;

// A paint's colour as "#RRGGBB".
engine::Color color(const Reader& r, const char* key) {
    // Turns each pair of hex digits into one channel from 0 to 1; alpha is always 1.
    const std::string s = r.filledText(key);
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // The length is checked before the loop, which reads s[1] to s[6].
    if (s.size() != 7 || s[0] != '#') r.fail(key, "expected a colour as #RRGGBB");
    float rgb[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = hex(s[static_cast<size_t>(1 + 2 * i)]);
        const int lo = hex(s[static_cast<size_t>(2 + 2 * i)]);
        if (hi < 0 || lo < 0) r.fail(key, "expected a colour as #RRGGBB");
        // For "#FF8000" the second pass reads '8' and '0', giving 8 * 16 + 0 = 128, and 128 / 255
        // is about 0.502.
        rgb[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {rgb[0], rgb[1], rgb[2], 1.0f};
}

// Passing count as both the lower and the upper bound demands exactly one entry per vehicle, so
// index n means the same vehicle here and in ShopTable::vehicles.
std::vector<VehicleLook> looks(const Reader& modes, const char* key, size_t count) {
    std::vector<VehicleLook> out;
    for (const Reader& v : modes.list(key, count, count)) {
        v.expectObject();
        VehicleLook look{v.filledText("name"), {}};
        for (const Reader& p : v.list("textures", 1, 8)) {
            p.expectObject();
            look.paints.push_back({p.filledText("name"), color(p, "color")});
        }
        out.push_back(std::move(look));
    }
    return out;
}

}  // namespace

ShopTableLoad parseShopTable(const std::string& source, const std::string& text) {
    ShopTable t;
    const std::string error = engine::content::readContent(source, text, [&](const Reader& root) {
        root.expectObject();
        t.texturePrice = root.integer("texturePrice", 0, kMaxPrice);
        for (const Reader& v : root.list("vehicles", 1, ShopTable::kMaxVehicles)) {
            v.expectObject();
            // The braces fill VehicleSpec by position, so the order of these reads must follow the
            // order of its fields; two swapped ints would still compile.
            t.vehicles.push_back({v.integer("price", 0, kMaxPrice), v.integer("speed", 0, 100),
                                  v.integer("acceleration", 0, 100), v.integer("handling", 0, 100),
                                  v.integer("braking", 0, 100)});
        }
        // Prices and figures are shared by the modes, so each mode has one vehicle per entry.
        const Reader modes = root.child("modes");
        modes.expectObject();
        t.bikes = looks(modes, "bike", t.vehicles.size());
        t.boats = looks(modes, "boat", t.vehicles.size());
        t.dogs = looks(modes, "dog", t.vehicles.size());
        // The jeeps' and helicopters' paints came later: a table without them keeps its
        // vehicles in their own colours.
        if (modes.has("jeep")) t.jeeps = looks(modes, "jeep", t.vehicles.size());
        // Without the key the list stays empty, so code that indexes jeeps or helis by vehicle
        // must check the size first.
        if (modes.has("heli")) t.helis = looks(modes, "heli", t.vehicles.size());
        for (const Reader& c : root.list("characters", 1, ShopTable::kMaxCharacters)) {
            c.expectObject();
            t.characters.push_back({c.filledText("name"), c.integer("price", 0, kMaxPrice),
                                    c.integer("health", 0, 100), c.integer("armour", 0, 100),
                                    c.integer("stamina", 0, 100)});
        }
        for (const Reader& g : root.list("guns", 1, ShopTable::kMaxGuns)) {
            g.expectObject();
            // A magazine must hold at least 1 round, while the other figures may be 0.
            t.guns.push_back({g.filledText("name"), g.integer("price", 0, kMaxPrice),
                              g.integer("damage", 0, 100), g.integer("fireRate", 0, 100),
                              g.integer("range", 0, 100), g.integer("magazine", 1, 1000)});
        }
    });
    // An error can come after some lists were already filled, so t is dropped as a whole here.
    if (!error.empty()) return {std::nullopt, error};
    return {std::move(t), {}};
}

ShopTableLoad loadShopTable(const std::string& path) {
    std::string error;
    const auto text = engine::AtomicFile::read(path, &error, 1u << 20);
    if (!text) return {std::nullopt, error};
    // The path doubles as the source name, so messages from the parser point to the file that was
    // read.
    return parseShopTable(path, *text);
}

}  // namespace patrol
