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
    /// Objects in creation order, roots and children alike.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

private:
    // Engine bookkeeping: the world moves objects between scenes.
    friend class World;
    std::unique_ptr<GameObject> release(GameObject& object);
    void adopt(std::unique_ptr<GameObject> object);

    World* world_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
