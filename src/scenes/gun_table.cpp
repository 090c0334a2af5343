/*
 * Turns the JSON text of a gun list into a GunTable, or into an error message when something in it
 * is refused. Loading reads the file and hands its text to the parser, which checks the list and
 * converts the entries in order. Each entry starts from the defaults of GunTuning, and values
 * present in the JSON replace them after a type and range check. The first failed check throws,
 * and the parser turns that into a result without a table, so callers never get a partly filled
 * one.
 */
#include "scenes/gun_table.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/packages/weaponkit/kit_gun.hpp"
#include "platform/storage/atomic_file.hpp"

namespace patrol {

namespace {

using nlohmann::json;

struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the fields of one object, naming "where.field" in every complaint.
class Fields {
public:
    Fields(const json& j, std::string where) : j_(j), where_(std::move(where)) {}

    // Never returns, so code after a failed check can rely on that check. An empty field leaves
    // out the dot and blames the object itself, as in "guns[2]: expected a gun object".
    [[noreturn]] void fail(const std::string& field, const std::string& why) const {
        throw ContentError(where_ + (field.empty() ? "" : "." + field) + ": " + why);
    }
    // An explicit null counts as absent, so it takes the default or, for required text, fails as
    // missing.
    bool has(const char* key) const { return j_.contains(key) && !j_[key].is_null(); }
    std::string text(const char* key, std::optional<std::string> def = std::nullopt) const {
        if (!has(key)) {
            if (def) return *def;
            fail(key, "missing");
        }
        if (!j_[key].is_string()) fail(key, "expected text");
        return j_[key].get<std::string>();
    }
    // The default is returned without a range check; only values from the JSON are held to lo and
    // hi, both inclusive.
    float number(const char* key, float def, float lo, float hi) const {
        if (!has(key)) return def;
        if (!j_[key].is_number()) fail(key, "expected a number");
        const double v = j_[key].get<double>();
        if (!std::isfinite(v) || v < lo || v > hi)
            fail(key,
                 "must be between " + trim(lo) + " and " + trim(hi) + ", not " + trim(static_cast<float>(v)));
        return static_cast<float>(v);
    }
    int integer(const char* key, int def, int lo, int hi) const {
        if (!has(key)) return def;
        // A value written as 3.0 is refused too, since the parser stores it as floating point.
        if (!j_[key].is_number_integer()) fail(key, "expected a whole number");
        // Compared at full width before narrowing, so 5000000000 is refused instead of wrapping
        // into a plausible int.
        const long long v = j_[key].get<long long>();
        if (v < lo || v > hi)
            fail(key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
        return static_cast<int>(v);
    }

private:
    static std::string trim(float v) {
        std::string s = std::to_string(v);
        // The decimal point stops the erasing: "120.000000" becomes "120." and then "120", while
        // "0.020000" becomes "0.02".
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    // Held by reference, so the JSON value must outlive this reader.
    const json& j_;
    std::string where_;
};

GunTuning gun(const json& j, const std::string& where) {
    const Fields f(j, where);
    if (!j.is_object()) f.fail("", "expected a gun object");
    GunTuning g;
    g.name = f.text("name");
    if (g.name.empty()) f.fail("name", "must not be empty");
    g.kind = f.text("kind", "shooter");
    engine::weaponkit::GunKind kitKind{};
    // "shooter" is accepted here without asking the kit. For other names the lookup serves only as
    // a check: kitKind is dropped and the text is kept.
    if (g.kind != "shooter" && !engine::weaponkit::gunKindFromName(g.kind, kitKind)) {
        f.fail("kind", "unknown gun kind '" + g.kind +
                           "' (shooter, dual_pistol, shotgun, minigun, machine_gun or rocket_launcher)");
    }
    g.sound = f.text("sound", g.sound);
    if (g.sound.empty()) f.fail("sound", "must not be empty");
    g.damage = f.number("damage", g.damage, 0.0f, 100000.0f);
    g.range = f.number("range", g.range, 1.0f, 2000.0f);
    g.force = f.number("force", g.force, 0.0f, 100000.0f);
    g.spreadNormal = f.number("spreadNormal", g.spreadNormal, 0.0f, 1.0f);
    g.spreadAim = f.number("spreadAim", g.spreadAim, 0.0f, 1.0f);
    g.projectiles = f.integer("projectiles", g.projectiles, 1, 32);
    g.magazine = f.integer("magazine", g.magazine, 1, 1000);
    g.reserve = f.integer("reserve", g.reserve, 0, 100000);
    g.fireTime = f.number("fireTime", g.fireTime, 0.02f, 10.0f);
    g.fireAnimSpeed = f.number("fireAnimSpeed", g.fireAnimSpeed, 0.1f, 10.0f);
    g.reloadTime = f.number("reloadTime", g.reloadTime, 0.1f, 20.0f);
    g.aimFOV = f.number("aimFOV", g.aimFOV, 5.0f, 120.0f);
    g.normalFOV = f.number("normalFOV", g.normalFOV, 5.0f, 120.0f);
    // Checked once both values are settled, so a default can also clash with a value from the
    // file. Equal angles pass.
    if (g.aimFOV > g.normalFOV) f.fail("aimFOV", "must not be wider than normalFOV");
    g.spinUp = f.number("spinUp", g.spinUp, 0.0f, 10.0f);
    g.rocketSpeed = f.number("rocketSpeed", g.rocketSpeed, 1.0f, 500.0f);
    return g;
}

}  // namespace

GunTableLoad parseGunTable(const std::string& source, const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        return {std::nullopt, source + ": not valid JSON (" + e.what() + ")"};
    }
    try {
        const Fields root(j, source);
        if (!j.is_object() || !root.has("guns")) root.fail("guns", "missing");
        const json& list = j["guns"];
        if (!list.is_array()) root.fail("guns", "expected a list of guns");
        // The count must match exactly, because a gun's position in the list is its slot.
        if (static_cast<int>(list.size()) != kGunSlots)
            root.fail("guns", "must list the " + std::to_string(kGunSlots) + " guns of the save file, not " +
                                  std::to_string(list.size()));
        GunTable table;
        for (size_t i = 0; i < list.size(); ++i)
            table.guns.push_back(gun(list[i], source + ".guns[" + std::to_string(i) + "]"));
        return {std::move(table), {}};
    } catch (const ContentError& e) {
        return {std::nullopt, e.what()};
    }
}

GunTableLoad loadGunTable(const std::string& path) {
    std::string error;
    const auto text = engine::AtomicFile::read(path, &error, 1u << 20);
    // The read error is passed on as it stands; parse errors get the path in front through source.
    if (!text) return {std::nullopt, error};
    return parseGunTable(path, *text);
}

}  // namespace patrol
