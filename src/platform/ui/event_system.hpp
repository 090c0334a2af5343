#pragma once
// Turns the pointer into interface events: the topmost raycast target under a press gets the
// press; releasing over the same button clicks it; a drag goes to whoever took the press.
#include <optional>

#include "platform/core/ref.hpp"
#include "platform/core/services.hpp"
#include "platform/math/vector2.hpp"

namespace engine {

class World;
class GameObject;
class Graphic;

class EventSystem final : public FrameSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;

    /// The topmost raycast target under a screen point, or null.
    Graphic* raycast(Vector2 screenPoint) const;
    /// The object that holds the press now (a button held down), or null.
    GameObject* pressed() const { return pressed_.get(); }
    void beginFrame() override;

private:
    World* world_;
    Ref<GameObject> pressed_;
    Vector2 lastPointer_;
};

}  // namespace engine
