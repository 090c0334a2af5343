#pragma once
// Turns the pointer into interface events: the topmost raycast target under a press gets the
// press; releasing over the same button clicks it; a drag goes to whoever took the press.
//
// It also keeps the focus of the game pad and the keyboard (FocusNavigation says where it goes):
// "NavigateUp/Down/Left/Right" move it, repeating while held; "Submit" clicks the focused button
// (or, with none, puts the focus on the first); a pointer press lets go of it. The focus works in
// real time, so it moves on a paused game's panels too.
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
    /// The focused button's object, or null.
    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* object) { selected_ = object; }
    /// The object that holds the press now (a button held down), or null.
    GameObject* pressed() const { return pressed_.get(); }
    void beginFrame() override;

    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatEvery = 0.15f;

private:
    void navigate();
    World* world_;
    Ref<GameObject> selected_;
    int heldDirection_ = -1;
    float repeatIn_ = 0.0f;
    Ref<GameObject> pressed_;
    Vector2 lastPointer_;
};

}  // namespace engine
