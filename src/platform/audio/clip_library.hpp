#pragma once
// The table that turns the clip names the game uses ("walkloop", "fireSound", "menu_music")
// into sound files under content/audio, read from content/audio/clips.json:
//
//     { "clips": { "walkloop": "people/walk_loop.ogg", "fireSound": "weapons/pistol.ogg" } }
//
// A name maps to a path relative to the folder of the table; the path stays inside that folder
// (no absolute paths, no "..", no symlink that leads out of it), and ends in .ogg or .wav. A malformed table
// is refused whole, with a message naming the file, the entry and the field. A clip whose file is missing or
// broken logs its path once and plays silent; a name missing from the table does the same.
// So the names of new sources can be mapped, or remapped, by editing the table alone.
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/clip_table.hpp"

namespace engine {

class World;

class ClipLibrary {
public:
    explicit ClipLibrary(World& world) : world_(&world) {}

    /// Reads the table; empty on success, else the reason (and the library stays as it was).
    std::string load(const std::string& tablePath);
    bool loaded() const { return loaded_; }
    /// The clip of `name`, with the length of its file; the same clip for every call. Before
    /// any load, the table of the content directory is read first.
    AudioClipPtr clip(std::string_view name);
    /// The file a name maps to, or empty.
    std::string fileOf(std::string_view name) const;
    /// The names in the table.
    const std::map<std::string, std::string, std::less<>>& entries() const { return files_; }

    /// The running world's library.
    static ClipLibrary& current();

private:
    World* world_;
    bool loaded_ = false;
    bool triedDefault_ = false;
    std::string folder_;  // the table's folder, which every clip's file stays inside
    ClipFiles files_;     // name -> full path
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

/// Shorthand for ClipLibrary::current().clip(name).
AudioClipPtr loadClip(std::string_view name);

}  // namespace engine
