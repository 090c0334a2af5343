#pragma once
// What the level tables of a content folder hold, read leniently: for every mode file, its levels
// with their names and step kinds, and the error that stops the game from loading it. A broken
// file still lists its levels (as far as its JSON can be read), so every level gets a row.
#include <string>
#include <vector>

#include "content/level_table.hpp"

namespace patrol::levels {

struct CatalogLevel {
    int mode = 0;
    int number = 0;  // from 1
    std::string name;
    std::vector<std::string> kinds;  // one per step, as the table spells it
    bool timed = false;
    /// Why the game cannot load this level's table; empty when it can.
    std::string loadError;
};

struct CatalogMode {
    int mode = 0;
    std::string path;
    /// The checked table, when the game can load it.
    std::optional<ModeTable> table;
    std::string loadError;
    std::vector<CatalogLevel> levels;
};

struct Catalog {
    std::vector<CatalogMode> modes;
    /// The level `number` of `mode`, or null.
    const CatalogLevel* find(int mode, int number) const;
    const CatalogMode* findMode(int mode) const;
};

/// Reads `contentDir`/levels/modeN.json for every mode that has a file.
Catalog readCatalog(const std::string& contentDir);

/// The reason for a row whose table cannot be loaded: an unknown step kind reads as
/// "unsupported step kind X", anything else as the loader's message.
std::string rowReasonForLoadError(const std::string& error);

}  // namespace patrol::levels
