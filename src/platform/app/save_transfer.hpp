#pragma once
// Moving the save file out of the game and back in, where the platform offers it (the web
// build: a download and a file picker; the desktop keeps its file in a folder the player can
// reach). The settings screen shows its buttons when available() says so.
//
// Export hands the player the save file's bytes as they are on disk, so the desktop game reads
// the same file. Import reads the chosen file as a save first: one that is not a valid save is
// refused with `done(false, why)` and the progress in place stays; a valid one replaces the save
// file atomically and the game restarts on it.
#include <functional>
#include <string>

namespace engine {

class World;

class SaveTransfer final {
public:
    using Done = std::function<void(bool ok, const std::string& message)>;
    struct Platform {
        std::function<void(Done)> exportSave;
        std::function<void(Done)> importSave;
    };

    explicit SaveTransfer(World&) {}

    bool available() const { return static_cast<bool>(platform_.exportSave); }
    void setPlatform(Platform platform) { platform_ = std::move(platform); }
    /// Offers the save file as a download. `done` says whether it could.
    void exportSave(Done done) const {
        if (platform_.exportSave) {
            platform_.exportSave(std::move(done));
        } else if (done) {
            done(false, "saves cannot be exported here");
        }
    }
    /// Asks for a file and imports it (see above); `done` reports the outcome.
    void importSave(Done done) const {
        if (platform_.importSave) {
            platform_.importSave(std::move(done));
        } else if (done) {
            done(false, "saves cannot be imported here");
        }
    }

private:
    Platform platform_;
};

}  // namespace engine
