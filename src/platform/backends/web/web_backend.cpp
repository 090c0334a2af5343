/*
 * Drives the world from a browser page: open() makes the WebGL context, the renderer and the event
 * listeners, and the page then calls frame() over and over. Page events arrive between frames and
 * change the shared DesktopInput, which the next tick reads through the world's Input service.
 * Each frame takes waiting Back presses and the cursor state, measures the canvas, fits the
 * interface, ticks the world and draws it. Hiding the page lets go of the input, saves, and turns
 * frame() into a no-op until the page shows again. The world must outlive the backend, which
 * unhooks itself from both page and world when destroyed.
 */
#include "platform/backends/web/web_backend.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/app/application.hpp"
#include "platform/backends/desktop/detail/desktop_input.hpp"
#include "platform/backends/desktop/gl_renderer.hpp"
#include "platform/backends/web/web_storage.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_fit.hpp"

namespace engine::web {

namespace {

// CSS pixels per inch: 96 on a desktop browser; phone browsers lay out about 160 to the inch.
constexpr float kDesktopCssDpi = 96.0f;
constexpr float kPhoneCssDpi = 160.0f;

struct KeyCode {
    std::string_view code;
    DeviceKey key;
};

// KeyboardEvent.code names the physical key, whatever the keyboard's layout.
constexpr KeyCode kKeyCodes[] = {
    {"KeyA", DeviceKey::A},
    {"KeyD", DeviceKey::D},
    {"KeyW", DeviceKey::W},
    {"KeyS", DeviceKey::S},
    {"ArrowLeft", DeviceKey::Left},
    {"ArrowRight", DeviceKey::Right},
    {"ArrowUp", DeviceKey::Up},
    {"ArrowDown", DeviceKey::Down},
    {"Space", DeviceKey::Space},
    {"KeyC", DeviceKey::C},
    {"KeyR", DeviceKey::R},
    {"KeyG", DeviceKey::G},
    {"KeyF", DeviceKey::F},
    {"Tab", DeviceKey::Tab},
    {"Escape", DeviceKey::Escape},
    {"BrowserBack", DeviceKey::Back},
    {"Enter", DeviceKey::Return},
    {"NumpadEnter", DeviceKey::Return},
    {"ShiftLeft", DeviceKey::LeftShift},
    {"ControlLeft", DeviceKey::LeftControl},
    {"ControlRight", DeviceKey::RightControl},
    {"Digit1", DeviceKey::Num1},
    {"Digit2", DeviceKey::Num2},
    {"Digit3", DeviceKey::Num3},
    {"Digit4", DeviceKey::Num4},
    {"Digit5", DeviceKey::Num5},
    {"Digit6", DeviceKey::Num6},
    {"Digit7", DeviceKey::Num7},
    {"Backspace", DeviceKey::Backspace},
};

// Looks the code up in the table; for a key the game does not use it returns false and leaves out
// as it was.
bool deviceKey(std::string_view code, DeviceKey& out) {
    for (const KeyCode& k : kKeyCodes) {
        if (k.code == code) {
            out = k.key;
            return true;
        }
    }
    return false;
}

// The DOM counts left 0, middle 1, right 2, while the input wants right as 1 and middle as 2, so
// those two swap. Further buttons, such as 3 for back, give -1, which the caller skips.
int pointerButton(unsigned short button) {
    switch (button) {
        case 0:
            return 0;
        case 2:
            return 1;
        case 1:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// All the state behind the backend. Its address is handed to the browser's callbacks and to
// pcInspect as a raw pointer, so the object has to stay where it is on the heap; moving the
// unique_ptr that owns it is fine.
struct WebBackend::Impl {
    World* world = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<desktop::GlRenderer> renderer;
    desktop::DesktopInput input;
    bool inputAdded = false;
    bool hidden = false;
    bool cursorLocked = false;
    bool fixedStep = false;
    long frames = 0;
    // Milliseconds of the page's clock at the last frame run; a negative value means there is none
    // to measure from, and the next frame takes the world's own frame time.
    double lastFrame = -1.0;
    double cssWidth = 1.0;
    double cssHeight = 1.0;
    int drawWidth = 1;
    int drawHeight = 1;
    int fittedWidth = 0;  // the size every canvas, hidden ones too, was last fitted to
    int fittedHeight = 0;
    std::function<void()> flush;
    std::string probe;  // the last inspect() answer

    // Also runs when open() gives up halfway, so each step checks what was really set up. The
    // world's Input refers to the input member and has to drop it before that member goes.
    ~Impl() {
        if (inputAdded) world->service<Input>().removeSource(input);
        renderer.reset();  // its GL objects go while the context lives
        if (context > 0) emscripten_webgl_destroy_context(context);
    }

    // The canvas's backing store follows its CSS size times the pixel ratio.
    void measure() {
        // A canvas of 800 x 600 CSS pixels at a ratio of 1.5 gets a store of 1200 x 900. The lower
        // bound of 1 keeps a collapsed canvas from causing a division by zero in toScreen.
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        cssWidth = std::max(cssWidth, 1.0);
        cssHeight = std::max(cssHeight, 1.0);
        const double ratio = emscripten_get_device_pixel_ratio();
        const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
        const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
        // Setting a canvas's size clears it even when the size is the same, so this happens only
        // on a change. The DPI follows here too: a touch screen with a ratio of 3 reports 3 x 160
        // = 480.
        if (w != drawWidth || h != drawHeight) {
            drawWidth = w;
            drawHeight = h;
            emscripten_set_canvas_element_size(kCanvas, w, h);
            const bool touchScreen = EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0;
            world->service<Screen>().setDpi(static_cast<float>(ratio) *
                                            (touchScreen ? kPhoneCssDpi : kDesktopCssDpi));
        }
    }

    // Canvas coordinates (CSS pixels, y down) to screen pixels (y up).
    Vector2 toScreen(double x, double y) const {
        // With 800 x 600 CSS pixels drawn at 1600 x 1200, the point (50, 100) becomes (100, 1200 -
        // 200) = (100, 1000). The scales come from the last measure(), so events between frames
        // match the picture on show.
        const double sx = drawWidth / cssWidth;
        const double sy = drawHeight / cssHeight;
        return {static_cast<float>(x * sx), static_cast<float>(drawHeight - y * sy)};
    }

    // Needs measure() to have run first. The fitted size starts at 0 while the drawn size is at
    // least 1, so the first call fits the hidden canvases as well.
    void layout() {
        world->service<Screen>().setResolution(drawWidth, drawHeight);
        // Most objects are inactive (every level's content but the one played), so only the
        // canvases on screen are fitted each frame, again just before drawing for one shown
        // during the frame; a new page size reaches the hidden ones too.
        fitCanvases(drawWidth != fittedWidth || drawHeight != fittedHeight);
        fittedWidth = drawWidth;
        fittedHeight = drawHeight;
    }

    void fitCanvases(bool hiddenToo) {
        engine::fitCanvases(*world, static_cast<float>(drawWidth), static_cast<float>(drawHeight), hiddenToo);
    }

    // Carries the game's wish for a locked cursor over to the input and the browser. It acts only
    // when the wish changes, otherwise the lock would be requested again on each frame.
    void applyCursor() {
        const Input& in = world->service<Input>();
        if (in.cursorLocked() == cursorLocked) return;
        cursorLocked = in.cursorLocked();
        input.setCursorLocked(cursorLocked);
        // The browser grants the lock on the next click (and never on a touch screen, where no
        // pointer is shown anyway).
        if (cursorLocked) {
            emscripten_request_pointerlock(kCanvas, EM_TRUE);
        } else {
            emscripten_exit_pointerlock();
        }
    }

    // The page counts back gestures (see the page's script); each one is a press of Back.
    void takeBackPresses() {
        // Reads and clears the count in one step, so no press is taken twice; "| 0" turns a
        // counter the page has not set yet into 0.
        int presses = EM_ASM_INT({
            const n = Module.pcBackPresses | 0;
            Module.pcBackPresses = 0;
            return n;
        });
        // Every gesture becomes a full press and release, so two gestures give down, up, down, up
        // and Back is not left held.
        for (; presses > 0; --presses) {
            input.keyChanged(DeviceKey::Back, true);
            input.keyChanged(DeviceKey::Back, false);
        }
    }

    // The order matters: the game's pending save and the preferences are written first, so that
    // the storage flush at the end covers them. The guard keeps a repeated hidden event from
    // saving again.
    void hide() {
        if (hidden) return;
        hidden = true;
        input.releaseAll();
        if (flush) flush();
        (void)world->service<PreferenceStore>().save();
        WebStorage::flush();
        Log::info("Page hidden: the game is paused");
    }

    // The guard matters here as well: a shown event without a hide before it must not reset the
    // clock of a running game.
    void show() {
        if (!hidden) return;
        hidden = false;
        lastFrame = -1.0;  // no jump in the clock for the time away
        Log::info("Page shown: the game goes on");
    }

    // The browser lists the other fingers on the screen too, so those without isChanged are
    // skipped; otherwise lifting one finger would lift them all. The identifier ties a finger's
    // moves and release to its touch.
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
        Impl& d = *static_cast<Impl*>(user);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const Vector2 p = d.toScreen(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
            const std::int64_t id = t.identifier;
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) d.input.fingerDown(id, p);
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) d.input.fingerMoved(id, p);
            if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
                d.input.fingerUp(id, p);
        }
        return EM_TRUE;  // no scrolling, zooming or emulated mouse events
    }

    // The position goes in before the button, so a click counts where the pointer is now. Presses
    // and releases are consumed, while plain moves are left to the browser.
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
        Impl& d = *static_cast<Impl*>(user);
        const Vector2 p = d.toScreen(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
        // Movement is scaled like the position and its y is flipped: at a ratio of 2, moving 10
        // right and 5 down gives (20, -10).
        const float sx = static_cast<float>(d.drawWidth / d.cssWidth);
        d.input.mouseMoved(p,
                           {static_cast<float>(e->movementX) * sx, -static_cast<float>(e->movementY) * sx});
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
            const int button = pointerButton(e->button);
            if (button >= 0) d.input.mouseButtonChanged(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
        }
        return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
    }

    // Turns the browser's scroll distance into wheel clicks, positive for up. Scrolling down by
    // 100 pixels, 3 lines or 1 page each gives -1.
    static EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* user) {
        Impl& d = *static_cast<Impl*>(user);
        // One click of a wheel is about 100 CSS pixels (or 3 lines) of scrolling.
        const double perClick = e->deltaMode == DOM_DELTA_PIXEL  ? 100.0
                                : e->deltaMode == DOM_DELTA_LINE ? 3.0
                                                                 : 1.0;
        d.input.mouseWheel(static_cast<float>(-e->deltaY / perClick));
        return EM_TRUE;
    }

    // Keydown and keyup report the physical key, keypress the text it types. Returning true
    // cancels the browser's own action, such as Tab moving the focus; for a keydown it also
    // cancels the keypress, hence the exceptions at the end. Those ranges depend on the order in
    // which DeviceKey declares its values, so a key added between A and S or between Num1 and Num7
    // falls under them.
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
        Impl& d = *static_cast<Impl*>(user);
        if (type == EMSCRIPTEN_EVENT_KEYPRESS) {
            // Codes below 0x20 are control characters, such as 13 for Enter, and are not text.
            if (e->charCode >= 0x20) d.input.textTyped(e->key);
            return EM_FALSE;
        }
        DeviceKey key{};
        if (!deviceKey(e->code, key)) return EM_FALSE;  // the browser keeps its own shortcuts
        // Auto-repeat of a held key is consumed without being reported as another press.
        if (e->repeat) return EM_TRUE;
        d.input.keyChanged(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
        // Keys that would type text still reach the keypress handler.
        return key != DeviceKey::Space && !(key >= DeviceKey::A && key <= DeviceKey::S) &&
               key != DeviceKey::C && key != DeviceKey::R && key != DeviceKey::G && key != DeviceKey::F &&
               !(key >= DeviceKey::Num1 && key <= DeviceKey::Num7);
    }

    // Once the window loses focus the keyup goes elsewhere, so a key held at that moment would
    // otherwise stay down.
    static EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
        static_cast<Impl*>(user)->input.releaseAll();
        return EM_FALSE;
    }

    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
        Impl& d = *static_cast<Impl*>(user);
        if (e->hidden) {
            d.hide();
        } else {
            d.show();
        }
        return EM_FALSE;
    }

    // Mouse releases and keys are heard on the window: a drag may end outside the canvas, and keys
    // need no focus on it. A listener added here needs its counterpart in unlisten().
    void listen() {
        emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, onTouch);
        emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, onTouch);
        emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, onTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, onTouch);
        emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, onMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
        emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, onMouse);
        emscripten_set_wheel_callback(kCanvas, this, EM_FALSE, onWheel);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
        emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
        emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    }

    // Clears each callback on the same target it was set on, since one left behind would be called
    // with a destroyed Impl.
    void unlisten() {
        emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, nullptr);
        emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, nullptr);
        emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, nullptr);
        emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, nullptr);
        emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, nullptr);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
        emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, nullptr);
        emscripten_set_wheel_callback(kCanvas, nullptr, EM_FALSE, nullptr);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
        emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    }
};

WebBackend::WebBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The listeners go first, while the Impl they point to still exists; the members are destroyed
// after this body.
WebBackend::~WebBackend() {
    impl_->unlisten();
}

// Sets things up in order of need: the context must exist and be current before the renderer can
// make its GL objects. The failure returns come before listen(), so an abandoned Impl has no
// callbacks to remove.
std::unique_ptr<WebBackend> WebBackend::open(World& world, std::string& why) {
    auto impl = std::make_unique<Impl>();
    impl->world = &world;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    // The browser may discard the picture once it is shown, so a frame cannot build on the pixels
    // of the one before.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    impl->context = emscripten_webgl_create_context(kCanvas, &attributes);
    // Emscripten reports failure as a zero or negative handle.
    if (impl->context <= 0) {
        why = "this browser gives the page no WebGL 2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(impl->context);
    impl->renderer = desktop::GlRenderer::create(why);
    if (!impl->renderer) return nullptr;
    world.service<Input>().addSource(impl->input);
    impl->inputAdded = true;
    impl->listen();
    impl->measure();
    // Outside addresses: a new tab with no window.opener and no referrer.
    world.service<Application>().setHostOpener([](const std::string& address) {
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, address.c_str());
    });
    Log::info("Page " + std::to_string(impl->drawWidth) + "x" + std::to_string(impl->drawHeight) + " with " +
              desktop::GlRenderer::version());
    return std::unique_ptr<WebBackend>(new WebBackend(std::move(impl)));
}

void WebBackend::setFlush(std::function<void()> flush) {
    impl_->flush = std::move(flush);
}

// Besides choosing the time step, turning it on installs pcInspect on the page. That function
// keeps the Impl's address, so it may be called only while this backend lives.
void WebBackend::setFixedStep(bool fixed) {
    impl_->fixedStep = fixed;
    if (fixed) {
        EM_ASM(
            {
                const impl = $0;
                Module.pcInspect = function(path) {
                    return JSON.parse(
                        Module.ccall('pc_web_inspect', 'string', [ 'number', 'string' ], [ impl, path ]));
                };
            },
            impl_.get());
    }
}

// The answer is stored in probe because the pointer has to outlive this call; the next call
// overwrites it.
const char* WebBackend::inspect(void* impl, const char* path) {
    Impl& d = *static_cast<Impl*>(impl);
    const GameObject* o = d.world->find(path, true);
    if (o == nullptr) {
        d.probe = R"({"found":false})";
        return d.probe.c_str();
    }
    const Vector3 p = o->transform().position();
    const Vector3 f = o->transform().forward();
    char text[256];
    std::snprintf(text, sizeof text,
                  R"({"found":true,"active":%s,"position":[%.3f,%.3f,%.3f],"forward":[%.4f,%.4f,%.4f]})",
                  o->activeInHierarchy() ? "true" : "false", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z), static_cast<double>(f.x),
                  static_cast<double>(f.y), static_cast<double>(f.z));
    d.probe = text;
    return d.probe.c_str();
}

bool WebBackend::frame(double now) {
    Impl& d = *impl_;
    // True, not false: a hidden page is a pause, and false would tell the caller that the game has
    // quit.
    if (d.hidden) return true;
    // Timestamps of 1000 and 1016 give 0.016 seconds. The clamp at the tick cuts a stall of 2
    // seconds to 0.1 and turns a clock that ran backwards into 0.
    const float dt = d.fixedStep || d.lastFrame < 0.0 ? d.world->frameTime()
                                                      : static_cast<float>((now - d.lastFrame) / 1000.0);
    d.lastFrame = now;
    d.takeBackPresses();
    d.applyCursor();
    d.measure();
    d.layout();
    d.world->tick(std::clamp(dt, 0.0f, kMaxFrameTime));
    d.fitCanvases(false);
    d.renderer->draw(*d.world, d.drawWidth, d.drawHeight);
    ++d.frames;
    EM_ASM({ Module.pcFrames = $0; }, d.frames);
    WebStorage::flush();
    // Asked after drawing, so the frame in which the game quits is still shown and its storage
    // flushed.
    return !d.world->service<Application>().isQuitRequested();
}

int WebBackend::width() const {
    return impl_->drawWidth;
}

int WebBackend::height() const {
    return impl_->drawHeight;
}

}  // namespace engine::web

// C linkage gives the plain name that ccall looks up, and KEEPALIVE stops the linker from dropping
// a function no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pc_web_inspect(void* impl, const char* path) {
    return engine::web::WebBackend::inspect(impl, path);
}
