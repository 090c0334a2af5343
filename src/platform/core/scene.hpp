#pragma once
// A loaded scene: the objects it owns, its build index and name. The persistent scene holds the
// objects that survive scene loads.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    Scene(World& world, int buildIndex, std::string name)
        : world_(&world), buildIndex_(buildIndex), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    World& world() const { return *world_; }

    /// Creates an active object at the root of this scene (or under `parent`).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Objects in creation order, roots and children alike. While the world unloads the scene,
    /// the slots of the objects already gone are empty.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;
    /// True while the world empties this scene (a scene change or the world's end).
    bool unloading() const { return unloading_; }

private:
    // Engine bookkeeping: the world moves objects between scenes.
    friend class World;
    std::unique_ptr<GameObject> release(GameObject& object);
    void adopt(std::unique_ptr<GameObject> object);
    // While unloading, a released object leaves its slot empty instead of closing the gap, so a
    // scene of thousands of objects is emptied in linear time.
    void beginUnload() { unloading_ = true; }
    void endUnload();
    // The last object still held, once the empty slots at the end are dropped; null when none is.
    GameObject* lastObject();

    World* world_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool unloading_ = false;
};

}  // namespace engine
