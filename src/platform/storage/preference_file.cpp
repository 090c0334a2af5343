/*
 * Turns preference values into JSON text and back. Writing walks the sorted map and emits one
 * object per key, choosing plain or hex form for each text. Reading parses the whole document,
 * checks the header and then each entry, and reports every problem by throwing. The public reader
 * catches that, so callers get a message instead of an exception and never a half-filled map.
 */
#include "platform/storage/preference_file.hpp"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/content/printable_text.hpp"

namespace engine {

namespace {
using nlohmann::json;

// Both constants are written by writePreferences and demanded by read, so changing either one
// makes existing files unreadable unless read learns to accept the old value too.
constexpr const char* kFormat = "PatrolCity preferences";
constexpr int kVersion = 1;

// Lets the JSON library judge: dump() throws type_error on a string that is not valid UTF-8. Using
// the same check as the final dump means a text accepted here cannot make that dump fail.
bool isUtf8(const std::string& s) {
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// Two digits per byte, high half first: byte 0xC3 gives 12 and 3, so "c3". The loop variable is
// unsigned because a negative char would index before the digit table.
std::string toHex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    for (unsigned char c : s) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Inverse of toHex. "4a" gives 4 * 16 + 10 = 74, the letter J. An odd length or any other
// character, capitals included, gives nullopt; an empty input is valid and gives an empty string.
std::optional<std::string> fromHex(const std::string& s) {
    if (s.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < s.size(); i += 2) {
        const int hi = nibble(s[i]);
        const int lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

// Writes `text` under `field`, or as hex under `field` + "Hex" when JSON cannot hold it.
void putText(json& entry, const char* field, const std::string& text) {
    if (isUtf8(text)) {
        entry[field] = text;
    } else {
        entry[std::string(field) + "Hex"] = toHex(text);
    }
}

// Reads the text of `field` (plain or hex); nullopt with `why` set when neither form is valid.
std::optional<std::string> takeText(const json& entry, const char* field, std::string& why) {
    const std::string hexField = std::string(field) + "Hex";
    const bool plain = entry.contains(field);
    const bool hex = entry.contains(hexField);
    // Equal flags mean both forms are present or neither is; exactly one is required, so there is
    // never a question of which wins.
    if (plain == hex) {
        why = plain ? std::string("both \"") + field + "\" and \"" + hexField + "\""
                    : std::string("no \"") + field + "\"";
        return std::nullopt;
    }
    const json& v = plain ? entry[field] : entry[hexField];
    if (!v.is_string()) {
        why = "\"" + (plain ? std::string(field) : hexField) + "\" is not a string";
        return std::nullopt;
    }
    if (plain) return v.get<std::string>();
    auto decoded = fromHex(v.get<std::string>());
    if (!decoded) why = "\"" + hexField + "\" is not lowercase hex";
    return decoded;
}

// The whole number `v` holds when it lies in [lo, hi]; a count too large for a signed number
// is out of range too, never wrapped to a negative one.
std::optional<std::int64_t> wholeIn(const json& v, std::int64_t lo, std::int64_t hi) {
    // A number with a fraction or exponent, such as 1.0, is stored as floating point and refused
    // here, even when its value is whole.
    if (!v.is_number_integer()) return std::nullopt;
    // Checked before the signed conversion below. The cast of hi needs hi to be zero or more,
    // which holds for both ranges used in read.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
        return std::nullopt;
    const auto n = v.get<std::int64_t>();
    if (n < lo || n > hi) return std::nullopt;
    return n;
}

// Fills `loaded` as it goes and throws at the first problem, so the map may be partly filled on a
// throw; readPreferences passes a local one for that reason.
void read(const std::string& text, PreferenceValues& loaded) {
    const json root = json::parse(text);
    if (!root.is_object()) throw std::runtime_error("the top level is not an object");
    if (!root.contains("format") || root["format"] != kFormat)
        throw std::runtime_error("\"format\" is not \"" + std::string(kFormat) + "\"");
    // wholeIn gives nullopt for a non-integer or any other number, and nullopt compares unequal to
    // kVersion, so one test covers both.
    if (!root.contains("version") || wholeIn(root["version"], kVersion, kVersion) != kVersion)
        throw std::runtime_error("\"version\" is not " + std::to_string(kVersion));
    if (!root.contains("entries") || !root["entries"].is_array())
        throw std::runtime_error("\"entries\" is not an array");
    int index = 0;
    for (const json& entry : root["entries"]) {
        const std::string where = "entry " + std::to_string(index++);
        if (!entry.is_object()) throw std::runtime_error(where + " is not an object");
        std::string why;
        auto key = takeText(entry, "key", why);
        if (!key) throw std::runtime_error(where + ": " + why);
        // A key read from hex may be any bytes: it reaches the log escaped.
        const std::string named = where + " (\"" + printableText(*key) + "\")";
        const bool hasInt = entry.contains("int");
        const bool hasString = entry.contains("string") || entry.contains("stringHex");
        if (hasInt == hasString)
            throw std::runtime_error(named + " needs exactly one of \"int\" and \"string\"");
        // One key field and one value field make two. This also refuses an entry with both
        // "string" and "stringHex", which counts three.
        if (entry.size() != 2) throw std::runtime_error(named + " has unknown fields");
        PreferenceValue value;
        if (hasInt) {
            const auto n = wholeIn(entry["int"], std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
            if (!n) throw std::runtime_error(named + ": \"int\" is not a 32-bit integer");
            value = static_cast<std::int32_t>(*n);
        } else {
            auto s = takeText(entry, "string", why);
            if (!s) throw std::runtime_error(named + ": " + why);
            value = std::move(*s);
        }
        // emplace keeps the first value and reports false for a repeated key, including one given
        // once plain and once as hex.
        if (!loaded.emplace(*key, std::move(value)).second)
            throw std::runtime_error(where + ": the key \"" + printableText(*key) + "\" appears twice");
    }
}

}  // namespace

// The map is ordered by key, so equal values always give the same text, whatever order they were
// set in.
std::string writePreferences(const PreferenceValues& values) {
    json entries = json::array();
    for (const auto& [key, value] : values) {
        json entry = json::object();
        putText(entry, "key", key);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entry["int"] = *i;
        } else {
            putText(entry, "string", std::get<std::string>(value));
        }
        entries.push_back(std::move(entry));
    }
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
    // an array.
    json root = {{"format", kFormat}, {"version", kVersion}, {"entries", std::move(entries)}};
    return root.dump(1, '\t') + "\n";
}

std::string readPreferences(const std::string& text, PreferenceValues& out) {
    PreferenceValues loaded;
    try {
        read(text, loaded);
    } catch (const std::exception& e) {
        // Clears what the caller had in `out` before, so old values are not mistaken for the
        // file's.
        out.clear();
        return printableText(e.what());
    }
    out = std::move(loaded);
    return {};
}

}  // namespace engine
