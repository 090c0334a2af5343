/*
 * Reads the pads SDL has open and merges them into the shared InputFrame. Starting brings up SDL's
 * controller support and runs a first device scan, which keeps the list of open handles in step
 * with what is plugged in. Sampling copies each handle's axes and buttons into a PadState and
 * hands it to map(), which adds to the frame without clearing what is there. Stopping empties the
 * handle list, so a later sample adds nothing.
 */
#include "platform/backends/desktop/detail/desktop_gamepad.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

namespace engine::desktop {

namespace {

struct Binding {
    PadState::Button button;
    std::string_view name;
};
// A button may have several rows: map() walks the whole table, so one press of A gives both "Jump"
// and "Submit".
constexpr Binding kButtons[] = {
    {PadState::A, "Jump"},
    {PadState::A, "Submit"},
    {PadState::B, "Crouch"},
    {PadState::B, "Cancel"},
    {PadState::X, "Reload"},
    {PadState::Y, "Inventory"},
    {PadState::LeftShoulder, "ThrowGrenade"},
    {PadState::RightShoulder, "Melee"},
    {PadState::DpadUp, "NavigateUp"},
    {PadState::DpadDown, "NavigateDown"},
    {PadState::DpadLeft, "NavigateLeft"},
    {PadState::DpadRight, "NavigateRight"},
};

// A radial dead zone: inside it the stick is at rest; outside, the push is rescaled to start
// from zero so small movements stay fine-grained.
Vector2 stick(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    // This return also keeps a centred stick from dividing by zero below. Past it, a push of 0.6
    // along x gives (0.6 - 0.2) / 0.8 = 0.5, and a corner push of (1, 1), length 1.41, is capped
    // to about 0.71 on both axes.
    if (length <= DesktopGamepad::kStickDeadZone) return {};
    const float scaled =
        std::min(1.0f, (length - DesktopGamepad::kStickDeadZone) / (1.0f - DesktopGamepad::kStickDeadZone));
    return {x / length * scaled, y / length * scaled};
}

// Keeps whichever value is larger in magnitude, sign included, so a light stick push can't weaken
// a full one already in the frame. Zero returns early, before the lookup would create an empty
// entry.
void strongest(InputFrame& frame, std::string_view name, float value) {
    if (value == 0.0f) return;
    float& v = frame.axes[std::string(name)];
    if (std::fabs(value) > std::fabs(v)) v = value;
}

// Sint16 reaches -32768, which divides to just below -1, hence the clamp.
float axisValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

struct DesktopGamepad::Impl {
    bool started = false;
    std::vector<SDL_GameController*> pads;

    // Handles are closed before the subsystem they belong to quits. Clearing the list and the flag
    // makes a second call harmless, as when the destructor follows an explicit stop().
    void stop() {
        for (SDL_GameController* p : pads) SDL_GameControllerClose(p);
        pads.clear();
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        started = false;
    }
};

DesktopGamepad::DesktopGamepad() : impl_(std::make_unique<Impl>()) {}
DesktopGamepad::~DesktopGamepad() {
    impl_->stop();
}

void DesktopGamepad::stop() {
    impl_->stop();
}

bool DesktopGamepad::start(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        why = SDL_GetError();
        return false;
    }
    // Must be set before the scan, which returns at once while it is false.
    impl_->started = true;
    devicesChanged();
    return true;
}

void DesktopGamepad::devicesChanged() {
    if (!impl_->started) return;
    std::erase_if(impl_->pads, [](SDL_GameController* p) {
        if (SDL_GameControllerGetAttached(p) == SDL_TRUE) return false;
        Log::info(std::string("Game pad removed: ") +
                  (SDL_GameControllerName(p) ? SDL_GameControllerName(p) : "?"));
        SDL_GameControllerClose(p);
        return true;
    });
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) continue;
        // The index i shifts as devices come and go, while the instance id stays with one
        // connection, so open pads are recognised by id.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        const bool open = std::any_of(impl_->pads.begin(), impl_->pads.end(), [id](SDL_GameController* p) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
        });
        if (open) continue;
        if (SDL_GameController* p = SDL_GameControllerOpen(i)) {
            impl_->pads.push_back(p);
            Log::info(std::string("Game pad connected: ") +
                      (SDL_GameControllerName(p) ? SDL_GameControllerName(p) : "?"));
        }
    }
}

int DesktopGamepad::padCount() const {
    return static_cast<int>(impl_->pads.size());
}

void DesktopGamepad::map(const PadState& pad, float dt, InputFrame& frame) {
    const auto held = [&](PadState::Button b) { return pad.buttons[static_cast<size_t>(b)]; };
    const auto axis = [&](PadState::Axis a) { return pad.axes[static_cast<size_t>(a)]; };
    const Vector2 move = stick(axis(PadState::LeftX), -axis(PadState::LeftY));
    const Vector2 look = stick(axis(PadState::RightX), -axis(PadState::RightY));
    const float dpadX = (held(PadState::DpadRight) ? 1.0f : 0.0f) - (held(PadState::DpadLeft) ? 1.0f : 0.0f);
    const float dpadY = (held(PadState::DpadUp) ? 1.0f : 0.0f) - (held(PadState::DpadDown) ? 1.0f : 0.0f);
    // The d-pad replaces the stick only when it is stronger; left and right held together cancel
    // to 0 and leave the stick in charge.
    strongest(frame, "Horizontal", std::fabs(dpadX) > std::fabs(move.x) ? dpadX : move.x);
    strongest(frame, "Vertical", std::fabs(dpadY) > std::fabs(move.y) ? dpadY : move.y);
    // Scaling by dt makes the turn rate independent of frame rate: full tilt for 1/60 s gives 60 /
    // 60 = 1.
    strongest(frame, "Mouse X", look.x * kLookPerSecond * dt);
    strongest(frame, "Mouse Y", look.y * kLookPerSecond * dt);

    for (const Binding& b : kButtons)
        if (held(b.button)) frame.buttons.emplace(b.name);
    // The threshold applies after the dead zone rescale, so 0.5 here is a raw push of 0.6 along
    // the axis.
    if (move.x > kNavigateThreshold) frame.buttons.emplace("NavigateRight");
    if (move.x < -kNavigateThreshold) frame.buttons.emplace("NavigateLeft");
    if (move.y > kNavigateThreshold) frame.buttons.emplace("NavigateUp");
    if (move.y < -kNavigateThreshold) frame.buttons.emplace("NavigateDown");
    if (axis(PadState::RightTrigger) > kTriggerThreshold) frame.buttons.emplace("Fire1");
    if (axis(PadState::LeftTrigger) > kTriggerThreshold) {
        frame.buttons.emplace("Aim");
        frame.buttons.emplace("Fire2");
    }
    if (held(PadState::Start)) frame.keys[static_cast<size_t>(Key::Escape)] = true;
    if (held(PadState::Back)) frame.keys[static_cast<size_t>(Key::Back)] = true;
}

void DesktopGamepad::sample(InputFrame& frame, float unscaledDeltaTime) {
    // Both tables are indexed by the PadState enums and must keep their order; a missing entry
    // would be zero-filled without an error.
    static constexpr SDL_GameControllerAxis kAxes[PadState::AxisCount] = {
        SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
        SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    static constexpr SDL_GameControllerButton kPadButtons[PadState::ButtonCount] = {
        SDL_CONTROLLER_BUTTON_A,
        SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    // All pads write into the same frame, so two pads act together as one player.
    for (SDL_GameController* p : impl_->pads) {
        PadState state;
        for (size_t a = 0; a < PadState::AxisCount; ++a)
            state.axes[a] = axisValue(SDL_GameControllerGetAxis(p, kAxes[a]));
        for (size_t b = 0; b < PadState::ButtonCount; ++b)
            state.buttons[b] = SDL_GameControllerGetButton(p, kPadButtons[b]) != 0;
        map(state, unscaledDeltaTime, frame);
    }
}

}  // namespace engine::desktop
