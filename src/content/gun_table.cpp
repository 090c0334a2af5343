/*
 * Turns the text of a gun table into either a GunTable or an error text. The load function reads
 * the file and hands its text to the parser, which checks the length of the list first and then
 * builds the guns in file order, so an entry's place in the list is its slot. A failed check stops
 * the parse, and the partly filled table is dropped with it.
 */
#include "content/gun_table.hpp"

#include "platform/content/content_reader.hpp"
#include "platform/packages/weaponkit/kit_gun.hpp"
#include "platform/storage/atomic_file.hpp"

namespace patrol {

namespace {

using engine::content::Reader;

// The fallbacks are the initialisers of GunTuning: a field passes its own current value, so most
// defaults are changed in the header alone.
GunTuning gun(const Reader& f) {
    f.expectObject("expected a gun object");
    GunTuning g;
    g.name = f.filledText("name");
    g.kind = f.text("kind", "shooter");
    engine::weaponkit::GunKind kitKind{};
    // "shooter" is tested first because it is the game's own gun and skips the kit's lookup.
    // kitKind only receives the lookup's result; the table keeps the kind as text.
    if (g.kind != "shooter" && !engine::weaponkit::gunKindFromName(g.kind, kitKind)) {
        f.fail("kind", "unknown gun kind '" + g.kind +
                           "' (shooter, dual_pistol, shotgun, minigun, machine_gun or rocket_launcher)");
    }
    g.sound = f.filledText("sound", g.sound);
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
    // Compares the values after defaults are filled in: a file that gives only an aimFOV of 70 is
    // refused, as normalFOV stays at 65. Equal angles pass.
    if (g.aimFOV > g.normalFOV) f.fail("aimFOV", "must not be wider than normalFOV");
    g.spinUp = f.number("spinUp", g.spinUp, 0.0f, 10.0f);
    g.rocketSpeed = f.number("rocketSpeed", g.rocketSpeed, 1.0f, 500.0f);
    return g;
}

}  // namespace

GunTableLoad parseGunTable(const std::string& source, const std::string& text) {
    GunTable table;
    const std::string error = engine::content::readContent(source, text, [&](const Reader& root) {
        if (!root.isObject() || !root.has("guns")) root.fail("guns", "missing");
        const Reader list = root.child("guns");
        if (!list.isArray()) root.fail("guns", "expected a list of guns");
        // Checked before any gun is read, because a gun is known by its index alone: a missing
        // entry would shift the later ones into the wrong slots.
        if (static_cast<int>(list.size()) != kGunSlots)
            root.fail("guns", "must list the " + std::to_string(kGunSlots) + " guns of the save file, not " +
                                  std::to_string(list.size()));
        for (size_t i = 0; i < list.size(); ++i) table.guns.push_back(gun(list.at(i)));
    });
    if (!error.empty()) return {std::nullopt, error};
    return {std::move(table), {}};
}

GunTableLoad loadGunTable(const std::string& path) {
    std::string error;
    const auto text = engine::AtomicFile::read(path, &error, 1u << 20);
    if (!text) return {std::nullopt, error};
    return parseGunTable(path, *text);
}

}  // namespace patrol
