/*
 * Reads the mode files of a content folder twice over: once as bare JSON, to list the levels, and
 * once through the game's own parser, to learn whether the table loads. The first reading survives
 * a failure of the second, so a broken table still yields its levels, each carrying the load
 * error. Lookups then go by mode number and by a level's position, counted from 1.
 */
#include "level_catalog.hpp"

#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.hpp"
#include "session/game_mode.hpp"

namespace patrol::levels {

const CatalogMode* Catalog::findMode(int mode) const {
    for (const CatalogMode& m : modes)
        if (m.mode == mode) return &m;
    return nullptr;
}

const CatalogLevel* Catalog::find(int mode, int number) const {
    const CatalogMode* m = findMode(mode);
    // The test for numbers below 1 comes before the cast, which would turn 0 or a negative number
    // into a huge index. The pointer returned points into this catalog and lasts no longer than
    // its vectors.
    if (m == nullptr || number < 1 || static_cast<size_t>(number) > m->levels.size()) return nullptr;
    return &m->levels[static_cast<size_t>(number - 1)];
}

namespace {

// The levels as the raw JSON has them, whatever the checks of the game's loader would say.
std::vector<CatalogLevel> rawLevels(int mode, const std::string& text) {
    std::vector<CatalogLevel> out;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("levels") || !j["levels"].is_array()) return out;
    int n = 0;
    for (const auto& entry : j["levels"]) {
        CatalogLevel level;
        level.mode = mode;
        // Malformed entries are counted too, so a level's number stays its position plus one, as
        // `find` expects.
        level.number = ++n;
        if (entry.is_object()) {
            if (entry.contains("name") && entry["name"].is_string())
                level.name = entry["name"].get<std::string>();
            if (entry.contains("timeLimit") && entry["timeLimit"].is_number())
                level.timed = entry["timeLimit"].get<double>() > 0.0;
            if (entry.contains("steps") && entry["steps"].is_array()) {
                for (const auto& step : entry["steps"]) {
                    const bool named = step.is_object() && step.contains("kind") && step["kind"].is_string();
                    // The "?" holds the place of an unreadable step, so that kinds can still be
                    // indexed by step.
                    level.kinds.push_back(named ? step["kind"].get<std::string>() : "?");
                }
            }
        }
        out.push_back(std::move(level));
    }
    return out;
}

}  // namespace

Catalog readCatalog(const std::string& contentDir) {
    Catalog catalog;
    for (int m = 1; m <= kModeCount; ++m) {
        CatalogMode mode;
        mode.mode = m;
        mode.path = contentDir + "/levels/mode" + std::to_string(m) + ".json";
        // A skipped mode leaves no gap in `modes`, so the index there is not the mode number less
        // one.
        if (!engine::AtomicFile::exists(mode.path)) continue;
        std::string error;
        const auto text = engine::AtomicFile::read(mode.path, &error, 4u << 20);
        if (!text) {
            mode.loadError = mode.path + ": " + error;
        } else {
            mode.levels = rawLevels(m, *text);
            ModeTableLoad load = parseModeTable(mode.path, *text);
            if (!load.table) {
                mode.loadError = load.error;
            } else if (load.table->mode != m) {
                mode.loadError = mode.path + ".mode: the file of mode " + std::to_string(m) + " says mode " +
                                 std::to_string(load.table->mode);
            } else {
                mode.table = std::move(load.table);
            }
        }
        if (!mode.loadError.empty()) {
            for (CatalogLevel& level : mode.levels) level.loadError = mode.loadError;
        }
        catalog.modes.push_back(std::move(mode));
    }
    return catalog;
}

std::string rowReasonForLoadError(const std::string& error) {
    const std::string marker = "unknown step kind '";
    const size_t at = error.find(marker);
    if (at == std::string::npos) return error;
    const size_t from = at + marker.size();
    const size_t to = error.find('\'', from);
    // With "unknown step kind 'swim' in step 2", this cuts out swim; without a closing quote it
    // takes the rest of the message.
    const std::string kind = error.substr(from, to == std::string::npos ? std::string::npos : to - from);
    return "unsupported step kind " + kind + " (" + error + ")";
}

}  // namespace patrol::levels
