/*
 * Picks the per-user data directory from the environment, falling back to a folder under the
 * working directory.
 */
#include "platform/storage/data_directory.hpp"

#include <cstdlib>

namespace engine {

DataDirectory::DataDirectory() : path_(defaultPath()) {}

std::string DataDirectory::defaultPath() {
    // An empty or relative XDG_DATA_HOME is ignored and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::string(xdg) + "/PatrolCity";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/PatrolCity";
    }
    return "./PatrolCityData";
}

}  // namespace engine
