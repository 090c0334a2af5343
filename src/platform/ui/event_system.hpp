#pragma once
// Turns the pointer into interface events: the topmost raycast target under a press gets the
// press; releasing over the same button clicks it; a drag goes to whoever took the press.
//
// It also keeps the focus of the game pad and the keyboard (FocusNavigation says where it goes):
// "NavigateUp/Down/Left/Right" move it, repeating while held; "Submit" clicks the focused button
// (or, with none, puts the focus on the first); a pointer press lets go of it. The focus works in
// real time, so it moves on a paused game's panels too.
//
// The back key (Escape on a desktop) presses the topmost cancel button within reach: the close
// button of a dialogue before the Back of the screen under it, one button a press.
//
// A click on an input field starts editing it: typed text is added, Backspace takes the last
// character off, Return ends the edit (the field's end-of-edit report); a click elsewhere ends
// it too.
#include <optional>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/services.hpp"
#include "platform/math/vector2.hpp"

namespace engine {

class World;
class GameObject;
class Graphic;
class Button;
class InputField;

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

    /// True when `button` can be pressed and is not covered at its centre.
    bool reachable(const Button& button) const;
    /// True while the back key is held after a press that a cancel button took, so other
    /// back-key handlers leave that press alone.
    bool backKeyTaken() const { return backTaken_; }
    /// The input field being typed into, or null.
    InputField* editing() const;
    void setEditing(InputField* field);

    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatEvery = 0.15f;

private:
    void navigate();
    void pressCancelButton();
    void type();
    World* world_;
    Ref<GameObject> selected_;
    int heldDirection_ = -1;
    float repeatIn_ = 0.0f;
    Ref<GameObject> pressed_;
    bool backTaken_ = false;
    Ref<InputField> editing_;
    Vector2 lastPointer_;
};

}  // namespace engine
