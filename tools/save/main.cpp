// patrolcity-save: the save file as JSON and back.
//   patrolcity-save dump FILE         the record as JSON, members in file order, null for null
//   patrolcity-save write JSON FILE   a record from JSON, written the way the game saves it
//   patrolcity-save check FILE        exit 0 for a readable GameData, 1 with the reason
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "session/game_data_codec.hpp"
#include "session/save_load_manager.hpp"

namespace {

using Json = nlohmann::ordered_json;
using patrol::GameData;
using patrol::RecordList;

// Keeps three cases apart that `write` must be able to restore: an absent list becomes null, an
// empty one becomes [], and an empty slot inside a list becomes a null element, as in
// [{"isUnlock": true}, null]. `element` is called only for slots that hold a value.
template <class T, class F>
Json listToJson(const std::optional<RecordList<T>>& list, F element) {
    if (!list) return nullptr;
    Json out = Json::array();
    for (const auto& e : *list) out.push_back(e ? element(*e) : Json(nullptr));
    return out;
}

// The JSON type keeps insertion order, so the order of these assignments is the order of the
// printed members. A member added here must also be added to `fromJson`, which refuses names it
// does not know.
Json toJson(const GameData& d) {
    auto bike = [](const patrol::PlayerBike& b) { return Json{{"isUnlock", b.isUnlock}}; };
    Json j;
    j["isFirstTime"] = d.isFirstTime;
    j["isConsentAccept"] = d.isConsentAccept;
    j["isUnlimitedAmmo"] = d.isUnlimitedAmmo;
    j["coins"] = d.coins;
    j["chapters"] = listToJson(d.chapters, [](const patrol::Chapters& c) {
        return Json{{"isUnlock", c.isUnlock}, {"unlockLevels", c.unlockLevels}};
    });
    j["continuesDaysPlaying"] = d.continuesDaysPlaying;
    j["Bikes"] = listToJson(d.Bikes, bike);
    j["Cars"] = listToJson(d.Cars, bike);
    j["Boats"] = listToJson(d.Boats, bike);
    j["Trucks"] = listToJson(d.Trucks, bike);
    j["Hele"] = listToJson(d.Hele, bike);
    j["Guns"] = listToJson(d.Guns, [](const patrol::PlayerGun& g) {
        return Json{{"isUnlock", g.isUnlock}, {"Ammo", g.Ammo}};
    });
    if (d.oldDate) {
        const auto& t = *d.oldDate;
        j["oldDate"] = Json{{"year", t.year}, {"month", t.month},   {"day", t.day},
                            {"hour", t.hour}, {"minute", t.minute}, {"second", t.second}};
    } else {
        j["oldDate"] = nullptr;
    }
    j["character"] = listToJson(d.character, [](const patrol::Character& c) {
        return Json{{"isUnlock", c.isUnlock}};
    });
    return j;
}

// Thrown by the readers below and caught in `main`, which prints `why` after the file name.
struct BadJson {
    std::string why;
};

/// Reads a JSON object that must have exactly the members `names`.
class Fields {
public:
    // All names are checked up front, in both directions: a misspelt member is reported as unknown
    // instead of being ignored, and an absent one is reported instead of getting a default. After
    // this the getters can use `at` on any listed name without it failing.
    Fields(const Json& j, std::string where, std::initializer_list<const char*> names)
        : j_(j), where_(std::move(where)) {
        if (!j.is_object()) throw BadJson{where_ + " must be an object"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* n : names) known = known || it.key() == n;
            if (!known) throw BadJson{where_ + " has the unknown member \"" + it.key() + "\""};
        }
        for (const char* n : names) {
            if (!j.contains(n)) throw BadJson{where_ + " lacks the member \"" + n + "\""};
        }
    }
    bool boolean(const char* n) const {
        const Json& v = j_.at(n);
        if (!v.is_boolean()) throw BadJson{where_ + "." + n + " must be true or false"};
        return v.get<bool>();
    }
    // Reads through 64 bits so that a value such as 3000000000 can be compared with the limits and
    // refused, not cut down to 32 bits. A number written with a fraction is refused too, even 5.0.
    std::int32_t int32(const char* n) const {
        const Json& v = j_.at(n);
        if (!v.is_number_integer()) throw BadJson{where_ + "." + n + " must be an integer"};
        const auto x = v.get<std::int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) throw BadJson{where_ + "." + n + " is outside the 32-bit range"};
        return static_cast<std::int32_t>(x);
    }
    const Json& at(const char* n) const { return j_.at(n); }
    std::string path(const char* n) const { return where_ + "." + n; }

private:
    // Only a reference: the JSON value must outlive this object.
    const Json& j_;
    std::string where_;
};

// Inverse of `listToJson`: null gives no list, [] gives an empty one, and a null element gives an
// empty slot, so positions in the list are kept.
template <class T, class F>
std::optional<RecordList<T>> listFromJson(const Fields& f, const char* name, F element) {
    const Json& v = f.at(name);
    if (v.is_null()) return std::nullopt;
    if (!v.is_array()) throw BadJson{f.path(name) + " must be an array or null"};
    RecordList<T> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i].is_null()) {
            out.emplace_back(std::nullopt);
        } else {
            // The element's position goes into its path, so a bad value in the third gun is
            // reported as "the record.Guns[2].Ammo must be an integer".
            out.emplace_back(element(v[i], f.path(name) + "[" + std::to_string(i) + "]"));
        }
    }
    return out;
}

// Every member must be present, even those that may be null; their order in the JSON does not
// matter. The first problem found ends the reading with a `BadJson`, so no partly filled record is
// returned.
GameData fromJson(const Json& j) {
    const Fields f(
        j, "the record",
        {"isFirstTime", "isConsentAccept", "isUnlimitedAmmo", "coins", "chapters", "continuesDaysPlaying",
         "Bikes", "Cars", "Boats", "Trucks", "Hele", "Guns", "oldDate", "character"});
    // Serves all five vehicle lists, which share one element type.
    auto bike = [](const Json& e, const std::string& at) {
        return patrol::PlayerBike{Fields(e, at, {"isUnlock"}).boolean("isUnlock")};
    };
    GameData d;
    d.isFirstTime = f.boolean("isFirstTime");
    d.isConsentAccept = f.boolean("isConsentAccept");
    d.isUnlimitedAmmo = f.boolean("isUnlimitedAmmo");
    d.coins = f.int32("coins");
    d.chapters = listFromJson<patrol::Chapters>(f, "chapters", [](const Json& e, const std::string& at) {
        const Fields c(e, at, {"isUnlock", "unlockLevels"});
        return patrol::Chapters{c.boolean("isUnlock"), c.int32("unlockLevels")};
    });
    d.continuesDaysPlaying = f.int32("continuesDaysPlaying");
    d.Bikes = listFromJson<patrol::PlayerBike>(f, "Bikes", bike);
    d.Cars = listFromJson<patrol::PlayerBike>(f, "Cars", bike);
    d.Boats = listFromJson<patrol::PlayerBike>(f, "Boats", bike);
    d.Trucks = listFromJson<patrol::PlayerBike>(f, "Trucks", bike);
    d.Hele = listFromJson<patrol::PlayerBike>(f, "Hele", bike);
    d.Guns = listFromJson<patrol::PlayerGun>(f, "Guns", [](const Json& e, const std::string& at) {
        const Fields g(e, at, {"isUnlock", "Ammo"});
        return patrol::PlayerGun{g.boolean("isUnlock"), g.int32("Ammo")};
    });
    // A null date leaves `oldDate` empty; an object must have all six parts.
    if (!f.at("oldDate").is_null()) {
        const Fields t(f.at("oldDate"), f.path("oldDate"),
                       {"year", "month", "day", "hour", "minute", "second"});
        d.oldDate = patrol::DateAndTime{t.int32("year"), t.int32("month"),  t.int32("day"),
                                        t.int32("hour"), t.int32("minute"), t.int32("second")};
    }
    d.character = listFromJson<patrol::Character>(f, "character", [](const Json& e, const std::string& at) {
        return patrol::Character{Fields(e, at, {"isUnlock"}).boolean("isUnlock")};
    });
    return d;
}

// Returns the exit code for a bad command line, so that it differs from the 1 used for a file that
// fails.
int usage() {
    std::cerr << "usage: patrolcity-save dump FILE | write JSON FILE | check FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps log lines off the console, so the output of `dump` can be piped on as plain JSON.
    engine::Log::setConsole(false);
    engine::World world;  // the save procedures log through the engine
    const std::string command = argc > 1 ? argv[1] : "";
    // `dump` and `check` read the file the same way and fail alike; on success `check` prints
    // nothing and answers by exit code alone.
    if ((command == "dump" || command == "check") && argc == 3) {
        std::string why;
        const auto data = patrol::SaveLoadManager::readFile(argv[2], &why);
        if (!data) {
            std::cerr << argv[2] << ": " << why << "\n";
            return 1;
        }
        if (command == "dump") std::cout << toJson(*data).dump(2) << "\n";
        return 0;
    }
    if (command == "write" && argc == 4) {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in) {
            std::cerr << "cannot open " << argv[2] << "\n";
            return 1;
        }
        // The whole record is read and checked before `saveTo` is called, so bad JSON leaves the
        // target file untouched.
        GameData data;
        try {
            data = fromJson(Json::parse(in));
        } catch (const Json::parse_error& e) {
            // Text that does not parse is told apart from valid JSON of the wrong shape, which
            // arrives as `BadJson` below.
            std::cerr << argv[2] << ": not JSON: " << e.what() << "\n";
            return 1;
        } catch (const BadJson& e) {
            std::cerr << argv[2] << ": not a GameData: " << e.why << "\n";
            return 1;
        }
        std::string why;
        if (!patrol::SaveLoadManager::saveTo(argv[3], data, &why)) {
            std::cerr << argv[3] << ": " << why << "\n";
            return 1;
        }
        return 0;
    }
    // Reached by an unknown command and by a known one with the wrong number of arguments.
    return usage();
}
