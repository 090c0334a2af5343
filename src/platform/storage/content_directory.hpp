#pragma once
// Where the game's content is. An installed game keeps it at a fixed place relative to its
// executable (from /usr/games, ../share/games/patrolcity), so a package can go under any prefix
// and the game still finds its own files; a game run from its build folder has none there and
// reads the source tree's content, whose path the build gives it.
#include <string>

namespace engine {

class ContentDirectory {
public:
    /// `installed` (relative to the executable's folder) when that folder exists beside
    /// `executable`, else `fallback`. An empty `executable` (not known) gives `fallback`.
    static std::string find(const std::string& executable, const std::string& installed,
                            const std::string& fallback);
    /// The running program's path, or empty where the system does not say.
    static std::string runningExecutable();
};

}  // namespace engine
