#pragma once
// Moving the save out and in on a computer, through two files in the data folder a player can
// reach: Export copies the save file to "Export/GameData" as it is on disk (the same bytes the
// web build downloads), Import reads "Import/GameData" (a file the player put there, say one
// downloaded from the web build) as a save before it replaces anything.
#include <string>

#include "platform/app/save_transfer.hpp"

namespace patrol {

class DesktopSaveTransfer {
public:
    static constexpr const char* kExportFolder = "Export";
    static constexpr const char* kImportFolder = "Import";

    /// The settings screen's Export and Import, in the data folder of the current world.
    static engine::SaveTransfer::Platform platform();
};

}  // namespace patrol
