#pragma once
// Reading content/audio/clips.json, the table of clip names and sound files (see ClipLibrary),
// and the rule a clip's file keeps: it stays inside the table's folder, through symlinks too.
#include <map>
#include <string>

namespace engine {

using ClipFiles = std::map<std::string, std::string, std::less<>>;  // name -> path

/// Reads the table at `tablePath` into `files` (each path joined to the table's folder); empty
/// on success, else the reason, and `files` is left as it was.
std::string readClipTable(const std::string& tablePath, ClipFiles& files);

/// Why `file` may not be played from `folder`, or empty: once every symlink is followed it
/// must still lie inside the folder.
std::string clipFileProblem(const std::string& folder, const std::string& file);

}  // namespace engine
