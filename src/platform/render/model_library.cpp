/*
 * Turns a model name into a loaded model and remembers the outcome, good or bad. On a cache miss,
 * get() checks the name, builds a path under directory() and hands the file to the glTF reader.
 * failed() and loadedCount() only read that cache, so they never trigger a load.
 */
#include "platform/render/model_library.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/app/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/detail/gltf_reader.hpp"

namespace engine {

ModelLibrary::ModelLibrary(World& world) : world_(&world) {}

std::string ModelLibrary::directory() const {
    // A folder that was set wins; with neither folder nor world, the path is relative to the
    // working directory.
    if (!directory_.empty() || world_ == nullptr) return directory_.empty() ? "content/models" : directory_;
    const Application* app = world_->findService<Application>();
    return (app ? app->contentDirectory() : std::string("content")) + "/models";
}

bool ModelLibrary::validName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    // Dots and slashes fail, so "../car" and "car.glb" are both refused.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

ModelPtr ModelLibrary::get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    ModelPtr model;
    if (!validName(name)) {
        Log::error("Model '" + std::string(name) + "' is not a plain file name; drawing its primitive");
    } else {
        const std::string base = directory() + "/" + std::string(name);
        std::error_code ec;
        std::string path = base + ".glb";
        // With neither file present, path stays at ".glb", and that is the name logged.
        if (!std::filesystem::exists(path, ec) && std::filesystem::exists(base + ".gltf", ec))
            path = base + ".gltf";
        std::string error;
        model = loadFile(path, error);
        if (!model)
            Log::error("Model " + path + " could not be loaded (" + error + "); drawing its primitive");
    }
    // Null is stored too, so later calls return early without touching the disk, even after
    // setDirectory().
    cache_.emplace(std::string(name), model);
    return model;
}

bool ModelLibrary::failed(std::string_view name) const {
    const auto it = cache_.find(name);
    return it != cache_.end() && it->second == nullptr;
}

int ModelLibrary::loadedCount() const {
    return static_cast<int>(
        std::count_if(cache_.begin(), cache_.end(), [](const auto& e) { return e.second != nullptr; }));
}

ModelPtr ModelLibrary::loadFile(const std::string& path, std::string& error) {
    return readGltfFile(path, error);
}

}  // namespace engine
