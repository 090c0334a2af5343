#pragma once
// The preference store's file (prefs.json), apart from the store so that it can be read and
// written without a world: a format name and version, then one entry per key,
//
//     {"format": "PatrolCity preferences", "version": 1,
//      "entries": [{"key": "PlayerName", "string": "Ana"}, {"key": "Coins", "int": 250}]}
//
// A key or string that is not valid UTF-8 (JSON cannot hold it) goes under "keyHex" or
// "stringHex" as lowercase hex, so every value comes back byte for byte.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<std::int32_t, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

/// The file's text for `values`.
std::string writePreferences(const PreferenceValues& values);
/// Reads the file's text into `out`; empty on success, else the problem (whose quoted keys are
/// escaped for the log) and `out` is left empty.
std::string readPreferences(const std::string& text, PreferenceValues& out);

}  // namespace engine
