/*
 * Loads the build's settings from a JSON file and hands them over only when every value has passed
 * its check. One table ties each entry and field to its destination and its check, and the loader
 * uses it twice: first to reject names the table does not list, then to require, check and copy
 * each listed value. A check returns an empty string for a good value, otherwise the end of a
 * sentence that the loader completes with the path, entry, field and value. The first problem
 * found ends the load.
 */
#include "platform/app/app_settings.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/app/application.hpp"
#include "platform/storage/atomic_file.hpp"

namespace engine {

namespace {
using nlohmann::json;
using Check = std::function<std::string(const std::string&)>;  // empty = fine

constexpr std::size_t kMaxTextLength = 256;

// The other checks run this one first, so they can rely on a non-empty value of at most 256 bytes.
// Bytes from 0x80 up pass, which lets a product name hold UTF-8 text.
std::string checkText(const std::string& v) {
    if (v.empty()) return "is empty";
    if (v.size() > kMaxTextLength) return "is longer than " + std::to_string(kMaxTextLength) + " characters";
    // The bytes are read as unsigned because a signed char would make those above 0x7f negative,
    // and so refuse them as control characters.
    for (unsigned char c : v) {
        if (c < 0x20 || c == 0x7f) return "contains a control character";
    }
    return {};
}

// Reverse-domain form: two or more parts of letters, digits and '_', each starting with a letter.
std::string checkIdentifier(const std::string& v) {
    if (std::string t = checkText(v); !t.empty()) return t;
    int parts = 0;
    // True while the next character must begin a part. A dot met in this state means an empty
    // part, as in ".game" or "com..game".
    bool atStart = true;
    for (char c : v) {
        if (c == '.') {
            if (atStart) return "is not a reverse-domain identifier like \"com.example.game\"";
            atStart = true;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (atStart ? !letter : !(letter || digit || c == '_')) {
            return "is not a reverse-domain identifier like \"com.example.game\"";
        }
        // A part counts once, at its first letter: "com.example.game" gives 3, while "game" gives
        // 1 and is refused below.
        if (atStart) ++parts;
        atStart = false;
    }
    // Still being at a start here means the value ended in a dot, as in "com.example.".
    if (atStart || parts < 2) return "is not a reverse-domain identifier like \"com.example.game\"";
    return {};
}

// The text check comes first, so an address from the settings is held to 256 bytes although
// addressProblem alone accepts up to 2048. openURL applies the same addressProblem, so an address
// that loads here is not refused there.
std::string checkAddress(const std::string& v) {
    if (std::string t = checkText(v); !t.empty()) return t;
    return Application::addressProblem(v);
}

// A bare mail address: a local part and a dotted domain, in characters that need no escaping
// inside a "mailto:" address.
std::string checkEmail(const std::string& v) {
    if (std::string t = checkText(v); !t.empty()) return t;
    const auto at = v.find('@');
    // Refuses a missing '@', an empty local part and a second '@', so the split below is
    // unambiguous.
    if (at == std::string::npos || at == 0 || v.find('@', at + 1) != std::string::npos) {
        return "is not a mail address like \"name@example.com\"";
    }
    const std::string local = v.substr(0, at);
    const std::string domain = v.substr(at + 1);
    for (char c : local) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        std::string_view("._+-").find(c) != std::string_view::npos;
        if (!ok) return "is not a mail address like \"name@example.com\"";
    }
    // An empty domain has no dot and is caught by the first test, so front() and back() are not
    // reached on an empty string.
    if (domain.find('.') == std::string::npos || domain.front() == '.' || domain.back() == '.') {
        return "is not a mail address like \"name@example.com\"";
    }
    for (char c : domain) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-';
        if (!ok) return "is not a mail address like \"name@example.com\"";
    }
    return {};
}

// Identifiers issued by the ad networks: printable ASCII without spaces.
std::string checkAdId(const std::string& v) {
    if (std::string t = checkText(v); !t.empty()) return t;
    for (unsigned char c : v) {
        if (c <= 0x20 || c >= 0x7f) return "contains a space or a non-ASCII character";
    }
    return {};
}

// One row of the settings table. The accessor is a plain function pointer, so its lambda must not
// capture; it returns a reference into whichever AppSettings it is given, which lets the loader
// fill a temporary object.
struct Field {
    const char* entry;
    const char* name;
    std::string& (*member)(AppSettings&);
    Check check;
};

// Every value of the file: its entry, its field, where it goes and how it is checked.
std::vector<Field> fields() {
    using S = AppSettings;
    // A row makes a value both allowed and required. A member of AppSettings without a row stays
    // empty, and its field in the file is refused as unknown. Row order decides which of several
    // bad values is reported.
    return {
        {"application", "productName", [](S& s) -> std::string& { return s.productName; }, checkText},
        {"application", "identifier", [](S& s) -> std::string& { return s.identifier; }, checkIdentifier},
        {"links", "privacyPolicy", [](S& s) -> std::string& { return s.links.privacyPolicy; }, checkAddress},
        {"links", "terms", [](S& s) -> std::string& { return s.links.terms; }, checkAddress},
        {"links", "developerPage", [](S& s) -> std::string& { return s.links.developerPage; }, checkAddress},
        {"links", "storePage", [](S& s) -> std::string& { return s.links.storePage; }, checkAddress},
        {"feedback", "email", [](S& s) -> std::string& { return s.feedbackEmail; }, checkEmail},
        {"mainAdSdk", "appId", [](S& s) -> std::string& { return s.mainAdSdk.appId; }, checkAdId},
        {"mainAdSdk", "banner", [](S& s) -> std::string& { return s.mainAdSdk.banner; }, checkAdId},
        {"mainAdSdk", "bigBanner", [](S& s) -> std::string& { return s.mainAdSdk.bigBanner; }, checkAdId},
        {"mainAdSdk", "interstitial", [](S& s) -> std::string& { return s.mainAdSdk.interstitial; },
         checkAdId},
        {"mainAdSdk", "rewarded", [](S& s) -> std::string& { return s.mainAdSdk.rewarded; }, checkAdId},
        {"mainAdSdk", "rewardedInterstitial",
         [](S& s) -> std::string& { return s.mainAdSdk.rewardedInterstitial; }, checkAdId},
        {"mainAdSdk", "appOpen", [](S& s) -> std::string& { return s.mainAdSdk.appOpen; }, checkAdId},
        {"secondAdSdk", "appKey", [](S& s) -> std::string& { return s.secondAdSdk.appKey; }, checkAdId},
        {"secondAdSdk", "selectionPlacement",
         [](S& s) -> std::string& { return s.secondAdSdk.selectionPlacement; }, checkAdId},
    };
}

std::string where(const std::string& path, const std::string& entry, const std::string& field) {
    return path + ": entry \"" + entry + "\", field \"" + field + "\": ";
}
}  // namespace

std::string loadAppSettings(const std::string& path, AppSettings& out) {
    std::string error;
    const auto text = AtomicFile::read(path, &error, 1 << 20);
    if (!text) return path + ": " + error;
    json root;
    try {
        root = json::parse(*text);
    } catch (const json::parse_error& e) {
        return path + ": not valid JSON: " + e.what();
    }
    if (!root.is_object()) return path + ": the top level is not an object";

    const std::vector<Field> table = fields();
    std::set<std::string> entries;
    for (const Field& f : table) entries.insert(f.entry);
    // Unknown names are looked for before missing ones, so a misspelt "emial" is reported as it
    // stands in the file and not as a missing "email".
    for (const auto& [name, value] : root.items()) {
        if (entries.count(name) == 0) return path + ": entry \"" + name + "\": unknown entry";
        if (!value.is_object()) continue;  // reported below, with the entry's name
        for (const auto& item : value.items()) {
            const std::string& field = item.key();
            bool known = false;
            for (const Field& f : table) known = known || (name == f.entry && field == f.name);
            if (!known) return where(path, name, field) + "unknown field";
        }
    }

    // Values gather in a local object, so a failure at a late row cannot leave the caller with
    // half of the new settings.
    AppSettings loaded;
    for (const Field& f : table) {
        // The presence tests must come before the lookups: operator[] on the non-const root would
        // insert a null for a missing key, and on the const entry below a missing key is undefined
        // behaviour.
        if (!root.contains(f.entry)) return path + ": entry \"" + f.entry + "\" is missing";
        const json& entry = root[f.entry];
        if (!entry.is_object()) return path + ": entry \"" + f.entry + "\" is not an object";
        if (!entry.contains(f.name)) return where(path, f.entry, f.name) + "missing";
        if (!entry[f.name].is_string()) return where(path, f.entry, f.name) + "is not a string";
        const std::string value = entry[f.name].get<std::string>();
        // The check's text completes the message: an empty feedback address ends it with: entry
        // "feedback", field "email": "" is empty.
        if (std::string why = f.check(value); !why.empty()) {
            return where(path, f.entry, f.name) + "\"" + value + "\" " + why;
        }
        f.member(loaded) = value;
    }
    out = std::move(loaded);
    return {};
}

}  // namespace engine
