/*
 * Defines what script commands mean: a table pairs a function that checks and stores a command's
 * arguments with one that later carries it out. The two meet only in the slots of ScriptCommand
 * (name, text, numbers, when), so both must agree on which slot holds what. Bad arguments are
 * reported through ScriptLine while the script is parsed; a command that fails while running
 * leaves its reason in the context and returns false. Many input commands only change the scripted
 * input, and a later command that runs frames lets the world see it. The help text is built from
 * the same table.
 */
#include "main/script_commands.hpp"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "main/frame_driver.hpp"
#include "main/inspect_line.hpp"
#include "main/log_history.hpp"
#include "main/script.hpp"
#include "main/script_line.hpp"
#include "main/world_hash.hpp"
#include "platform/app/calendar_clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

// Returns a pointer, so it sets `failure` itself instead of going through fail(). A caller that
// gets null has only to return false.
engine::GameObject* ScriptContext::object(const std::string& path) {
    engine::GameObject* o = world.find(path, true);
    if (o == nullptr) failure = "no object at '" + path + "'";
    return o;
}

// `quit` is assigned, not or-ed: after the call it says just whether the window is closed.
void ScriptContext::runFrames(long count) {
    frames.run(count);
    quit = closed();
}

long ScriptContext::framesIn(double seconds) const {
    return std::lround(seconds / world.frameTime());
}

bool ScriptContext::closed() const {
    return frames.closed();
}

namespace {

// These limits are applied while parsing, so an oversized value stops the script before its first
// frame. They also keep the later casts to long and float within range.
constexpr double kMaxSeconds = 3600.0;
constexpr double kMaxFrames = 1'000'000.0;
constexpr double kMaxCoordinate = 1e6;

// The names the `key` command takes. `key-down` and `key-up` look theirs up with engine::keyNamed
// instead, so a key added here does not reach them.
struct NamedKey {
    std::string_view name;
    engine::Key key;
};
constexpr NamedKey kKeys[] = {{"Escape", engine::Key::Escape}, {"Back", engine::Key::Back},
                              {"Return", engine::Key::Return}, {"Space", engine::Key::Space},
                              {"Tab", engine::Key::Tab},       {"Backspace", engine::Key::Backspace}};

// Compares the exact spelling, case included. The pointer leads into the constant table above, so
// it stays valid for the whole run.
const NamedKey* namedKey(std::string_view name) {
    const auto* found =
        std::find_if(std::begin(kKeys), std::end(kKeys), [&](const NamedKey& k) { return k.name == name; });
    return found == std::end(kKeys) ? nullptr : found;
}

// Looks the service up in the world at each call, so the table's functions need to hold no state
// of their own.
engine::ScriptedInput& input(ScriptContext& x) {
    return x.world.service<engine::ScriptedInput>();
}

// Reads numbers[0] to numbers[2], where pathAndPoint puts them. Commands that begin with a finger
// keep their point one slot further on and use fingerPoint.
engine::Vector3 point(const ScriptCommand& c) {
    return {static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]),
            static_cast<float>(c.numbers[2])};
}

// The readings most commands share: one name, or an object path and three coordinates.
void oneName(ScriptLine& l, ScriptCommand& c) {
    // Arguments count from 1; the command's own word is not among them.
    l.exactly(1);
    c.name = l.word(1);
}

// `count` is the number of arguments of the whole command, so a command may take more after the
// point. Word k goes to numbers[k - 2]: words 2, 3 and 4 fill slots 0, 1 and 2, and slot 3 stays
// free for the caller.
void pathAndPoint(ScriptLine& l, ScriptCommand& c, size_t count) {
    l.exactly(count);
    c.name = l.word(1);
    for (size_t k = 2; k <= 4; ++k)
        l.number(k, -kMaxCoordinate, kMaxCoordinate, "coordinate", c.numbers[k - 2]);
}

void secondsAndPath(ScriptLine& l, ScriptCommand& c) {
    l.exactly(2);
    l.number(1, 0, kMaxSeconds, "seconds", c.numbers[0]);
    c.name = l.word(2);
}

// Script fingers are numbered from 1: a tap is finger 0.
constexpr double kMaxFinger = 10;

// Numbers are read as doubles, so 2.5 passes the range check and has to be refused separately.
// Testing ok() first means only a number that was read properly is judged.
void fingerId(ScriptLine& l, ScriptCommand& c) {
    l.number(1, 1, kMaxFinger, "finger", c.numbers[0]);
    if (l.ok() && c.numbers[0] != std::floor(c.numbers[0])) l.fail("the finger must be a whole number");
}

// Slot 0 holds the finger, slots 1 and 2 the point; finger() and fingerPoint() rely on this
// layout.
void fingerAt(ScriptLine& l, ScriptCommand& c) {
    l.exactly(3);
    fingerId(l, c);
    l.number(2, -1e6, 1e6, "x", c.numbers[1]);
    l.number(3, -1e6, 1e6, "y", c.numbers[2]);
}

// The cast drops nothing, since fingerId has already refused fractions.
int finger(const ScriptCommand& c) {
    return static_cast<int>(c.numbers[0]);
}

engine::Vector2 fingerPoint(const ScriptCommand& c) {
    return {static_cast<float>(c.numbers[1]), static_cast<float>(c.numbers[2])};
}

// A path with no object fails whichever state is wanted, so a misspelt path cannot pass as
// "inactive". The message names the state found, which is the opposite of `wanted`.
bool expectActive(ScriptContext& x, const ScriptCommand& c, bool wanted) {
    engine::GameObject* o = x.object(c.name);
    if (o == nullptr) return false;
    if (o->activeInHierarchy() == wanted) return true;
    return x.fail("'" + c.name + "' is " + (wanted ? "not active" : "active") + " at " +
                  std::to_string(x.world.clock().unscaledTime) + " s");
}

// The path is looked up again before each frame, so an object created during the wait is noticed.
// While there is none the condition does not hold, even when waiting for inactive, and the wait
// may run to its limit. Running out of time is no failure here; an expect command after it has to
// check.
void waitActive(ScriptContext& x, const ScriptCommand& c, bool wanted) {
    x.runFramesUntil(c.numbers[0], [&] {
        engine::GameObject* o = x.world.find(c.name, true);
        return o != nullptr && o->activeInHierarchy() == wanted;
    });
}

// The range check alone would let 1.5 through, and the cast to int at run time would turn it into
// button 1.
void pointerButton(ScriptLine& l, ScriptCommand& c) {
    l.exactly(1);
    l.number(1, 0, 2, "pointer button", c.numbers[0]);
    if (l.ok() && c.numbers[0] != std::floor(c.numbers[0])) l.fail("the pointer button is 0, 1 or 2");
}

using Line = ScriptLine&;
using Command = ScriptCommand&;
using Context = ScriptContext&;
using Run = const ScriptCommand&;

// The lambdas capture nothing, which lets them be stored as plain function pointers; whatever
// `run` needs must therefore be put into the command by `parse`. Parsed commands point back at
// these entries through `form`, so the table has to outlive them, as a constant at namespace scope
// does.
const ScriptCommandForm kCommands[] = {
    {"wait", "SECONDS", "run the frames of SECONDS of game time",
     [](Line l, Command c) {
         l.exactly(1);
         l.number(1, 0, kMaxSeconds, "seconds", c.numbers[0]);
     },
     [](Context x, Run c) {
         // Returns true even if the window closes during the wait: that is not a failed command,
         // and runFrames reports it through `quit`.
         x.runFrames(x.framesIn(c.numbers[0]));
         return true;
     }},
    {"frames", "N", "run N frames",
     [](Line l, Command c) {
         l.exactly(1);
         l.number(1, 0, kMaxFrames, "frames", c.numbers[0]);
         // Without this check 2.5 would be cut to 2 frames by the cast in `run`.
         if (l.ok() && c.numbers[0] != std::floor(c.numbers[0])) l.fail("frames must be a whole number");
     },
     [](Context x, Run c) {
         x.runFrames(static_cast<long>(c.numbers[0]));
         return true;
     }},
    {"press", "BUTTON", "hold a named button down for the next frame", oneName,
     [](Context x, Run c) {
         // Runs no frame itself. The press is seen once a later command, such as `frames 1`, moves
         // the world on.
         input(x).press(c.name);
         return true;
     }},
    {"hold", "BUTTON SECONDS", "hold a named button down for SECONDS",
     [](Line l, Command c) {
         l.exactly(2);
         c.name = l.word(1);
         l.number(2, 0, kMaxSeconds, "seconds", c.numbers[0]);
     },
     [](Context x, Run c) {
         // Returns at once; the seconds of the hold pass in the frames that later commands run.
         input(x).hold(c.name, static_cast<float>(c.numbers[0]));
         return true;
     }},
    {"axis", "NAME VALUE", "set a named axis until it is set again",
     [](Line l, Command c) {
         // Axis names may hold spaces ("Mouse X"): every word but the value is the name.
         l.atLeast(2);
         // With fewer than two arguments the last word would also be the name, so the reading
         // below must not go on.
         if (!l.ok()) return;
         c.name = l.word(1);
         // For `axis Mouse X 0.5` count() is 3: words 1 and 2 join to "Mouse X" and word 3 is the
         // value. The joined name has single blanks however the line was spaced; a quoted name
         // arrives as one word and skips the loop.
         for (size_t k = 2; k < l.count(); ++k) c.name += " " + l.word(k);
         l.number(l.count(), -1e6, 1e6, "value", c.numbers[0]);
     },
     [](Context x, Run c) {
         input(x).setAxis(c.name, static_cast<float>(c.numbers[0]));
         return true;
     }},
    {"click", "OBJECT/PATH", "press the active button at the path", oneName,
     [](Context x, Run c) {
         // Unlike ScriptContext::object, this lookup does not ask for inactive objects. A missing
         // object and one without a Button end in the same failure.
         engine::GameObject* o = x.world.find(c.name);
         engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
         if (b == nullptr) return x.fail("no active button at '" + c.name + "'");
         // A button that refuses the click fails the command, so a script does not carry on as if
         // the press had worked.
         if (!b->click()) return x.fail("the button '" + c.name + "' cannot be pressed now");
         return true;
     }},
    {"tap", "X Y", "a touch at a point of the screen",
     [](Line l, Command c) {
         l.exactly(2);
         l.number(1, -1e6, 1e6, "x", c.numbers[0]);
         l.number(2, -1e6, 1e6, "y", c.numbers[1]);
     },
     [](Context x, Run c) {
         input(x).tap({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])});
         return true;
     }},
    {"swipe", "X1 Y1 X2 Y2 SECONDS",
     "a finger drawn from one point of the 1920x1080 layout to another (from its top-left corner), "
     "through the window's events",
     [](Line l, Command c) {
         l.exactly(5);
         // The ranges are the edges of the 1920x1080 layout, since the points are given in it and
         // not in screen pixels.
         l.number(1, 0, 1920, "x1", c.numbers[0]);
         l.number(2, 0, 1080, "y1", c.numbers[1]);
         l.number(3, 0, 1920, "x2", c.numbers[2]);
         l.number(4, 0, 1080, "y2", c.numbers[3]);
         l.number(5, 0, 60, "seconds", c.numbers[4]);
     },
     [](Context x, Run c) {
         auto n = [&](size_t i) { return static_cast<float>(c.numbers[i]); };
         // The window's way takes the length of the swipe in frames, the fallback in seconds. The
         // fallback also flips y: a layout point (100, 200) becomes (100, 880), because 1080 - 200
         // = 880.
         const auto frames = static_cast<int>(x.framesIn(c.numbers[4]));
         // Headless, the screen is the reference layout itself, with y up.
         if (!x.frames.mouseSwipe(n(0), n(1), n(2), n(3), frames))
             input(x).swipe({n(0), 1080.0f - n(1)}, {n(2), 1080.0f - n(3)}, n(4));
         return true;
     }},
    {"touch-down", "ID X Y", "finger ID (1 to 10) comes down at a point of the screen and stays", fingerAt,
     [](Context x, Run c) {
         // Each touch-down needs a touch-up before the same finger can come down again, so a
         // script that loses track of its fingers stops here.
         if (input(x).touchDown(finger(c), fingerPoint(c))) return true;
         return x.fail("finger " + std::to_string(finger(c)) + " is already down");
     }},
    {"touch-move", "ID X Y", "finger ID, down, moves to a point of the screen", fingerAt,
     [](Context x, Run c) {
         // Moving does not put a finger down by itself: a touch-down for the same number has to
         // come first.
         if (input(x).touchMove(finger(c), fingerPoint(c))) return true;
         return x.fail("finger " + std::to_string(finger(c)) + " is not down");
     }},
    {"touch-up", "ID", "finger ID is lifted",
     [](Line l, Command c) {
         l.exactly(1);
         fingerId(l, c);
     },
     [](Context x, Run c) {
         if (input(x).touchUp(finger(c))) return true;
         return x.fail("finger " + std::to_string(finger(c)) + " is not down");
     }},
    {"warp", "OBJECT/PATH X Y Z", "move the object to a point of the world",
     [](Line l, Command c) { pathAndPoint(l, c, 4); },
     [](Context x, Run c) {
         // Goes through object(), so an inactive object can be moved too. The position is set at
         // once, without running a frame.
         engine::GameObject* o = x.object(c.name);
         if (o == nullptr) return false;
         o->transform().setPosition(point(c));
         return true;
     }},
    {"expect-log", "TEXT", "a line logged so far holds TEXT ('#' included)",
     [](Line l, Command c) {
         // Takes the rest of the line instead of single words, so the text may hold blanks. It is
         // kept in `name`, not `text`.
         c.name = l.rest(0);
         if (c.name.empty()) l.takes();
     },
     [](Context x, Run c) {
         // Searches everything logged so far, so a line from before the previous command counts as
         // well.
         if (x.log.contains(c.name)) return true;
         return x.fail("expected a log line containing '" + c.name + "'");
     }},
    {"wait-log", "SECONDS TEXT", "frames run until the line shows, at most SECONDS",
     [](Line l, Command c) {
         l.atLeast(2);
         l.number(1, 0, kMaxSeconds, "seconds", c.numbers[0]);
         c.name = l.rest(1);
     },
     [](Context x, Run c) {
         // The condition is tested before each frame, so a line that is already in the log costs
         // no frames. The result is true even when the time runs out; follow it with `expect-log`
         // where the line must be there.
         x.runFramesUntil(c.numbers[0], [&] { return x.log.contains(c.name); });
         return true;
     }},
    {"wait-active", "SECONDS OBJECT/PATH", "frames run until it is active, at most SECONDS", secondsAndPath,
     [](Context x, Run c) {
         waitActive(x, c, true);
         return true;
     }},
    {"wait-inactive", "SECONDS OBJECT/PATH", "frames run until it is no longer active, at most SECONDS",
     secondsAndPath,
     [](Context x, Run c) {
         waitActive(x, c, false);
         return true;
     }},
    {"expect-active", "OBJECT/PATH", "the object is active", oneName,
     [](Context x, Run c) { return expectActive(x, c, true); }},
    {"expect-inactive", "OBJECT/PATH", "the object is not active", oneName,
     [](Context x, Run c) { return expectActive(x, c, false); }},
    {"inspect", "OBJECT/PATH", "logs its state as one JSON line", oneName,
     [](Context x, Run c) {
         engine::GameObject* o = x.object(c.name);
         if (o == nullptr) return false;
         engine::Log::info(inspectLine(c.name, *o));
         return true;
     }},
    {"expect-near", "OBJECT/PATH X Y Z TOLERANCE", "the object is within TOLERANCE of the point",
     [](Line l, Command c) {
         // The helper checks for five arguments but reads only the first four; the tolerance goes
         // into slot 3, just after the point.
         pathAndPoint(l, c, 5);
         l.number(5, 0, 1e6, "tolerance", c.numbers[3]);
     },
     [](Context x, Run c) {
         engine::GameObject* o = x.object(c.name);
         if (o == nullptr) return false;
         const engine::Vector3 wanted = point(c);
         const engine::Vector3 at = o->transform().position();
         const float distance = engine::Vector3::distance(at, wanted);
         // The limit itself passes. An object at (3, 4, 0) is 5 away from the origin, so a
         // tolerance of 5 accepts it and 4.9 does not. A tolerance of 0 asks for a distance of
         // exactly 0.
         if (distance <= c.numbers[3]) return true;
         return x.fail("'" + c.name + "' is at " + jsonVector(at) + ", " + jsonNumber(distance) + " from " +
                       jsonVector(wanted) + " (tolerance " + jsonNumber(static_cast<float>(c.numbers[3])) +
                       ")");
     }},
    {"key", "Escape|Back|Return|Space|Tab|Backspace", "press a key for the next frame",
     [](Line l, Command c) {
         l.exactly(1);
         if (l.ok() && namedKey(l.word(1)) == nullptr)
             l.fail("unknown key '" + l.word(1) + "' (Escape, Back, Return, Space, Tab or Backspace)");
         c.name = l.word(1);
     },
     [](Context x, Run c) {
         // The result is used without a null check because `parse` has refused any name the table
         // lacks.
         input(x).pressKey(namedKey(c.name)->key);
         return true;
     }},
    {"key-down", "KEY",
     "hold a key down (Escape, Back, Space, Return, Tab, LeftShift, LeftControl, Backspace)",
     [](Line l, Command c) {
         oneName(l, c);
         // Key::Count is what the lookup gives for a name it does not know. Checking here reports
         // the bad name with its line before anything has run.
         if (l.ok() && engine::keyNamed(c.name) == engine::Key::Count) l.fail("unknown key '" + c.name + "'");
     },
     [](Context x, Run c) {
         // The key stays down over the following frames until a `key-up` names it, unlike `key`,
         // which is for one frame.
         input(x).setKey(engine::keyNamed(c.name), true);
         return true;
     }},
    {"key-up", "KEY", "let a held key go",
     [](Line l, Command c) {
         oneName(l, c);
         if (l.ok() && engine::keyNamed(c.name) == engine::Key::Count) l.fail("unknown key '" + c.name + "'");
     },
     [](Context x, Run c) {
         input(x).setKey(engine::keyNamed(c.name), false);
         return true;
     }},
    {"button-down", "BUTTON", "hold a named button down until button-up", oneName,
     [](Context x, Run c) {
         input(x).holdDown(c.name);
         return true;
     }},
    {"button-up", "BUTTON", "let a held button go", oneName,
     [](Context x, Run c) {
         input(x).release(c.name);
         return true;
     }},
    {"pointer", "X Y", "move the pointer to a point of the screen (pixels, from the bottom-left)",
     [](Line l, Command c) {
         l.exactly(2);
         // The bounds are far wider than a screen, so a script can also put the pointer outside
         // it; `mouse-click` in contrast keeps to the layout.
         l.number(1, -1e6, 1e6, "x", c.numbers[0]);
         l.number(2, -1e6, 1e6, "y", c.numbers[1]);
     },
     [](Context x, Run c) {
         input(x).setPointer({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])});
         return true;
     }},
    {"pointer-off", "", "the script lets the pointer go (it stays where it is, or follows a touch)",
     [](Line l, Command) { l.exactly(0); },
     [](Context x, Run) {
         input(x).releasePointer();
         return true;
     }},
    {"pointer-down", "0|1|2", "hold a pointer button down (0 left, 1 right, 2 middle)", pointerButton,
     [](Context x, Run c) {
         input(x).setPointerButton(static_cast<int>(c.numbers[0]), true);
         return true;
     }},
    {"pointer-up", "0|1|2", "let a pointer button go", pointerButton,
     [](Context x, Run c) {
         input(x).setPointerButton(static_cast<int>(c.numbers[0]), false);
         return true;
     }},
    {"touch", "FINGER PHASE X Y DX DY",
     "a touch in the next frame, as a recording saw it (PHASE began, moved, stationary, ended or canceled)",
     [](Line l, Command c) {
         l.exactly(6);
         // The finger is read into a local and stored as digits in `text`, leaving `numbers` to
         // the coordinates. For `touch 3 moved 100 200 5 0` the text is "3", the name "moved" and
         // the numbers 100, 200, 5 and 0. Starting at 0 gives the conversion below a defined value
         // even if the reading fails.
         double finger = 0;
         l.number(1, 0, 1000, "finger", finger);
         if (l.ok() && finger != std::floor(finger)) l.fail("the finger is a whole number");
         c.text = std::to_string(static_cast<int>(finger));
         engine::TouchPhase phase{};
         // The phase found here is thrown away: this only checks the word, which is stored and
         // looked up again when the command runs.
         if (l.ok() && !engine::touchPhaseNamed(l.word(2), phase))
             l.fail("unknown touch phase '" + l.word(2) + "' (began, moved, stationary, ended or canceled)");
         c.name = l.word(2);
         for (size_t k = 3; k <= 6; ++k) l.number(k, -1e6, 1e6, "coordinate", c.numbers[k - 3]);
     },
     [](Context x, Run c) {
         engine::Touch t;
         t.fingerId = std::atoi(c.text.c_str());
         // The return value can be ignored, as `parse` has accepted the same word.
         engine::touchPhaseNamed(c.name, t.phase);
         t.position = {static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])};
         t.deltaPosition = {static_cast<float>(c.numbers[2]), static_cast<float>(c.numbers[3])};
         input(x).addTouch(t);
         return true;
     }},
    {"frame-time", "SECONDS", "run one frame that took SECONDS of real time",
     [](Line l, Command c) {
         l.exactly(1);
         l.number(1, 0, 1, "seconds", c.numbers[0]);
     },
     [](Context x, Run c) {
         // The length given here is for this one frame; the wait commands count theirs by the
         // world's own frame time.
         x.frames.runFrameOf(static_cast<float>(c.numbers[0]));
         return true;
     }},
    {"expect-hash", "FRAME HASH", "the world is at frame FRAME and its state hash is HASH (16 hex digits)",
     [](Line l, Command c) {
         l.exactly(2);
         // A double holds every whole number up to 1e12 exactly, so the cast to a 64-bit integer
         // in `run` gives the very frame that was written.
         l.number(1, 0, 1e12, "frame", c.numbers[0]);
         if (l.ok() && c.numbers[0] != std::floor(c.numbers[0])) l.fail("the frame must be a whole number");
         c.text = l.word(2);
         // Only lowercase digits are accepted, because the hash is compared as text with what
         // snprintf writes, and PRIx64 writes lowercase.
         const bool hex =
             c.text.size() == 16 && c.text.find_first_not_of("0123456789abcdef") == std::string::npos;
         if (l.ok() && !hex) l.fail("'" + c.text + "' is not a hash of 16 hex digits");
     },
     [](Context x, Run c) {
         const auto wanted = static_cast<std::uint64_t>(c.numbers[0]);
         const std::uint64_t frame = x.world.clock().frameCount;
         // The frame is compared first: hashes taken at different frames would differ for that
         // reason alone, and the message would point to the wrong cause.
         if (frame != wanted) {
             return x.fail("the world is at frame " + std::to_string(frame) + ", not " +
                           std::to_string(wanted) + ": the replay ran another number of frames");
         }
         char hash[24];
         // The zero padding always gives 16 digits, so 0x1f becomes 000000000000001f and matches
         // the recorded form. With the closing null that is 17 bytes, within the 24 of the buffer.
         std::snprintf(hash, sizeof hash, "%016" PRIx64, worldStateHash(x.world));
         if (c.text == hash) return true;
         return x.fail("the world differs from the record at frame " + std::to_string(frame) + " (hash " +
                       hash + ", recorded " + c.text + "): the replay went another way by this frame");
     }},
    {"clock-set", "YYYY-MM-DDTHH:MM:SS", "set the calendar clock",
     [](Line l, Command c) {
         l.exactly(1);
         // Leaves before the date is read, so a wrong number of arguments is reported as that and
         // not as a bad date.
         if (!l.ok()) return;
         std::string why;
         const auto when = engine::DateTime::parseIso(l.word(1), &why);
         if (!when) return l.fail(why);
         // Stored as a parsed date, so a malformed one stops the script before its first frame and
         // `run` has nothing left to check.
         c.when = *when;
     },
     [](Context x, Run c) {
         x.world.service<engine::CalendarClock>().set(c.when);
         engine::Log::info("Clock set to " + c.when.iso());
         return true;
     }},
    {"clock-advance", "SECONDS", "move the calendar clock on (or back)",
     [](Line l, Command c) {
         l.exactly(1);
         // Up to a few years either way: enough for every daily and timed rule.
         l.number(1, -1e9, 1e9, "seconds", c.numbers[0]);
     },
     [](Context x, Run c) {
         auto& clock = x.world.service<engine::CalendarClock>();
         // A negative number goes back: -86400 is one day earlier.
         clock.advance(c.numbers[0]);
         engine::Log::info("Clock advanced to " + clock.now().iso());
         return true;
     }},
    {"expect-text", "OBJECT/PATH TEXT", "the text at the path shows TEXT (\\n a line break)",
     [](Line l, Command c) {
         l.atLeast(2);
         c.name = l.word(1);
         // "\n" in the script stands for a line break of the text.
         c.text = l.rest(1);
         // Two characters become one, so searching from at + 1 goes on just after the new line
         // break. In A\nB the backslash is at 1; after the replacement the search resumes at 2, on
         // the B.
         for (size_t at = c.text.find("\\n"); at != std::string::npos; at = c.text.find("\\n", at + 1))
             c.text.replace(at, 2, "\n");
     },
     [](Context x, Run c) {
         // Inactive objects are searched too, so a hidden text can be checked; use `expect-active`
         // as well where it must be showing.
         engine::GameObject* o = x.world.find(c.name, true);
         const engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
         if (t == nullptr) return x.fail("no text at '" + c.name + "'");
         // The whole text must match, with its case and blanks; a part of it is not enough.
         if (t->text == c.text) return true;
         return x.fail("'" + c.name + "' shows '" + t->text + "', not '" + c.text + "'");
     }},
    {"mouse-click", "X Y",
     "a left click at a point of the 1920x1080 layout from its top-left corner, through the window's "
     "events",
     [](Line l, Command c) {
         l.exactly(2);
         l.number(1, 0, 1920, "x", c.numbers[0]);
         l.number(2, 0, 1080, "y", c.numbers[1]);
     },
     [](Context x, Run c) {
         // Two ways, as for `swipe`: the window's events if mouseClick takes the click, else the
         // scripted input with y flipped. A click at (960, 100) from the top becomes (960, 980)
         // from the bottom.
         const auto px = static_cast<float>(c.numbers[0]);
         const auto py = static_cast<float>(c.numbers[1]);
         // Headless, the screen is the reference layout itself, with y up.
         if (!x.frames.mouseClick(px, py)) input(x).clickMouse({px, 1080.0f - py});
         return true;
     }},
    {"type", "TEXT", "typed into the input field being edited",
     [](Line l, Command c) {
         // Takes the rest of the line, so the typed text may hold blanks without being quoted.
         c.text = l.rest(0);
         if (c.text.empty()) l.takes();
     },
     [](Context x, Run c) {
         input(x).type(c.text);
         return true;
     }},
    {"screenshot", "FILE", "write a PNG of the present frame (needs the window)", oneName,
     [](Context x, Run c) {
         // An empty string means the picture was written; anything else is the reason and becomes
         // the failure.
         if (const std::string error = x.frames.screenshot(c.name); !error.empty()) return x.fail(error);
         return true;
     }},
    {"quit", "", "end the script and the run", [](Line l, Command) { l.exactly(0); },
     [](Context x, Run) {
         // Returns true, since ending the script on purpose is not a failure; the flag alone asks
         // for the stop.
         x.quit = true;
         return true;
     }},
};

// Help text wrapped to the width of the flags' lines, continued under the first column.
constexpr size_t kHelpColumn = 40;
constexpr size_t kHelpWidth = 100;

// Expects the caller to have filled the line up to kHelpColumn. The first word of a line is placed
// without a width check, so a word longer than the column is never split and cannot cause an
// endless run of breaks.
void appendWrapped(std::string& out, std::string_view text) {
    size_t column = kHelpColumn;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // The 1 is the blank before the word. At column 95 a word of four letters ends at exactly
        // 100 and stays; one of five would reach 101 and goes to the next line.
        if (column > kHelpColumn && column + 1 + word.size() > kHelpWidth) {
            out += "\n" + std::string(kHelpColumn, ' ');
            column = kHelpColumn;
        } else if (column > kHelpColumn) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        // Without a further blank the word was the last one, and the empty view ends the loop.
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    }
}

}  // namespace

std::span<const ScriptCommandForm> scriptCommands() {
    return kCommands;
}

// Matches the whole word, case included. The result points into the constant table, so a parsed
// command can keep it.
const ScriptCommandForm* findScriptCommand(std::string_view word) {
    const auto* found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                     [&](const ScriptCommandForm& f) { return f.word == word; });
    return found == std::end(kCommands) ? nullptr : found;
}

std::string scriptCommandsHelp() {
    std::string out = "Script commands (one a line):\n";
    for (const ScriptCommandForm& f : kCommands) {
        std::string form = "  " + std::string(f.word);
        if (!f.arguments.empty()) form += " " + std::string(f.arguments);
        out += form;
        // A form of 40 characters or more leaves no room for a blank before the help, which then
        // starts on its own line. "  wait SECONDS" has 14 and gets 26 blanks; the `key` line with
        // its list of names has 44 and breaks.
        if (form.size() + 1 > kHelpColumn) {
            out += "\n" + std::string(kHelpColumn, ' ');
        } else {
            out += std::string(kHelpColumn - form.size(), ' ');
        }
        // Both branches above end at column 40, which is where the wrapping starts counting.
        appendWrapped(out, f.help);
        out += "\n";
    }
    return out + "  '#' starts a comment; a name with blanks goes in double quotes (axis \"Mouse X\" 1).\n";
}

}  // namespace patrol
