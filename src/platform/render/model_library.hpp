#pragma once
// World service: the models of the game by name, read on first use from the models folder of
// the content ("NAME.glb", else "NAME.gltf"; glTF 2.0 either way) and kept for the world's life.
// A model that is missing or broken is logged once with its path and the reason, and asked for
// again it stays missing: the renderer then draws its primitive shape, so a bad file never stops
// the game. Only the desktop renderer asks for models, so headless runs never read them.
// The files themselves are read by gltf_reader.
#include <map>
#include <string>
#include <string_view>

#include "platform/render/model.hpp"

namespace engine {

class World;

class ModelLibrary {
public:
    ModelLibrary() = default;
    /// Looks in the "models" folder of the application's content directory.
    explicit ModelLibrary(World& world);

    /// Where models are read from: the folder set, else "models" in the content directory.
    std::string directory() const;
    void setDirectory(std::string directory) { directory_ = std::move(directory); }

    /// The model called `name`, or null when it is missing or broken (logged the first time).
    ModelPtr get(std::string_view name);
    /// Whether a model of that name has been asked for and could not be loaded.
    bool failed(std::string_view name) const;
    /// Models loaded so far.
    int loadedCount() const;

    /// Reads one glTF 2.0 file (.glb or .gltf); null with `error` naming what is wrong.
    static ModelPtr loadFile(const std::string& path, std::string& error);
    /// Model names are plain file names: letters, digits, '_' and '-'.
    static bool validName(std::string_view name);

private:
    World* world_ = nullptr;
    std::string directory_;
    std::map<std::string, ModelPtr, std::less<>> cache_;  // null: tried and failed
};

}  // namespace engine
