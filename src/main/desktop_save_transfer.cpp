/*
 * Supplies the two callbacks behind the settings screen's save export and import. Both work out
 * their paths when called, read the source file whole, and report through the done callback, which
 * may be empty and is tested before each call. Export writes a copy and leaves the save alone;
 * import hands the bytes to SaveImport::putInPlace and passes its verdict on.
 */
#include "main/desktop_save_transfer.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_directory.hpp"
#include "session/game_data_codec.hpp"
#include "session/save_import.hpp"
#include "session/save_load_manager.hpp"

namespace patrol {

namespace {
// Starts with a semicolon because it is joined to the end of a message, as in "... could not be
// read (...); your progress is as it was."
constexpr const char* kKept = "; your progress is as it was.";
}

engine::SaveTransfer::Platform DesktopSaveTransfer::platform() {
    // The data folder is looked up when a button is pressed: --data-dir may set it later.
    const auto file = [](const std::string& name) {
        return engine::World::current().service<engine::DataDirectory>().file(name);
    };
    engine::SaveTransfer::Platform p;
    // The helper is captured by copy because this callback is called after platform() has
    // returned.
    p.exportSave = [file](const engine::SaveTransfer::Done& done) {
        const std::string save = SaveLoadManager::workOutDataPath() + "/" + SaveLoadManager::fileName;
        std::string error;
        const std::optional<std::string> bytes = engine::AtomicFile::read(save, &error);
        // A missing, unreadable or empty save all get the same answer, and no export folder is
        // made for it.
        if (!bytes || bytes->empty()) {
            if (done) done(false, "There is no saved progress to export yet.");
            return;
        }
        const std::string dir = file(kExportFolder);
        const std::string target = dir + "/" + SaveLoadManager::fileName;
        engine::FileResult written;
        // A folder that cannot be created is turned into a failed write, so both failures share
        // the log line and message below.
        if (!engine::AtomicFile::createDirectories(dir, &error)) {
            written = engine::FileResult::failure(error);
        } else {
            written = engine::AtomicFile::write(target, *bytes);
        }
        if (!written.ok) {
            engine::Log::error("Save export to " + target + " failed: " + written.error);
            if (done) done(false, "The save could not be exported (" + written.error + ").");
            return;
        }
        engine::Log::info("Save exported to " + target);
        if (done) done(true, "The save file is in " + target + ".");
    };
    p.importSave = [file](const engine::SaveTransfer::Done& done) {
        const std::string source = file(kImportFolder) + "/" + SaveLoadManager::fileName;
        // Tested before the read so that a player who has not placed a file yet is told where to
        // put it, without an error in the log.
        if (!engine::AtomicFile::exists(source)) {
            if (done) done(false, "Put the save file to import at " + source + kKept);
            return;
        }
        std::string error;
        // The size limit is passed to the read itself, so it applies before the bytes reach the
        // import.
        const std::optional<std::string> bytes =
            engine::AtomicFile::read(source, &error, GameDataCodec::kMaxFileBytes);
        if (!bytes) {
            engine::Log::error("Save import refused: " + source + ": " + error);
            if (done) done(false, "The file " + source + " could not be read (" + error + ")" + kKept);
            return;
        }
        const SaveImport::Result result = SaveImport::putInPlace(*bytes);
        if (done) done(result.ok, result.message);
    };
    return p;
}

}  // namespace patrol
