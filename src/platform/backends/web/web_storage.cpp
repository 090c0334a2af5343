/*
 * Passes the game's calls to the page's Module.pcStorage object; while that object is absent, a
 * flush does nothing and nothing is pending.
 */
#include "platform/backends/web/web_storage.hpp"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

namespace engine::web {

void WebStorage::flush() {
    EM_ASM({
        if (Module.pcStorage) Module.pcStorage.flush();
    });
}

bool WebStorage::pending() {
    return EM_ASM_INT({ return Module.pcStorage && Module.pcStorage.pending() ? 1 : 0; }) != 0;
}

std::string WebStorage::lastError() {
    const int address = EM_ASM_INT({
        const error = Module.pcStorage ? Module.pcStorage.lastError : "";
        return error ? allocateUTF8(error) : 0;
    });
    // allocateUTF8 puts the text on the C heap, so it is copied into a string and then freed here.
    char* text = reinterpret_cast<char*>(static_cast<std::uintptr_t>(address));
    if (text == nullptr) return {};
    std::string error(text);
    std::free(text);
    return error;
}

}  // namespace engine::web
