/*
 * Merges what the registered sources report into one input frame per world frame and answers
 * queries from it. beginFrame keeps the last frame for edge tests, samples the sources, shows the
 * merge to the observers, and only then adds what is derived from it: pointer-bound buttons, touch
 * look, the move stick and the simulated mouse. Smoothing runs last because it follows the final
 * raw axes. Down and up queries compare the current frame with the previous one. Sources and
 * observers are held by pointer, so each must be removed before it is destroyed.
 */
#include "platform/input/input.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/world.hpp"
#include "platform/input/bindings.hpp"
#include "platform/render/screen.hpp"

namespace engine {

// Sensitivity and gravity of 3 carry a full push or release in about a third of a second. An axis
// with no settings reads raw.
Input::Input(World& world) : world_(&world) {
    // Stick-like axes ease in and out; look axes and triggers are raw deltas.
    setAxisSettings("Horizontal", {3.0f, 3.0f, true, true});
    setAxisSettings("Vertical", {3.0f, 3.0f, true, true});
    world_->addFrameSystem(*this, FrameSlot::Input);
}

Input::~Input() {
    world_->removeFrameSystem(*this);
}

Input& Input::current() {
    return World::current().service<Input>();
}

void Input::addSource(InputSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void Input::removeSource(InputSource& source) {
    std::erase(sources_, &source);
}

void Input::addObserver(InputObserver& observer) {
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end())
        observers_.push_back(&observer);
}

void Input::removeObserver(InputObserver& observer) {
    std::erase(observers_, &observer);
}

namespace {
// Indexed by the Key value, so the order must follow the enum; the assert below catches a wrong
// count but not a swapped pair.
constexpr std::string_view kKeyNames[] = {"Escape", "Back",      "Space",       "Return",
                                          "Tab",    "LeftShift", "LeftControl", "Backspace"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));
constexpr std::string_view kPhaseNames[] = {"began", "moved", "stationary", "ended", "canceled"};
}  // namespace

std::string_view touchPhaseName(TouchPhase phase) {
    const auto p = static_cast<size_t>(phase);
    return p < std::size(kPhaseNames) ? kPhaseNames[p] : std::string_view{};
}

bool touchPhaseNamed(std::string_view name, TouchPhase& out) {
    for (size_t p = 0; p < std::size(kPhaseNames); ++p) {
        if (kPhaseNames[p] != name) continue;
        out = static_cast<TouchPhase>(p);
        return true;
    }
    return false;
}

std::string_view keyName(Key key) {
    const auto k = static_cast<size_t>(key);
    return k < std::size(kKeyNames) ? kKeyNames[k] : std::string_view{};
}

// Key::Count marks an unknown name and must not index the frame's keys, which have exactly that
// many entries.
Key keyNamed(std::string_view name) {
    for (size_t k = 0; k < std::size(kKeyNames); ++k)
        if (kKeyNames[k] == name) return static_cast<Key>(k);
    return Key::Count;
}

void Input::beginFrame() {
    const float dt = world_->clock().unscaledDeltaTime;
    previous_ = std::move(current_);
    current_ = InputFrame{};
    keyLayout_ = askedLayout_;
    askedLayout_ = KeyLayout::Standard;
    // The loop walks a copy, so a source that adds or removes sources while sampling does not
    // break the iteration.
    for (InputSource* s : std::vector<InputSource*>(sources_)) {
        InputFrame part;
        s->sample(part, dt);
        // Axes: the strongest source wins, so a pad at rest does not cancel a script.
        for (const auto& [name, value] : part.axes) {
            float& v = current_.axes[name];
            // 0.4 followed by -0.9 gives -0.9, and a tie keeps the earlier source. NaN fails the
            // comparison and is dropped; infinity is cut to the limit.
            if (std::fabs(value) > std::fabs(v)) v = std::clamp(value, -1e6f, 1e6f);
        }
        current_.buttons.insert(part.buttons.begin(), part.buttons.end());
        for (size_t k = 0; k < current_.keys.size(); ++k) current_.keys[k] = current_.keys[k] || part.keys[k];
        for (size_t b = 0; b < 3; ++b)
            current_.pointerButtons[b] = current_.pointerButtons[b] || part.pointerButtons[b];
        for (size_t b = 0; b < 3; ++b)
            current_.pointerBound[b].insert(part.pointerBound[b].begin(), part.pointerBound[b].end());
        if (part.hasPointer) {
            current_.hasPointer = true;
            current_.pointer = part.pointer;
        }
        current_.touches.insert(current_.touches.end(), part.touches.begin(), part.touches.end());
        current_.text += part.text;
    }
    if (!current_.hasPointer) current_.pointer = previous_.pointer;
    for (InputObserver* o : std::vector<InputObserver*>(observers_)) o->sampled(current_, dt);
    if (!current_.touches.empty()) touchSeen_ = true;
    pointerBindings();
    if (touchLook_) {
        lookDrags();
    } else {
        lookFingers_.clear();
    }
    if (touchMove_) {
        moveStick();
    } else {
        moveFingers_.clear();
    }
    // Runs after pointerBindings, so a press made only by a finger adds no bound button names. An
    // ended touch still places the pointer, and the release is seen there.
    if (simulateMouse_ && !current_.touches.empty()) {
        const Touch& t = current_.touches.front();
        current_.pointer = t.position;
        current_.pointerButtons[0] =
            current_.pointerButtons[0] || (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled);
    }
    // Smoothed axes move towards their raw value.
    for (const auto& [name, s] : settings_) {
        if (!s.smoothed) continue;
        const float raw = getAxisRaw(name);
        float& v = smoothed_[name];
        // On a reversal snap drops the old side first: at 0.8 with raw -1 the axis restarts from 0
        // and steps down in this same frame.
        if (s.snap && raw != 0.0f && (raw > 0.0f) != (v > 0.0f) && v != 0.0f) v = 0.0f;
        const float speed = raw == 0.0f ? s.gravity : s.sensitivity;
        const float step = speed * dt;
        // Landing on the target when it is within one step prevents jitter around it: at speed 3
        // and 0.02 s the step is 0.06, so 0.97 goes to exactly 1.
        if (std::fabs(raw - v) <= step) {
            v = raw;
        } else {
            v += raw > v ? step : -step;
        }
    }
}

// insert reports whether the name was new, so heldByPointer_ lists just the names not already
// held, and takePointerButton can drop them without releasing a key. A taken button stays taken
// until a frame in which it reads up.
void Input::pointerBindings() {
    for (size_t b = 0; b < 3; ++b) {
        heldByPointer_[b].clear();
        if (!current_.pointerButtons[b]) pointerTaken_[b] = false;
        if (pointerTaken_[b]) continue;
        for (const std::string& name : current_.pointerBound[b])
            if (current_.buttons.insert(name).second) heldByPointer_[b].insert(name);
    }
}

// Edits the current frame, so readers later in it see the names as up; a name held last frame also
// reports getButtonUp. The pointer button itself still reads as pressed.
void Input::takePointerButton(int button) {
    if (button < 0 || button >= 3) return;
    const auto b = static_cast<size_t>(button);
    pointerTaken_[b] = true;
    for (const std::string& name : heldByPointer_[b]) current_.buttons.erase(name);
    heldByPointer_[b].clear();
}

void Input::lookDrags() {
    // A finger belongs to the look area by where it came down, so a drag that wanders left
    // keeps turning the view, and one from the left (a move pad) never does.
    const Screen* screen = world_->findService<Screen>();
    const float width = static_cast<float>(screen ? screen->width() : Screen::kDefaultWidth);
    const float from = width * kTouchLookFromX;
    const float perPixel = kTouchLookPerScreenWidth / width;
    Vector2 drag;
    for (const Touch& t : current_.touches) {
        if (t.phase == TouchPhase::Began && t.position.x >= from) lookFingers_.insert(t.fingerId);
        if (lookFingers_.count(t.fingerId) == 0) continue;
        // Deltas of several fingers add up, and an ending touch gives its last motion before it is
        // forgotten.
        if (t.phase != TouchPhase::Began) drag = drag + t.deltaPosition;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) lookFingers_.erase(t.fingerId);
    }
    // Fingers that vanished without an end (a source went away) leave the look area too.
    std::erase_if(lookFingers_, [&](int id) {
        return std::none_of(current_.touches.begin(), current_.touches.end(),
                            [id](const Touch& t) { return t.fingerId == id; });
    });
    if (drag.x != 0.0f) current_.axes["Mouse X"] += drag.x * perPixel;
    if (drag.y != 0.0f) current_.axes["Mouse Y"] += drag.y * perPixel;
}

void Input::moveStick() {
    const Screen* screen = world_->findService<Screen>();
    const float width = static_cast<float>(screen ? screen->width() : Screen::kDefaultWidth);
    const float height = static_cast<float>(screen ? screen->height() : Screen::kDefaultHeight);
    const float reach = std::max(1.0f, height * kTouchStickReach);
    Vector2 stick;
    for (const Touch& t : current_.touches) {
        if (t.phase == TouchPhase::Began && t.position.x < width * kTouchLookFromX)
            moveFingers_[t.fingerId] = t.position;
        const auto it = moveFingers_.find(t.fingerId);
        if (it == moveFingers_.end()) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            moveFingers_.erase(it);
            continue;
        }
        // Assigned, not summed: with several stick fingers the last one in the list decides.
        stick = (t.position - it->second) / reach;
    }
    std::erase_if(moveFingers_, [&](const auto& f) {
        return std::none_of(current_.touches.begin(), current_.touches.end(),
                            [&](const Touch& t) { return t.fingerId == f.first; });
    });
    const float length = stick.magnitude();
    // Limits the length, not each axis, so diagonals are no faster: an offset of (3, 4) becomes
    // (0.6, 0.8).
    if (length > 1.0f) stick = stick / length;
    // The strongest source wins, as when sources are merged.
    for (const auto& [name, value] : {std::pair{"Horizontal", stick.x}, std::pair{"Vertical", stick.y}}) {
        // A zero entry would hide a button of the same name from getAxisRaw.
        if (value == 0.0f) continue;
        float& v = current_.axes[name];
        if (std::fabs(value) > std::fabs(v)) v = value;
    }
}

// A present axis entry wins even at 0; the button is consulted only when no source or touch
// control wrote the axis.
float Input::getAxisRaw(std::string_view name) const {
    auto it = current_.axes.find(name);
    if (it != current_.axes.end()) return it->second;
    // A button of the same name reads as a full axis (an on-screen "Fire1" button).
    return current_.buttons.count(name) ? 1.0f : 0.0f;
}

float Input::getAxis(std::string_view name) const {
    auto s = settings_.find(name);
    if (s != settings_.end() && s->second.smoothed) {
        auto it = smoothed_.find(name);
        return it == smoothed_.end() ? 0.0f : it->second;
    }
    return getAxisRaw(name);
}

bool Input::getButton(std::string_view name) const {
    return current_.buttons.count(name) != 0;
}
bool Input::getButtonDown(std::string_view name) const {
    return current_.buttons.count(name) != 0 && previous_.buttons.count(name) == 0;
}
bool Input::getButtonUp(std::string_view name) const {
    return current_.buttons.count(name) == 0 && previous_.buttons.count(name) != 0;
}

bool Input::getMouseButton(int b) const {
    return b >= 0 && b < 3 && current_.pointerButtons[static_cast<size_t>(b)];
}
bool Input::getMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && current_.pointerButtons[static_cast<size_t>(b)] &&
           !previous_.pointerButtons[static_cast<size_t>(b)];
}
bool Input::getMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && !current_.pointerButtons[static_cast<size_t>(b)] &&
           previous_.pointerButtons[static_cast<size_t>(b)];
}

// A bad index gives a default Touch, which looks like finger 0 in phase Began, so check touchCount
// first.
Touch Input::getTouch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return current_.touches[static_cast<size_t>(index)];
}

// The key must be a real one, below Key::Count, as the arrays are not bounds-checked.
bool Input::getKeyDown(Key key) const {
    const auto k = static_cast<size_t>(key);
    return current_.keys[k] && !previous_.keys[k];
}
bool Input::getKeyUp(Key key) const {
    const auto k = static_cast<size_t>(key);
    return !current_.keys[k] && previous_.keys[k];
}

}  // namespace engine
