/*
 * Runs the engine in an SDL window drawn with OpenGL. open() starts SDL, makes the window,
 * context, renderer and input sources, and returns null with a reason when a required step fails.
 * After that run() or runFixed() repeats frame(), which turns SDL's events into engine input,
 * applies cursor and size changes, ticks the world and draws it. The handles, sizes and click and
 * swipe state live in one Impl, whose destructor also clears up after an open() that stopped
 * halfway. Clicks and swipes made by code go through SDL's own event queue, so they take the same
 * path as real ones.
 */
#include "platform/backends/desktop/desktop_backend.hpp"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/app/application.hpp"
#include "platform/backends/desktop/detail/desktop_gamepad.hpp"
#include "platform/backends/desktop/detail/desktop_input.hpp"
#include "platform/backends/desktop/gl_renderer.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_fit.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define PC_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The __has_feature test is nested because a compiler without it could not parse the call on the
// #elif line itself.
#define PC_LEAK_CHECKS 1
#endif
#endif
#ifdef PC_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

namespace {

// SDL's start (through D-Bus) and the system's OpenGL driver (Mesa, loaded when the window is
// made) keep a few allocations of their own until the process ends. Under LeakSanitizer they
// would be reported as leaks with stacks it cannot name (the driver is unloaded before the
// report), so exactly these calls are left out of leak checking; the rest stays checked.
class ForeignStartupAllocations {
public:
#ifdef PC_LEAK_CHECKS
    ForeignStartupAllocations() {
        // LeakSanitizer counts these calls per thread, so each disable needs its enable on the
        // same thread; tying them to a scope keeps the pair matched on early returns too.
        __lsan_disable();
    }
    ~ForeignStartupAllocations() {
        __lsan_enable();
    }
#else
    // The empty bodies are written out so that a guard variable nobody reads still draws no
    // unused-variable warning in ordinary builds.
    ForeignStartupAllocations() {}
    ~ForeignStartupAllocations() {}
#endif
    // A copy would enable checking a second time for a single disable.
    ForeignStartupAllocations(const ForeignStartupAllocations&) = delete;
    ForeignStartupAllocations& operator=(const ForeignStartupAllocations&) = delete;
};

// Maps by scancode, the key's physical place, so the result does not depend on the system's
// keyboard layout. For a key not listed it returns false and leaves `out` untouched.
bool deviceKey(SDL_Scancode code, desktop::DeviceKey& out) {
    using K = desktop::DeviceKey;
    switch (code) {
        case SDL_SCANCODE_A:
            out = K::A;
            return true;
        case SDL_SCANCODE_Q:
            out = K::Q;
            return true;
        case SDL_SCANCODE_E:
            out = K::E;
            return true;
        case SDL_SCANCODE_D:
            out = K::D;
            return true;
        case SDL_SCANCODE_W:
            out = K::W;
            return true;
        case SDL_SCANCODE_S:
            out = K::S;
            return true;
        case SDL_SCANCODE_LEFT:
            out = K::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            out = K::Right;
            return true;
        case SDL_SCANCODE_UP:
            out = K::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            out = K::Down;
            return true;
        case SDL_SCANCODE_SPACE:
            out = K::Space;
            return true;
        case SDL_SCANCODE_C:
            out = K::C;
            return true;
        case SDL_SCANCODE_R:
            out = K::R;
            return true;
        case SDL_SCANCODE_G:
            out = K::G;
            return true;
        case SDL_SCANCODE_F:
            out = K::F;
            return true;
        case SDL_SCANCODE_TAB:
            out = K::Tab;
            return true;
        case SDL_SCANCODE_ESCAPE:
            out = K::Escape;
            return true;
        case SDL_SCANCODE_AC_BACK:
            out = K::Back;
            return true;
        case SDL_SCANCODE_RETURN:
            out = K::Return;
            return true;
        case SDL_SCANCODE_BACKSPACE:
            out = K::Backspace;
            return true;
        case SDL_SCANCODE_LSHIFT:
            out = K::LeftShift;
            return true;
        case SDL_SCANCODE_LCTRL:
            out = K::LeftControl;
            return true;
        case SDL_SCANCODE_RCTRL:
            out = K::RightControl;
            return true;
        case SDL_SCANCODE_F9:
            out = K::F9;
            return true;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_5:
        case SDL_SCANCODE_6:
        case SDL_SCANCODE_7:
            // SDL numbers these scancodes in a row, and Num1 to Num7 must be in a row in DeviceKey
            // as well: for the 3 key the offset is 2, giving Num1 + 2.
            out = static_cast<K>(static_cast<int>(K::Num1) + (code - SDL_SCANCODE_1));
            return true;
        default:
            return false;
    }
}

// The engine's button numbers differ from SDL's, where middle comes before right. Other buttons
// give -1, which pumpEvents() hands on without filtering.
int pointerButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// Holds what open() builds up step by step. Each handle starts empty and the flags start false, so
// the destructor can tell how far the start got.
struct DesktopBackend::Impl {
    World* world = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    std::unique_ptr<desktop::GlRenderer> renderer;
    desktop::DesktopInput input;
    desktop::DesktopGamepad gamepads;
    // Set only after both sources were added, because the destructor removes both together.
    bool inputAdded = false;
    bool closed = false;
    bool vsync = false;
    bool fittedOnce = false;  // the canvases, hidden ones too, fitted to the window once
    // The cursor state last given to SDL; applyCursor() compares against it and calls SDL only on
    // a change.
    bool cursorLocked = false;
    bool cursorVisible = true;
    // The drawable size is in pixels, the window size in SDL's window units. On a high-density
    // display an 800 wide window can have 1600 pixels across. Both stay at least 1, as toScreen()
    // divides by the window size.
    int drawWidth = 1;
    int drawHeight = 1;
    int windowWidth = 1;
    int windowHeight = 1;

    // Undoes open() in reverse dependency order. The input sources leave the Input service first,
    // since they are members here and die with this object; this needs the world to still exist.
    // The window goes after its context, and SDL_Quit() comes last because the steps before it
    // still call SDL.
    ~Impl() {
        if (inputAdded) {
            world->service<Input>().removeSource(input);
            world->service<Input>().removeSource(gamepads);
        }
        renderer.reset();  // its OpenGL objects go while the context lives
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        gamepads.stop();
        if (sdlStarted) SDL_Quit();
    }

    // A synthetic click: 1 once its press is queued, 2 once the press was pumped (the release
    // follows at the start of the next frame).
    int clickState = 0;
    // The last synthetic position, shared by clicks and swipes; pushButton() puts it into the
    // event, so it must be set before the button is queued.
    int clickX = 0;
    int clickY = 0;
    // A synthetic swipe: the frame it is at (-1: none), its length and its ends in window pixels.
    int swipeStep = -1;
    int swipeFrames = 0;
    float swipeFrom[2] = {0, 0};
    float swipeTo[2] = {0, 0};

    // Warps the real cursor and also queues a motion event of its own, so the new position arrives
    // through pumpEvents() whether or not the warp produces one. The relative movement stays zero,
    // so this event moves the pointer without adding any mouse delta.
    void moveMouse(int x, int y) {
        clickX = x;
        clickY = y;
        SDL_WarpMouseInWindow(window, x, y);
        SDL_Event motion{};
        motion.motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window);
        // At step 0 the button is not down yet, because stepSwipe() queues the press after this
        // move.
        motion.motion.state = swipeStep > 0 ? SDL_BUTTON_LMASK : 0;
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
    }
    // One frame of the swipe: pressed at its start, moved each frame, released a frame after it
    // arrives.
    void stepSwipe() {
        if (swipeStep < 0) return;
        // With swipeFrames 4, steps 0 to 4 move to 0, 25, 50, 75 and 100 percent of the way, and
        // step 5 only releases: six frames in all. The extra frame lets the world tick once with
        // the button still held at the end point.
        if (swipeStep > swipeFrames) {
            pushButton(SDL_MOUSEBUTTONUP);
            swipeStep = -1;
            return;
        }
        const float t = static_cast<float>(swipeStep) / static_cast<float>(swipeFrames);
        moveMouse(static_cast<int>(std::lround(swipeFrom[0] + (swipeTo[0] - swipeFrom[0]) * t)),
                  static_cast<int>(std::lround(swipeFrom[1] + (swipeTo[1] - swipeFrom[1]) * t)));
        // Queued after the move, so the press lands on the start point and uses the coordinates
        // moveMouse() has just stored.
        if (swipeStep == 0) pushButton(SDL_MOUSEBUTTONDOWN);
        ++swipeStep;
    }

    void pushButton(Uint32 type) {
        SDL_Event e{};
        e.button.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        // Zero is not SDL_TOUCH_MOUSEID, so pumpEvents() does not drop the event as a touch copy.
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = clickX;
        e.button.y = clickY;
        SDL_PushEvent(&e);
    }

    // Refreshes both sizes. It needs an open window, and code that converts coordinates relies on
    // it having run since the last resize.
    void measure() {
        SDL_GL_GetDrawableSize(window, &drawWidth, &drawHeight);
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        drawWidth = std::max(drawWidth, 1);
        drawHeight = std::max(drawHeight, 1);
        windowWidth = std::max(windowWidth, 1);
        windowHeight = std::max(windowHeight, 1);
    }

    // Window coordinates (points, y down) to screen pixels (y up).
    Vector2 toScreen(float x, float y) const {
        // With an 800x600 window of 1600x1200 pixels, the point (100, 50) becomes (200, 1100):
        // both are doubled, then y is counted from the bottom.
        const float sx = static_cast<float>(drawWidth) / static_cast<float>(windowWidth);
        const float sy = static_cast<float>(drawHeight) / static_cast<float>(windowHeight);
        return {x * sx, static_cast<float>(drawHeight) - y * sy};
    }

    // Empties SDL's queue into the input sources. It runs before layout(), so positions are
    // converted with the sizes from the last measure(), not with a resize found in this same
    // batch.
    void pumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            switch (e.type) {
                case SDL_QUIT:
                    closed = true;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
                    // The release of a key let go while another window has the focus does not
                    // arrive here, so without this the key would stay held.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.releaseAll();
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    desktop::DeviceKey k{};
                    // SDL sends further key-down events while a key is held, and they are passed
                    // on too, so keyChanged() can be told "down" several times in a row.
                    if (deviceKey(e.key.keysym.scancode, k)) input.keyChanged(k, e.type == SDL_KEYDOWN);
                    break;
                }
                case SDL_TEXTINPUT:
                    input.textTyped(e.text.text);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
                    // The position goes in before the button, so the press or release counts at
                    // the place where it happened. The empty delta keeps this from being taken as
                    // movement.
                    input.mouseMoved(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                     {});
                    input.mouseButtonChanged(pointerButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                case SDL_MOUSEWHEEL:
                    if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                    // SDL reverses the sign when the system scrolls the "natural" way and marks
                    // the event as flipped; negating it gives one direction for both settings.
                    input.mouseWheel(static_cast<float>(
                        e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
                    break;
                case SDL_MOUSEMOTION: {
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    const float sx = static_cast<float>(drawWidth) / static_cast<float>(windowWidth);
                    // The position is converted as a point, but the movement is a difference: it
                    // is only scaled and has its sign turned for y up, without the drawHeight
                    // offset.
                    input.mouseMoved(
                        toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                        {static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sx});
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // Finger positions are fractions of the window, from its top-left corner.
                    const Vector2 p{e.tfinger.x * static_cast<float>(drawWidth),
                                    (1.0f - e.tfinger.y) * static_cast<float>(drawHeight)};
                    // The id stays the same from finger down to finger up, which keeps several
                    // fingers apart.
                    const std::int64_t id = e.tfinger.fingerId;
                    if (e.type == SDL_FINGERDOWN) input.fingerDown(id, p);
                    if (e.type == SDL_FINGERMOTION) input.fingerMoved(id, p);
                    if (e.type == SDL_FINGERUP) input.fingerUp(id, p);
                    break;
                }
                case SDL_CONTROLLERDEVICEADDED:
                case SDL_CONTROLLERDEVICEREMOVED:
                    gamepads.devicesChanged();
                    break;
                default:
                    break;
            }
        }
    }

    // Carries the game's cursor wishes from the Input service to SDL. It runs before the tick, so
    // a change made during a tick takes effect in the next frame.
    void applyCursor() {
        const Input& in = world->service<Input>();
        if (in.cursorLocked() != cursorLocked) {
            cursorLocked = in.cursorLocked();
            SDL_SetRelativeMouseMode(cursorLocked ? SDL_TRUE : SDL_FALSE);
            input.setCursorLocked(cursorLocked);
        }
        // Passed on each frame without comparing, unlike the two cursor states.
        input.setKeyLayout(in.keyLayout());
        if (in.cursorVisible() != cursorVisible) {
            cursorVisible = in.cursorVisible();
            SDL_ShowCursor(cursorVisible ? SDL_ENABLE : SDL_DISABLE);
        }
    }

    void layout() {
        // Kept before measure() overwrites them, to notice a resize. open() has already measured
        // once, so the first frame usually sees no change; fittedOnce makes that frame reach the
        // hidden canvases anyway.
        const int oldWidth = drawWidth, oldHeight = drawHeight;
        measure();
        world->service<Screen>().setResolution(drawWidth, drawHeight);
        // Most objects are inactive (every level's content but the one played), so only the
        // canvases on screen are fitted each frame, again just before drawing for one shown
        // during the frame; a new window size reaches the hidden ones too.
        fitCanvases(drawWidth != oldWidth || drawHeight != oldHeight || !fittedOnce);
        fittedOnce = true;
    }

    void fitCanvases(bool hiddenToo) {
        engine::fitCanvases(*world, static_cast<float>(drawWidth), static_cast<float>(drawHeight), hiddenToo);
    }

    // A window and a context of OpenGL ES 3.0 (`es`) or 3.3 core; false with `why` when no
    // window opens, true with no context when only the context failed (`why` says why).
    bool openWindow(const Settings& settings, bool es, std::string& why) {
        // The second attempt needs a new window, because SDL reads the OpenGL attributes when the
        // window is created. They must therefore all be set before SDL_CreateWindow() below.
        if (window != nullptr) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        {
            // The braces end the guard right after the call, so the allocations that follow are
            // checked again.
            ForeignStartupAllocations foreign;
            window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        }
        if (window == nullptr) {
            why = std::string("no window could be opened: ") + SDL_GetError();
            return false;
        }
        {
            ForeignStartupAllocations foreign;
            context = SDL_GL_CreateContext(window);
        }
        // Still true: the window exists, and open() decides from the null context whether to try
        // the other API.
        if (context == nullptr) why = SDL_GetError();
        return true;
    }

    void present() {
        fitCanvases(false);
        renderer->draw(*world, drawWidth, drawHeight);
        SDL_GL_SwapWindow(window);
    }
};

DesktopBackend::DesktopBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopBackend::~DesktopBackend() = default;

std::unique_ptr<DesktopBackend> DesktopBackend::open(World& world, const Settings& settings,
                                                     std::string& why) {
    // Owned from the start, so each early return below runs ~Impl and releases whatever was made
    // up to then.
    auto impl = std::make_unique<Impl>();
    impl->world = &world;
    int started = 0;
    {
        ForeignStartupAllocations foreign;
        started = SDL_Init(SDL_INIT_VIDEO);
    }
    if (started != 0) {
        why = std::string("the video system did not start: ") + SDL_GetError();
        return nullptr;
    }
    impl->sdlStarted = true;
    // With no display SDL may still start its invisible drivers; a window nobody can see or
    // close is no window, unless they were asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset, a fallback to "offscreen" is refused; with it set to "offscreen"
    // the same driver is accepted and the start goes on.
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
        why = "no display (only SDL's '" + driver + "' video driver started)";
        return nullptr;
    }
    // OpenGL ES 3.0, the API of phones and WebGL 2, which the renderer keeps to; a driver that
    // offers no ES context gets the same calls on OpenGL 3.3 core.
    std::string contextWhy;
    // ES is tried first. A window that does not open ends the start at once, while a missing
    // context leads to one more round with the core profile.
    for (const bool es : {true, false}) {
        if (!impl->openWindow(settings, es, contextWhy)) {
            why = contextWhy;
            return nullptr;
        }
        if (impl->context != nullptr) break;
        if (es) Log::warning("No OpenGL ES 3.0 context (" + contextWhy + "); trying OpenGL 3.3 core");
    }
    if (impl->context == nullptr) {
        why = "no OpenGL ES 3.0 or OpenGL 3.3 core context: " + contextWhy;
        return nullptr;
    }
    // Needs the context, which SDL made current on creating it. Zero means the interval was
    // accepted; otherwise run() does the pacing itself.
    impl->vsync = SDL_GL_SetSwapInterval(1) == 0;
    impl->renderer = desktop::GlRenderer::create(why);
    if (!impl->renderer) return nullptr;
    float dpi = 0.0f;
    // When the display's density is unknown or zero, the Screen service keeps the value it already
    // has.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl->window), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0.0f) {
        world.service<Screen>().setDpi(dpi);
    }
    world.service<Input>().addSource(impl->input);
    {
        ForeignStartupAllocations foreign;
        std::string padWhy;
        // Missing game pad support is no reason to stop: it is logged, and the source is added all
        // the same.
        if (!impl->gamepads.start(padWhy)) Log::warning("No game pads (" + padWhy + ")");
    }
    world.service<Input>().addSource(impl->gamepads);
    impl->inputAdded = true;
    // Gives width() and height() real values before the first frame, and the log line below as
    // well.
    impl->measure();
    // "OpenGL ES 3.2 Mesa ..." from an ES context, "4.5 (Core Profile) Mesa ..." from a desktop one.
    std::string version = desktop::GlRenderer::version();
    // Drops the prefix, as the log text already says "OpenGL": "OpenGL ES 3.2 Mesa" is logged as
    // "with OpenGL ES 3.2 Mesa".
    if (version.rfind("OpenGL ", 0) == 0) version.erase(0, 7);
    Log::info("Window " + std::to_string(impl->drawWidth) + "x" + std::to_string(impl->drawHeight) +
              " with OpenGL " + version + " on " + driver + (impl->vsync ? ", vsync" : ", no vsync"));
    return std::unique_ptr<DesktopBackend>(new DesktopBackend(std::move(impl)));
}

// One whole frame, in an order the steps depend on: synthetic events are queued before the pump so
// they count in this tick, and the sizes are measured before the world uses them.
void DesktopBackend::frame(float deltaTime) {
    Impl& d = *impl_;
    // A click spans two frames. clickMouse() sets 1; the next frame pumps the press, sets 2 and
    // ticks with the button down; the frame after that queues the release here. Queued together,
    // press and release would both be pumped before a single tick.
    if (d.clickState == 2) {
        d.pushButton(SDL_MOUSEBUTTONUP);
        d.clickState = 0;
    }
    d.stepSwipe();
    d.pumpEvents();
    if (d.clickState == 1) d.clickState = 2;
    d.applyCursor();
    d.layout();
    // After a long stall the world moves on by kMaxFrameTime at most, and a negative time counts
    // as zero.
    d.world->tick(std::clamp(deltaTime, 0.0f, kMaxFrameTime));
    d.present();
}

// Runs in real time and returns the number of frames done. A negative maxFrames means no limit,
// and an empty `stop` is skipped. The conditions are tested between frames, so a frame in which
// the window closes is still finished and counted.
long DesktopBackend::run(long maxFrames, const std::function<bool()>& stop) {
    long n = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The first frame has no measured time yet, so it takes a sixtieth of a second.
    float dt = 1.0f / 60.0f;
    while ((maxFrames < 0 || n < maxFrames) && !closed() && !(stop && stop())) {
        frame(dt);
        ++n;
        if (!impl_->vsync) {
            // No vsync: pace to the frame-rate target (60 when the game sets none).
            const int fps = impl_->world->service<Application>().targetFrameRate();
            const double budget = 1.0 / (fps > 0 ? fps : 60);
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            // At 60 frames a second the budget is about 16.7 ms; after 10 ms of work the wait is 6
            // ms, the fraction being cut off.
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        // Read after the wait, so dt covers work and wait together. The same reading starts the
        // next interval, and no time is lost between frames.
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
    }
    return n;
}

// Each frame advances the world by its own frameTime(), whatever the clock says, so the simulated
// time depends on the number of frames alone. There is no pacing here, and a negative count runs
// nothing.
long DesktopBackend::runFixed(long frames, const std::function<bool()>& stop) {
    long n = 0;
    while (n < frames && !closed() && !(stop && stop())) {
        frame(impl_->world->frameTime());
        ++n;
    }
    return n;
}

// Takes a point in the canvas's reference units, from the top-left corner with y down. The press
// is only queued here; it needs one later frame to arrive and another for its release.
void DesktopBackend::clickMouse(float referenceX, float referenceY) {
    Impl& d = *impl_;
    d.measure();
    // Scaled from the window size, not the drawable size, because SDL's mouse events use window
    // units; toScreen() makes pixels of them later. With a scale of 0.5, a reference x of 300
    // becomes 150.
    const float scale = canvasScale(static_cast<float>(d.windowWidth), static_cast<float>(d.windowHeight));
    d.clickX = static_cast<int>(std::lround(referenceX * scale));
    d.clickY = static_cast<int>(std::lround(referenceY * scale));
    SDL_WarpMouseInWindow(d.window, d.clickX, d.clickY);
    SDL_Event motion{};
    motion.motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(d.window);
    motion.motion.x = d.clickX;
    motion.motion.y = d.clickY;
    SDL_PushEvent(&motion);
    d.pushButton(SDL_MOUSEBUTTONDOWN);
    d.clickState = 1;
}

// Only stores the path, already scaled to window units; frame() then plays it through stepSwipe(),
// one step each time.
void DesktopBackend::swipeMouse(float fromX, float fromY, float toX, float toY, int frames) {
    Impl& d = *impl_;
    d.measure();
    const float scale = canvasScale(static_cast<float>(d.windowWidth), static_cast<float>(d.windowHeight));
    d.swipeFrom[0] = fromX * scale;
    d.swipeFrom[1] = fromY * scale;
    d.swipeTo[0] = toX * scale;
    d.swipeTo[1] = toY * scale;
    // At least 1, since stepSwipe() divides by it.
    d.swipeFrames = std::max(frames, 1);
    d.swipeStep = 0;
}

void DesktopBackend::finishFrame() {
    desktop::GlRenderer::finish();
}

bool DesktopBackend::closed() const {
    return impl_->closed;
}

int DesktopBackend::width() const {
    // In pixels, as last measured; a resize shows up here after the next layout().
    return impl_->drawWidth;
}

int DesktopBackend::height() const {
    return impl_->drawHeight;
}

// Draws the world again rather than reading the last frame, because the back buffer's contents are
// undefined after a swap. Nothing is ticked or swapped, so game time and the visible window stay
// as they were. Returns empty on success.
std::string DesktopBackend::screenshot(const std::string& path) {
    Impl& d = *impl_;
    d.fitCanvases(false);
    d.renderer->draw(*d.world, d.drawWidth, d.drawHeight);
    const std::vector<unsigned char> pixels = desktop::GlRenderer::readPixels(d.drawWidth, d.drawHeight);
    // Three bytes a pixel with no padding between rows: at a width of 641 each row takes 1923
    // bytes, so readPixels() has to deliver them packed that tightly.
    if (stbi_write_png(path.c_str(), d.drawWidth, d.drawHeight, 3, pixels.data(), d.drawWidth * 3) == 0) {
        return "the screenshot could not be written to '" + path + "'";
    }
    Log::info("Screenshot " + std::to_string(d.drawWidth) + "x" + std::to_string(d.drawHeight) +
              " written to " + path);
    return {};
}

}  // namespace engine
