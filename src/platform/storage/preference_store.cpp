#include "platform/storage/preference_store.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/data_directory.hpp"

namespace engine {

namespace {
using nlohmann::json;

constexpr const char* kFormat = "PatrolCity preferences";
constexpr int kVersion = 1;
constexpr int kMaxRetryGapFrames = 64;

bool isUtf8(const std::string& s) {
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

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

std::string parentOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}
}  // namespace

PreferenceStore::PreferenceStore(World& world)
    : PreferenceStore(world, world.service<DataDirectory>().file(kFileName)) {}

PreferenceStore::PreferenceStore(World& world, std::string path) : world_(world), path_(std::move(path)) {
    load();
    world_.addFrameSystem(*this, FrameSlot::Preferences);
}

PreferenceStore::~PreferenceStore() {
    world_.removeFrameSystem(*this);
    if (dirty_) {
        if (FileResult r = save(); !r) {
            Log::error("PreferenceStore: changed preferences were not saved to " + path_ + ": " + r.error);
        }
    }
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::int32_t>(&it->second); v != nullptr && *v == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    markDirty();
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(defaultValue);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::string>(&it->second); v != nullptr && *v == value) return;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    markDirty();
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    markDirty();
}

void PreferenceStore::markDirty() {
    dirty_ = true;
}

std::string PreferenceStore::serialise() const {
    json entries = json::array();
    for (const auto& [key, value] : values_) {
        json entry = json::object();
        putText(entry, "key", key);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entry["int"] = *i;
        } else {
            putText(entry, "string", std::get<std::string>(value));
        }
        entries.push_back(std::move(entry));
    }
    json root = {{"format", kFormat}, {"version", kVersion}, {"entries", std::move(entries)}};
    return root.dump(1, '\t') + "\n";
}

FileResult PreferenceStore::save() {
    if (!dirty_) return FileResult::success();
    std::string why;
    FileResult result = AtomicFile::createDirectories(parentOf(path_), &why)
                            ? AtomicFile::write(path_, serialise())
                            : FileResult::failure(why);
    if (result) {
        if (failedAttempts_ > 0) {
            Log::info("PreferenceStore: saved " + path_ + " after " + std::to_string(failedAttempts_) +
                      " failed attempts");
        }
        dirty_ = false;
        failedAttempts_ = 0;
        lastWriteError_.clear();
        retryGap_ = 0;
        framesUntilRetry_ = 0;
        return result;
    }
    ++failedAttempts_;
    lastWriteError_ = result.error;
    // Log the first failure and then ever more rarely (2nd, 4th, 8th ...) while it lasts.
    if ((failedAttempts_ & (failedAttempts_ - 1)) == 0) {
        Log::error("PreferenceStore: cannot save " + path_ + " (attempt " + std::to_string(failedAttempts_) +
                   "): " + result.error + "; the old file is kept and the save will be retried");
    }
    retryGap_ = std::min(retryGap_ == 0 ? 1 : retryGap_ * 2, kMaxRetryGapFrames);
    framesUntilRetry_ = retryGap_;
    return result;
}

void PreferenceStore::endFrame() {
    if (!dirty_) return;
    if (framesUntilRetry_ > 1) {
        --framesUntilRetry_;
        return;
    }
    framesUntilRetry_ = 0;
    (void)save();
}

void PreferenceStore::load() {
    values_.clear();
    if (const int stale = AtomicFile::removeStaleTemporaries(path_); stale > 0)
        Log::info("Removed " + std::to_string(stale) + " unfinished write(s) of " + path_);
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec) && !ec) return;
    std::string problem;
    std::map<std::string, Value, std::less<>> loaded;
    if (auto text = AtomicFile::read(path_, &problem)) {
        try {
            const json root = json::parse(*text);
            if (!root.is_object()) throw std::runtime_error("the top level is not an object");
            if (root.value("format", std::string()) != kFormat)
                throw std::runtime_error("\"format\" is not \"" + std::string(kFormat) + "\"");
            if (!root.contains("version") || !root["version"].is_number_integer() ||
                root["version"].get<int>() != kVersion) {
                throw std::runtime_error("\"version\" is not " + std::to_string(kVersion));
            }
            if (!root.contains("entries") || !root["entries"].is_array())
                throw std::runtime_error("\"entries\" is not an array");
            int index = 0;
            for (const json& entry : root["entries"]) {
                const std::string where = "entry " + std::to_string(index++);
                if (!entry.is_object()) throw std::runtime_error(where + " is not an object");
                std::string why;
                auto key = takeText(entry, "key", why);
                if (!key) throw std::runtime_error(where + ": " + why);
                const bool hasInt = entry.contains("int");
                const bool hasString = entry.contains("string") || entry.contains("stringHex");
                if (hasInt == hasString)
                    throw std::runtime_error(where + " (\"" + *key +
                                             "\") needs exactly one of \"int\" and \"string\"");
                if (entry.size() != 2)
                    throw std::runtime_error(where + " (\"" + *key + "\") has unknown fields");
                Value value;
                if (hasInt) {
                    const json& v = entry["int"];
                    if (!v.is_number_integer() ||
                        v.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                        v.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
                        throw std::runtime_error(where + " (\"" + *key +
                                                 "\"): \"int\" is not a 32-bit integer");
                    }
                    value = static_cast<std::int32_t>(v.get<std::int64_t>());
                } else {
                    auto s = takeText(entry, "string", why);
                    if (!s) throw std::runtime_error(where + " (\"" + *key + "\"): " + why);
                    value = std::move(*s);
                }
                if (!loaded.emplace(*key, std::move(value)).second) {
                    throw std::runtime_error(where + ": the key \"" + *key + "\" appears twice");
                }
            }
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    if (problem.empty()) {
        values_ = std::move(loaded);
        return;
    }
    const std::string aside = AtomicFile::moveAside(path_, ".bad");
    Log::error("PreferenceStore: cannot read " + path_ + ": " + problem + "; " +
               (aside.empty() ? std::string("it could not be moved aside") : "moved it to " + aside) +
               " and starting with no preferences");
}

}  // namespace engine
