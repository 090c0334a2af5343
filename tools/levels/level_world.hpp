#pragma once
// A world of its own for one level, set up as the executable sets up a headless run: the data
// directory, the content, the scripted input and the pointer events, then the first scene and
// the gameplay scene of the chosen mode and level. Only the tables the game can load are built,
// so a broken table of one mode leaves the other modes playable.
#include <memory>
#include <string>

#include "level_catalog.hpp"
#include "platform/core/world.hpp"

namespace patrol::levels {

class LevelWorld {
public:
    /// Builds the world and loads the level; `error()` says why when it could not.
    LevelWorld(const Catalog& catalog, const std::string& contentDir, const std::string& dataDir, int mode,
               int level);
    engine::World& world() { return *world_; }
    const std::string& error() const { return error_; }
    /// One fixed frame of the headless backend.
    void frame() { world_->tick(kFrameTime); }
    static constexpr float kFrameTime = 1.0f / 60.0f;

private:
    std::unique_ptr<engine::World> world_;
    std::string error_;
};

}  // namespace patrol::levels
