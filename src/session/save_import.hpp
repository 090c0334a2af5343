#pragma once
// A save file brought in from outside (the player's download from the web build, or a copy
// from another computer). The bytes are decoded as a save first; only a file that reads as a
// whole record replaces the save file, and the progress in place is kept as its backup. A file
// that is not a save changes nothing.
#include <string>

namespace patrol {

class SaveImport {
public:
    struct Result {
        bool ok = false;
        std::string message;  // for the player
    };

    /// Decodes `bytes` and, when they are a save, writes the record as the save file and reloads
    /// the record holder from it. Logs "Save import refused: WHY" or "Save imported (N bytes)".
    static Result putInPlace(const std::string& bytes);
};

}  // namespace patrol
