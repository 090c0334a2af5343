// libFuzzer target for the preference file (prefs.json): any text must load or be refused with
// one line, never a crash; what loads is written back and read again to the same values, so
// every key and string (UTF-8 or not) survives the round trip byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/content/printable_text.hpp"
#include "platform/storage/preference_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PreferenceValues values;
    const std::string problem = engine::readPreferences(text, values);
    if (!problem.empty()) {
        if (!values.empty() || engine::printableText(problem) != problem) std::abort();
        return 0;
    }
    engine::PreferenceValues again;
    if (!engine::readPreferences(engine::writePreferences(values), again).empty() || again != values)
        std::abort();
    return 0;
}
