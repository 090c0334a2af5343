#pragma once
// Where the game keeps its files. Per user on desktop ($XDG_DATA_HOME/PatrolCity, else
// ~/.local/share/PatrolCity); `--data-dir` overrides it. A world service.
#include <string>

namespace engine {

class DataDirectory {
public:
    DataDirectory();
    /// The directory; it may not exist yet.
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }
    /// A file inside the directory.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    /// The per-user default for this platform.
    static std::string defaultPath();

private:
    std::string path_;
};

}  // namespace engine
