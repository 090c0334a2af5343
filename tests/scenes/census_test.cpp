// Every component class the game defines is placed in a scene a player reaches. The classes are
// read from the sources under src/ (each class that derives, directly or through other classes,
// from the engine's Component), so a new class fails here until a scene adds it or it is listed
// below with its reason. The scenes are the shipped ones: the first scene, the menus, the
// garage, every mode's first level and free mode's two areas, each built from content/ and run
// for a few seconds, so what a scene adds as it starts counts too.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "scenes/game_scenes.hpp"
#include "support/game/shipped_game.hpp"

namespace {

// What no shipped scene holds, one reason each. An entry that a scene comes to place fails the
// test as well, so the list only shrinks.
const std::map<std::string, std::string>& notPlaced() {
    static const std::map<std::string, std::string> list = {
        {"ConsentScript",
         "a build carries one consent screen: the first scene has ConsentHandler, kept in the save"},
        {"DragMouseOrbitForBoat", "the garage's quay shows the boats with a camera that follows them"},
        {"DragMouseOrbitForCar", "the garage has no car stand: its jeeps come with their showroom models"},
        {"KillTarget", "practice targets of the level tables' \"target\" enemy; no shipped level has one"},
        {"OffItem", "a marker no shipped scene data uses"},
        {"PEDestoryTimed", "a marker no shipped scene data uses"},
        {"Pad",
         "a single pad whose values nothing reads; the scenes' thumb pads are TouchPads and MultiplePads"},
        {"test_pad_Editor", "an editor-only stand-in for the touch pads"},
    };
    return list;
}

// What a scene adds only in play, when something happens: the census of a loaded scene cannot
// see these, so each names the event, and a prefab under src/scenes must add it.
const std::map<std::string, std::string>& spawnedInPlay() {
    static const std::map<std::string, std::string> list = {
        {"AutoDestroy", "the bursts, impacts and shell casings of a shot"},
        {"DestroyMe", "the sparkles where a power-up is taken"},
        {"PowerUpPickup", "the magnet and invincibility power-ups a fallen gunman leaves"},
    };
    return list;
}

// --- The classes of the sources ---------------------------------------------------------------

struct SourceClass {
    std::vector<std::string> bases;  // unqualified names
    std::string file;
    bool engine = false;  // defined under src/platform
    std::string twin;     // another file that declares a class of this name
};

std::string unqualified(std::string name) {
    if (size_t angle = name.find('<'); angle != std::string::npos) name.resize(angle);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string withoutComments(const std::string& text) {
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text, comments, " ");
}

// The base list "public A, private ns::B<C, D>" as its unqualified names.
std::vector<std::string> basesOf(const std::string& list) {
    std::vector<std::string> out;
    std::string current;
    int depth = 0;
    auto flush = [&] {
        std::istringstream words(current);
        std::string word, last;
        while (words >> word) {
            if (word != "public" && word != "protected" && word != "private" && word != "virtual")
                last = word;
        }
        if (!last.empty()) out.push_back(unqualified(last));
        current.clear();
    };
    for (char c : list) {
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (c == ',' && depth == 0) {
            flush();
            continue;
        }
        current += depth > 0 && c == ' ' ? '_' : c;  // keeps template arguments in one word
    }
    flush();
    return out;
}

std::map<std::string, SourceClass> scanSources(const std::filesystem::path& root) {
    static const std::regex declaration(R"(\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^{;()]*)\{)");
    std::map<std::string, SourceClass> classes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".hpp" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = withoutComments(text.str());
        const std::string file = std::filesystem::relative(entry.path(), root).string();
        for (std::sregex_iterator it(code.begin(), code.end(), declaration), end; it != end; ++it) {
            const std::string name = (*it)[1];
            SourceClass found{basesOf((*it)[2]), file, file.rfind("platform/", 0) == 0, {}};
            auto [slot, fresh] = classes.emplace(name, found);
            if (!fresh && slot->second.file != file) slot->second.twin = file;
        }
    }
    return classes;
}

bool derivesFromComponent(const std::map<std::string, SourceClass>& classes, const std::string& name,
                          std::set<std::string>& seen) {
    if (name == "Component") return true;
    if (!seen.insert(name).second) return false;
    auto it = classes.find(name);
    if (it == classes.end()) return false;
    for (const std::string& base : it->second.bases) {
        if (derivesFromComponent(classes, base, seen)) return true;
    }
    return false;
}

// --- The components the built scenes hold -------------------------------------------------------

std::string classNameOf(const engine::Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return unqualified(status == 0 && readable ? readable.get() : mangled);
}

// Adds the class of every component in the world, with the classes it derives from: a base
// class is placed through the classes built on it.
void takeCensus(const engine::World& world, const std::map<std::string, SourceClass>& classes,
                std::set<std::string>& placed) {
    std::function<void(const std::string&)> mark = [&](const std::string& name) {
        if (!placed.insert(name).second) return;
        if (auto it = classes.find(name); it != classes.end()) {
            for (const std::string& base : it->second.bases) mark(base);
        }
    };
    world.forEachObject([&](engine::GameObject& object) {
        for (const auto& component : object.components()) mark(classNameOf(*component));
    });
}

void runCounting(engine::World& world, int frames, const std::map<std::string, SourceClass>& classes,
                 std::set<std::string>& placed) {
    takeCensus(world, classes, placed);
    for (int i = 0; i < frames; ++i) {
        world.runFrames(1);
        takeCensus(world, classes, placed);
    }
}

struct Census {
    std::map<std::string, SourceClass> classes;
    std::set<std::string> gameComponents;
    std::set<std::string> placed;
    std::string clash;
    int levelsBuilt = 0;
};

const Census& census() {
    static const Census result = [] {
        engine::Log::setConsole(false);
        Census c;
        c.classes = scanSources(PC_SOURCE_DIR "/src");
        for (const auto& [name, cls] : c.classes) {
            std::set<std::string> seen;
            if (cls.engine || !derivesFromComponent(c.classes, name, seen)) continue;
            c.gameComponents.insert(name);
            if (!cls.twin.empty()) c.clash += name + " (" + cls.file + ", " + cls.twin + ") ";
        }
        // Three seconds of the menus (their loading bars and timed panels), half a second of a
        // level: what its objects add as they start.
        constexpr int kMenuFrames = 180;
        constexpr int kLevelFrames = 30;
        {
            // The first scene, then the menus and the garage as the player goes through them.
            game_fixture::ShippedGame game(1, 1);
            for (int scene : {0, 1, 3}) {
                game.world.loadSceneNow(scene);
                runCounting(game.world, kMenuFrames, c.classes, c.placed);
            }
        }
        // Every level of every mode, free mode's city and endless missions among them.
        std::array<int, patrol::kModeCount> levelCounts{};
        {
            engine::World probe;
            EXPECT_EQ(patrol::registerGameScenes(probe, PC_SOURCE_DIR "/content", &levelCounts), "");
        }
        for (int mode = 1; mode <= patrol::kModeCount; ++mode) {
            for (int level = 1; level <= levelCounts[static_cast<size_t>(mode - 1)]; ++level) {
                game_fixture::ShippedGame game(mode, level);
                runCounting(game.world, kLevelFrames, c.classes, c.placed);
                c.levelsBuilt += 1;
            }
        }
        return c;
    }();
    return result;
}

TEST(ComponentCensus, TheSourcesAreReadWhole) {
    const Census& c = census();
    EXPECT_EQ(c.clash, "") << "two classes of one name: the census cannot tell them apart";
    // Classes of every kind of declaration: plain, final, two bases, a base of the engine's own
    // built on Behaviour, and a game class built on another game class.
    for (const char* name : {"LevelManager", "DataHandler", "WatchAds", "DroneMovement",
                             "DragMouseOrbitForCar", "DragMouseOrbit", "CheckPointTemplate"})
        EXPECT_TRUE(c.gameComponents.count(name)) << name;
    for (const char* name : {"Rigidbody", "Button", "Component", "HeadlessDriver"})
        EXPECT_FALSE(c.gameComponents.count(name)) << name;
    EXPECT_TRUE(c.placed.count("LevelManager"));
    EXPECT_TRUE(c.placed.count("MainMenuHandler"));
    EXPECT_GT(c.levelsBuilt, 100);
}

TEST(ComponentCensus, EveryGameComponentIsPlacedOrListedWithItsReason) {
    const Census& c = census();
    std::string missing;
    for (const std::string& name : c.gameComponents) {
        if (!c.placed.count(name) && !notPlaced().count(name) && !spawnedInPlay().count(name))
            missing += "\n  " + name + " (" + c.classes.at(name).file + ")";
    }
    EXPECT_EQ(missing, "") << "components no shipped scene adds: place them, or list them with a reason";
}

TEST(ComponentCensus, TheNotPlacedListHoldsOnlyUnplacedGameComponents) {
    const Census& c = census();
    for (const auto& [name, reason] : notPlaced()) {
        EXPECT_TRUE(c.gameComponents.count(name)) << name << " is no component of the game";
        EXPECT_FALSE(c.placed.count(name)) << name << " is placed now: take it off the list";
        EXPECT_FALSE(reason.empty()) << name;
    }
}

TEST(ComponentCensus, WhatIsSpawnedInPlayIsAddedByAPrefab) {
    const Census& c = census();
    std::string prefabs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PC_SOURCE_DIR "/src/scenes")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        prefabs += text.str();
    }
    for (const auto& [name, reason] : spawnedInPlay()) {
        EXPECT_TRUE(c.gameComponents.count(name)) << name << " is no component of the game";
        EXPECT_FALSE(c.placed.count(name)) << name << " is placed at load now: take it off the list";
        EXPECT_FALSE(notPlaced().count(name)) << name << " is on both lists";
        EXPECT_NE(prefabs.find("addComponent<" + name + ">"), std::string::npos)
            << name << " (" << reason << "): no prefab adds it";
    }
}

}  // namespace
