#pragma once
// Files between the page and the player's device: a download of bytes under a file name, and
// a file the player picks (the browser's file chooser). Both need the player's gesture: call
// them in the frame that follows a tap.
#include <functional>
#include <string>

namespace engine::web {

class WebFileTransfer {
public:
    /// Offers `bytes` as a download called `fileName`.
    static void download(const std::string& fileName, const std::string& bytes);
    /// Opens the file chooser; `chosen` gets the file's bytes, or nothing (with `picked` false)
    /// when the player closed it without a choice or the file could not be read.
    using Chosen = std::function<void(bool picked, const std::string& bytes)>;
    static void pick(Chosen chosen);
    /// Called by the page with the chosen file (or none); not for other callers.
    static void deliver(void* request, const char* data, int size, bool picked);
};

}  // namespace engine::web
