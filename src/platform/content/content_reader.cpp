/*
 * Checks a parsed JSON document through small Reader views, each a pointer into it plus the path
 * walked so far. readContentFile passes the file's text to readContent, which parses it, gives the
 * root Reader to the callback and returns the error text. A failed check throws out of the
 * callback, so nothing after it is read. The document lives only for that call, so no Reader may
 * be kept beyond it.
 */
#include "platform/content/content_reader.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/content/printable_text.hpp"
#include "platform/storage/regular_file.hpp"

namespace engine::content {

namespace {

using nlohmann::json;

// Thrown inside a read only; readContent turns it into the load's error message.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// 0.500000 -> "0.5", 20.000000 -> "20".
std::string trim(float v) {
    std::string s = std::to_string(v);
    // The search stops at the point, so 20.000000 becomes "20." and keeps its own zero; the next
    // line drops the point.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

Reader::Reader(const json& j, std::string where) : j_(&j), where_(std::move(where)) {}

void Reader::fail(const std::string& field, const std::string& why) const {
    throw ContentError(where_ + (field.empty() ? "" : "." + field) + ": " + why);
}

bool Reader::has(const char* key) const {
    // contains() is false for anything but an object, and a const [] on a missing key is
    // undefined, so this order lets has() be asked of any value.
    return j_->contains(key) && !(*j_)[key].is_null();
}

Reader Reader::child(const char* key) const {
    if (!has(key)) fail(key, "missing");
    return Reader((*j_)[key], where_ + "." + key);
}

Reader Reader::at(std::size_t i) const {
    // The index is not checked here: the caller keeps it below size(), as list() does.
    return Reader((*j_)[i], where_ + "[" + std::to_string(i) + "]");
}

std::size_t Reader::size() const {
    return j_->size();
}

bool Reader::isObject() const {
    return j_->is_object();
}

bool Reader::isArray() const {
    return j_->is_array();
}

void Reader::expectObject(const std::string& why) const {
    if (!isObject()) fail("", why);
}

std::vector<std::pair<std::string, Reader>> Reader::members(const std::string& why) const {
    expectObject(why);
    std::vector<std::pair<std::string, Reader>> out;
    for (const auto& item : j_->items())
        out.emplace_back(item.key(), Reader(item.value(), where_ + "." + item.key()));
    return out;
}

std::vector<Reader> Reader::list(const char* key, std::size_t lo, std::size_t hi) const {
    const Reader l = child(key);
    // Must come before size(), which counts an object's members and gives 1 for a plain value such
    // as text.
    if (!l.isArray()) l.fail("", "expected a list");
    const std::size_t n = l.size();
    // Both bounds are allowed: with lo and hi both 2, three entries give "must hold 2 entries, not
    // 3".
    if (n < lo || n > hi)
        l.fail("", "must hold " +
                       (lo == hi ? std::to_string(lo) + (lo == 1 ? " entry" : " entries")
                                 : std::to_string(lo) + " to " + std::to_string(hi) + " entries") +
                       ", not " + std::to_string(n));
    std::vector<Reader> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(l.at(i));
    return out;
}

std::string Reader::text(const char* key, std::optional<std::string> def) const {
    // A null takes the default too, but a value of the wrong type fails even when there is one.
    if (!has(key)) {
        if (def) return *def;
        fail(key, "missing");
    }
    if (!(*j_)[key].is_string()) fail(key, "expected text");
    return (*j_)[key].get<std::string>();
}

std::string Reader::filledText(const char* key, std::optional<std::string> def) const {
    std::string s = text(key, std::move(def));
    // The default is tested as well, so an empty one fails when the key is absent.
    if (s.empty()) fail(key, "must not be empty");
    return s;
}

std::string Reader::asText() const {
    if (!j_->is_string()) fail("", "expected text");
    return j_->get<std::string>();
}

float Reader::number(const char* key, std::optional<float> def, float lo, float hi) const {
    if (!has(key)) {
        // The default is returned as given, without the range check.
        if (def) return *def;
        fail(key, "missing");
    }
    if (!(*j_)[key].is_number()) fail(key, "expected a number");
    const double v = (*j_)[key].get<double>();
    // Compared as a double, before rounding to float could move a value onto a bound: 1.00000001
    // fails a hi of 1, though as a float it would be 1.
    if (!std::isfinite(v) || v < lo || v > hi)
        fail(key,
             "must be between " + trim(lo) + " and " + trim(hi) + ", not " + trim(static_cast<float>(v)));
    return static_cast<float>(v);
}

int Reader::integer(const char* key, std::optional<int> def, int lo, int hi) const {
    if (!has(key)) {
        if (def) return *def;
        fail(key, "missing");
    }
    const json& value = (*j_)[key];
    // 3.0 is refused, since the parser keeps a number written with a fraction as floating point.
    if (!value.is_number_integer()) fail(key, "expected a whole number");
    // A count above what a signed number holds is out of range, not a wrapped negative one.
    const bool tooLarge =
        value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(hi);
    // The 0 only fills v, as tooLarge alone fails the next test. Converted instead,
    // 18446744073709551615 would become -1 and pass a range from -1 to 10.
    const long long v = tooLarge ? 0 : value.get<long long>();
    if (tooLarge || v < lo || v > hi)
        fail(key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    return static_cast<int>(v);
}

bool Reader::flag(const char* key, bool def) const {
    if (!has(key)) return def;
    if (!(*j_)[key].is_boolean()) fail(key, "expected true or false");
    return (*j_)[key].get<bool>();
}

engine::Vector3 Reader::vector(const char* key) const {
    if (!has(key)) fail(key, "missing");
    return toVector((*j_)[key], key);
}

std::vector<engine::Vector3> Reader::vectors(const char* key, bool required, std::size_t most) const {
    if (!has(key)) {
        if (required) fail(key, "missing");
        return {};
    }
    const json& list = (*j_)[key];
    if (!list.is_array()) fail(key, "expected a list of [x, y, z]");
    // Counted before anything is made of it, so a list no real file holds costs nothing.
    if (list.size() > most)
        fail(key, "holds " + std::to_string(list.size()) + " points, more than the " + std::to_string(most) +
                      " allowed");
    std::vector<engine::Vector3> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(toVector(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
    // An optional list may be present and empty, which gives the same result as an absent one.
    if (required && out.empty()) fail(key, "must not be empty");
    return out;
}

engine::Vector3 Reader::toVector(const json& v, const std::string& field) const {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        fail(field, "expected [x, y, z]");
    const double x = v[0].get<double>(), y = v[1].get<double>(), z = v[2].get<double>();
    constexpr double kLimit = 100000.0;
    // The limit itself passes: 100000 is accepted, 100000.5 is not.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || std::fabs(x) > kLimit ||
        std::fabs(y) > kLimit || std::fabs(z) > kLimit)
        fail(field, "coordinates must be finite and within 100000 units");
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

namespace {

std::string readContentUnchecked(const std::string& source, const std::string& text,
                                 const std::function<void(const Reader& root)>& read) {
    // Declared outside both try blocks because the Readers handed to the callback point into it.
    json j;
    // parse_error and out_of_range derive from json::exception, so the general handler has to come
    // last or it would take theirs.
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        return source + ": not valid JSON (" + e.what() + ")";
    } catch (const json::out_of_range& e) {
        // A literal such as 1e999 overflows a double while parsing; no field holds it yet.
        return source + ": a number is out of range (" + e.what() + ")";
    } catch (const json::exception& e) {
        return source + ": not valid JSON (" + e.what() + ")";
    }
    // Exceptions of other kinds thrown by the callback are not caught here and reach the caller of
    // readContent.
    try {
        read(Reader(j, source));
        return {};
    } catch (const ContentError& e) {
        // The root Reader was named after source, so this message already starts with it.
        return e.what();
    } catch (const json::exception& e) {
        // A reader asked for something the Reader did not check first: still one line, no crash.
        return source + ": unreadable value (" + e.what() + ")";
    }
}

}  // namespace

std::string readContent(const std::string& source, const std::string& text,
                        const std::function<void(const Reader& root)>& read) {
    // A message may quote the file (a key, a value, the bytes the parser stopped at): its bytes
    // reach the log escaped, whatever they are.
    return printableText(readContentUnchecked(source, text, read));
}

std::string readContentFile(const std::string& path, const std::function<void(const Reader& root)>& read,
                            std::uint64_t maxBytes) {
    // A FIFO or a device in the table's place is refused at once rather than waited on.
    std::string why;
    const std::optional<std::string> text = readRegularFile(path, static_cast<std::size_t>(maxBytes), why);
    // This return bypasses readContent, so the path and the reason are escaped here.
    if (!text) return printableText(path + ": " + why);
    return readContent(path, *text, read);
}

}  // namespace engine::content
