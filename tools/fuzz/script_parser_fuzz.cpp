// libFuzzer target for the script parser (--script FILE): any text must parse or be refused
// with one "FILE:LINE: why" line, never a crash or a hang; a parsed command has its table entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "main/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const patrol::ScriptParse parse = patrol::parseScript("fuzz.script", text);
    if (parse.script.has_value() == !parse.error.empty()) std::abort();
    if (!parse.script) {
        if (parse.error.rfind("fuzz.script:", 0) != 0) std::abort();
        return 0;
    }
    for (const patrol::ScriptCommand& c : parse.script->commands) {
        if (c.form == nullptr || c.line < 1 || c.word().empty()) std::abort();
    }
    return 0;
}
