/*
 * Reads the application settings from a content file and accepts them only if the whole file
 * passes. One table ties an entry and field name to the member that stores the value and the check
 * it must satisfy. Loading first compares the names in the file with that table, then walks the
 * table to read, check and store the values. The checks return an empty string for a good value,
 * or else the end of a sentence that begins with the quoted value.
 */
#include "platform/app/app_settings.hpp"

#include <functional>
#include <vector>

#include "platform/app/application.hpp"
#include "platform/content/content_reader.hpp"

namespace engine {

namespace {
using Check = std::function<std::string(const std::string&)>;  // empty = fine

// Counted in bytes and inclusive: 256 bytes pass and 257 fail, so text with multi-byte characters
// reaches the limit sooner.
constexpr std::size_t kMaxTextLength = 256;

std::string checkText(const std::string& v) {
    if (v.empty()) return "is empty";
    if (v.size() > kMaxTextLength) return "is longer than " + std::to_string(kMaxTextLength) + " characters";
    // Reading the bytes as unsigned keeps UTF-8 text valid; as negative chars, bytes from 0x80 up
    // would compare below 0x20 and be refused.
    for (unsigned char c : v) {
        if (c < 0x20 || c == 0x7f) return "contains a control character";
    }
    return {};
}

// Reverse-domain form: two or more parts of letters, digits and '_', each starting with a letter.
std::string checkIdentifier(const std::string& v) {
    if (std::string t = checkText(v); !t.empty()) return t;
    int parts = 0;
    // True while the next character must open a part. It catches a leading dot and doubled dots,
    // as in "com..game", where the second dot arrives with the flag still set.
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
        // Counted at a part's first letter, so "com.example.game" gives 3.
        if (atStart) ++parts;
        atStart = false;
    }
    // A trailing dot leaves atStart set, and a single word such as "game" gives only 1 part.
    if (atStart || parts < 2) return "is not a reverse-domain identifier like \"com.example.game\"";
    return {};
}

std::string checkAddress(const std::string& v) {
    if (std::string t = checkText(v); !t.empty()) return t;
    // The result passes straight through, so addressProblem has to follow the same convention of
    // empty for a good address.
    return Application::addressProblem(v);
}

// A bare mail address: a local part and a dotted domain, in characters that need no escaping
// inside a "mailto:" address.
std::string checkEmail(const std::string& v) {
    if (std::string t = checkText(v); !t.empty()) return t;
    const auto at = v.find('@');
    // Exactly one '@' is allowed, and not in first place, so the local part below is never empty.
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
    // The search for a dot must come first: it rejects an empty domain, as in "name@", before
    // front() and back() are called, which need at least one character.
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
    // Unsigned, so that bytes above 0x7f are caught by the upper bound whether or not plain char
    // is signed.
    for (unsigned char c : v) {
        if (c <= 0x20 || c >= 0x7f) return "contains a space or a non-ASCII character";
    }
    return {};
}

// One row of the table. The member function returns a reference into the settings it is given, so
// the loader can assign through it without knowing the field.
struct Field {
    const char* entry;
    const char* name;
    std::string& (*member)(AppSettings&);
    Check check;
};

// Every value of the file: its entry, its field, where it goes and how it is checked.
std::vector<Field> fields() {
    using S = AppSettings;
    // A new setting needs just its row here: the row makes the name known, has the value read and
    // checked, and says where it is stored. Rows are processed in this order.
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

}  // namespace

std::string loadAppSettings(const std::string& path, AppSettings& out) {
    const std::vector<Field> table = fields();
    // Filled in place of out, so a failure halfway through leaves the caller's settings untouched.
    AppSettings loaded;
    const std::string error = content::readContentFile(
        path,
        [&](const content::Reader& root) {
            root.expectObject();
            // Unknown names first: a misspelt entry or field is the likeliest slip in this file.
            for (const auto& [name, entry] : root.members()) {
                bool knownEntry = false;
                for (const Field& f : table) knownEntry = knownEntry || name == f.entry;
                if (!knownEntry) root.fail(name, "unknown entry");
                if (!entry.isObject()) continue;  // reported below, in the order of the table
                for (const auto& member : entry.members()) {
                    bool known = false;
                    // Entry and field must match in the same row: "email" is known under
                    // "feedback" but unknown under "links".
                    for (const Field& f : table) known = known || (name == f.entry && member.first == f.name);
                    if (!known) entry.fail(member.first, "unknown field");
                }
            }
            // Driven by the table and not by the file, so an entry or field that the file leaves
            // out is still asked for.
            for (const Field& f : table) {
                const content::Reader entry = root.child(f.entry);
                entry.expectObject();
                const std::string value = entry.text(f.name);
                // The check's text completes the message: the value name gives "name" is not a
                // mail address, and so on.
                if (std::string why = f.check(value); !why.empty())
                    entry.fail(f.name, "\"" + value + "\" " + why);
                f.member(loaded) = value;
            }
        },
        1 << 20);
    // An empty result means success, for the reader as for this function's own caller.
    if (!error.empty()) return error;
    out = std::move(loaded);
    return {};
}

}  // namespace engine
