/*
 * Moves files between the game and the player's computer through the browser. download() wraps
 * bytes in a temporary object URL and clicks a link to it. pick() opens the file dialog and
 * returns at once; the answer comes later from the page through pc_web_file_chosen to deliver(),
 * which calls the callback and frees it.
 */
#include "platform/backends/web/web_file_transfer.hpp"

#include <emscripten.h>

#include <memory>

namespace engine::web {

void WebFileTransfer::download(const std::string& fileName, const std::string& bytes) {
    // slice copies the bytes out of the program's memory, so the caller's string may go once this
    // returns. The URL is kept for a minute because the browser may still be reading from it after
    // the click.
    EM_ASM(
        {
            const data = HEAPU8.slice($1, $1 + $2);
            const url = URL.createObjectURL(new Blob([data], {
                type:
                    'application/octet-stream'
            }));
            const a = document.createElement('a');
            a.href = url;
            a.download = UTF8ToString($0);
            a.rel = 'noopener';
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(
                function() { URL.revokeObjectURL(url); }, 60000);
        },
        fileName.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void WebFileTransfer::pick(Chosen chosen) {
    // The request lives on the heap until the page answers (once, chosen or not).
    auto* request = new Chosen(std::move(chosen));
    EM_ASM(
        {
            const request = $0;
            const answer = function(bytes) {
                if (!bytes) {
                    Module.ccall('pc_web_file_chosen', null, [ 'number', 'number', 'number', 'number' ],
                                 [ request, 0, 0, 0 ]);
                    return;
                }
                // At least one byte is allocated, so an empty file still has a buffer, and picked
                // = 1 tells it apart from a cancelled dialog.
                const p = Module._malloc(Math.max(1, bytes.length));
                HEAPU8.set(bytes, p);
                Module.ccall('pc_web_file_chosen', null, [ 'number', 'number', 'number', 'number' ],
                             [ request, p, bytes.length, 1 ]);
                Module._free(p);
            };
            const input = document.createElement('input');
            input.type = 'file';
            let answered = false;
            const once = function(bytes) {
                // Only the first answer passes: deliver() frees the request, so a second one would
                // use freed memory.
                if (answered) return;
                answered = true;
                answer(bytes);
            };
            input.addEventListener(
                'change', function() {
                    const file = input.files && input.files[0];
                    if (!file) return once(null);
                    file.arrayBuffer().then(
                        function(b) { once(new Uint8Array(b)); }, function() { once(null); });
                });
            input.addEventListener(
                'cancel', function() { once(null); });
            input.click();
        },
        request);
}

void WebFileTransfer::deliver(void* request, const char* data, int size, bool picked) {
    // Takes ownership back from pick(), so the callback is freed on return even if it is empty.
    std::unique_ptr<Chosen> chosen(static_cast<Chosen*>(request));
    if (*chosen)
        (*chosen)(picked, picked ? std::string(data, static_cast<std::size_t>(size)) : std::string());
}

}  // namespace engine::web

// The page's way into deliver(), called by name; data is copied there because the page frees its
// buffer right afterwards.
extern "C" EMSCRIPTEN_KEEPALIVE void pc_web_file_chosen(void* request, const char* data, int size,
                                                        int picked) {
    engine::web::WebFileTransfer::deliver(request, data, size, picked != 0);
}
