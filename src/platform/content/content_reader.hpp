#pragma once
// Reading the content files (content/*.json: the level, shop and gun tables, the settings of the
// build, the clip table, the sprite borders): a Reader walks the document and names the place
// of every complaint as "FILE.entry.field: reason", and readContent turns the first complaint
// into the load's error, so a bad file stops its load with one clear line and never a crash.
// It is the one place JSON is checked: nlohmann's own failures (bad syntax, a number too large
// for a double) end here as a "FILE: reason" line too, never as an exception.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/vector3.hpp"

namespace engine::content {

/// A place in a content document with the path that names it in messages.
class Reader {
public:
    Reader(const nlohmann::json& j, std::string where);

    /// Stops the read with "where.field: why" (just "where: why" for an empty field).
    [[noreturn]] void fail(const std::string& field, const std::string& why) const;
    /// Whether `key` is there and not null.
    bool has(const char* key) const;
    /// The value under `key`; fails with "missing" when it is absent.
    Reader child(const char* key) const;
    /// Entry `i` of a list (named "where[i]").
    Reader at(std::size_t i) const;
    std::size_t size() const;
    bool isObject() const;
    bool isArray() const;
    const std::string& where() const { return where_; }

    /// Fails with `why` unless this place holds an object.
    void expectObject(const std::string& why = "expected an object") const;
    /// The members of this object in key order, each named "where.KEY"; fails unless it is one.
    std::vector<std::pair<std::string, Reader>> members(const std::string& why = "expected an object") const;
    /// The list under `key`, with between `lo` and `hi` entries.
    std::vector<Reader> list(const char* key, std::size_t lo, std::size_t hi) const;

    /// The text under `key`; `def` when it is absent, or a failure without one.
    std::string text(const char* key, std::optional<std::string> def = std::nullopt) const;
    /// As text(), and the text must not be empty.
    std::string filledText(const char* key, std::optional<std::string> def = std::nullopt) const;
    /// This place's own value as text.
    std::string asText() const;
    /// A number in [lo, hi] under `key`; `def` when it is absent, or a failure without one.
    float number(const char* key, std::optional<float> def, float lo, float hi) const;
    /// A whole number in [lo, hi] under `key`; `def` when it is absent, or a failure without one.
    int integer(const char* key, std::optional<int> def, int lo, int hi) const;
    /// A whole number in [lo, hi] that must be under `key`.
    int integer(const char* key, int lo, int hi) const { return integer(key, std::nullopt, lo, hi); }
    /// true or false under `key`; `def` when it is absent.
    bool flag(const char* key, bool def) const;
    /// A point [x, y, z] under `key`.
    engine::Vector3 vector(const char* key) const;
    /// A list of at most `most` points under `key`; a required list must be there and hold one
    /// at least.
    std::vector<engine::Vector3> vectors(const char* key, bool required,
                                         std::size_t most = kMostPoints) const;
    /// The most points a list may hold unless its reader says otherwise.
    static constexpr std::size_t kMostPoints = 256;

private:
    engine::Vector3 toVector(const nlohmann::json& v, const std::string& field) const;

    const nlohmann::json* j_;
    std::string where_;
};

/// Parses `text` (the file `source`) as JSON and runs `read` over its root. Returns the error —
/// "SOURCE: not valid JSON (...)", "SOURCE: a number is out of range (...)" or the first Reader complaint —
/// or an empty string.
std::string readContent(const std::string& source, const std::string& text,
                        const std::function<void(const Reader& root)>& read);
/// Reads the file at `path` (at most `maxBytes`) and runs readContent over it, naming the file
/// by its path; a file that cannot be read gives "PATH: reason".
std::string readContentFile(const std::string& path, const std::function<void(const Reader& root)>& read,
                            std::uint64_t maxBytes = 16ull << 20);

}  // namespace engine::content
