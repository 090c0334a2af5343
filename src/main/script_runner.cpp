/*
 * Plays a parsed script against the running world, one command after another. The input commands
 * only hand something to the scripted input, while the wait and frames commands let the frame
 * driver advance the game, so a script alternates the two. A check that fails writes its reason to
 * failure_ and returns false, which stops the script. Waits and quit set quit_, which also stops
 * it but counts as success. The log history feeds the commands that look for a log line.
 */
#include "main/script_runner.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "main/frame_driver.hpp"
#include "main/log_history.hpp"
#include "platform/app/calendar_clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

namespace {

// A number for a JSON line: millimetre (or millidegree) resolution, no "-0", null when it is
// not finite.
std::string jsonNumber(float v) {
    // JSON has no literal for infinity or NaN.
    if (!std::isfinite(v)) return "null";
    // The largest float prints as 39 digits; with sign, point, three decimals and the terminator
    // that makes 45 characters.
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    std::string out = text;
    // A small negative value such as -0.0002 rounds to "-0.000".
    if (out == "-0.000") out = "0.000";
    return out;
}

std::string jsonVector(const engine::Vector3& v) {
    return "[" + jsonNumber(v.x) + "," + jsonNumber(v.y) + "," + jsonNumber(v.z) + "]";
}

// Euler angles in [0, 360) as they print: 359.9996 is 0.000, not 360.000.
std::string jsonAngles(const engine::Vector3& degrees) {
    auto wrap = [](float a) {
        // Rounding comes before the wrap: 359.9996 becomes 360 and fmod then makes it 0, whereas
        // the other order would leave 359.9996 to be printed as 360.000. A negative angle is
        // lifted by a full turn, so -90 gives 270.
        float r = std::round(a * 1000.0f) / 1000.0f;
        r = std::fmod(r, 360.0f);
        return r < 0.0f ? r + 360.0f : r;
    };
    return jsonVector({wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)});
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, bytes of 0x80 and above are negative and would pass the test for
        // control characters below. The cast lets UTF-8 text through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace

// Builds one JSON object on a single line. The path is the one the caller passes, not one read
// from the object, and "velocity" appears only when the object has a Rigidbody, so a reader must
// treat that key as optional.
std::string ScriptRunner::inspectLine(const std::string& path, const engine::GameObject& o) {
    const engine::Transform& t = o.transform();
    std::string line =
        "{\"inspect\":" + jsonString(path) + ",\"active\":" + (o.activeInHierarchy() ? "true" : "false") +
        ",\"position\":" + jsonVector(t.position()) + ",\"rotation\":" + jsonAngles(t.eulerAngles()) +
        ",\"scale\":" + jsonVector(t.lossyScale());
    if (const auto* body = o.getComponent<engine::Rigidbody>())
        line += ",\"velocity\":" + jsonVector(body->velocity());
    return line + "}";
}

// Returns 0 when the script ran through or ended early by quit or a closed window, and 3 when a
// command failed. The failure is logged once, here, and the commands after it do not run.
int ScriptRunner::run(const Script& script) {
    for (const auto& c : script.commands) {
        if (!step(c, script)) {
            engine::Log::error(failure_);
            return 3;
        }
        if (quit_) break;
    }
    return 0;
}

bool ScriptRunner::step(const ScriptCommand& c, const Script& script) {
    using Kind = ScriptCommand::Kind;
    auto& input = world_.service<engine::ScriptedInput>();
    // The same FILE:LINE prefix the parser puts on its errors.
    const std::string where = script.path + ":" + std::to_string(c.line) + ": ";
    switch (c.kind) {
        case Kind::Wait: {
            // Seconds become whole frames by rounding: at a frame time of 0.02 s, 1.5 s gives 75
            // frames. The parser rejects negative seconds, which matters because a driver takes a
            // negative count as a run of another length.
            const long frames = std::lround(c.numbers[0] / world_.frameTime());
            frames_.run(frames);
            quit_ = frames_.closed();
            return true;
        }
        case Kind::Frames:
            frames_.run(static_cast<long>(c.numbers[0]));
            quit_ = frames_.closed();
            return true;
        case Kind::Screenshot:
            // An empty string means success. The headless driver always returns a reason, so a
            // script with this command fails without a window.
            if (const std::string error = frames_.screenshot(c.name); !error.empty()) {
                failure_ = where + error;
                return false;
            }
            return true;
        case Kind::Press:
            // Runs no frame itself, and neither do hold, axis and tap; a later wait or frames
            // command does.
            input.press(c.name);
            return true;
        case Kind::Hold:
            input.hold(c.name, static_cast<float>(c.numbers[0]));
            return true;
        case Kind::Axis:
            input.setAxis(c.name, static_cast<float>(c.numbers[0]));
            return true;
        case Kind::Tap:
            input.tap({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])});
            return true;
        case Kind::Click: {
            // Leaves out the second argument that the other lookups pass, as a click is meant for
            // an active button.
            engine::GameObject* o = world_.find(c.name);
            engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
            if (b == nullptr) {
                failure_ = where + "no active button at '" + c.name + "'";
                return false;
            }
            // A button that is found but refuses the click fails the script, with a message of its
            // own to tell the two cases apart.
            if (!b->click()) {
                failure_ = where + "the button '" + c.name + "' cannot be pressed now";
                return false;
            }
            return true;
        }
        case Kind::Warp: {
            engine::GameObject* o = world_.find(c.name, true);
            if (o == nullptr) {
                failure_ = where + "no object at '" + c.name + "'";
                return false;
            }
            o->transform().setPosition({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]),
                                        static_cast<float>(c.numbers[2])});
            return true;
        }
        case Kind::WaitLog: {
            // Frames run until the line shows or the time is up; what follows checks the outcome.
            const long limit = std::lround(c.numbers[0] / world_.frameTime());
            // Running single frames lets the wait end right after the frame that logged the text.
            // The history is searched from its start, so a line logged before this command ends
            // the wait with no frame run. Running out of time is not a failure.
            for (long i = 0; i < limit && !log_.contains(c.name) && !frames_.closed(); ++i) frames_.run(1);
            quit_ = frames_.closed();
            return true;
        }
        case Kind::WaitActive:
        case Kind::WaitInactive: {
            // Frames run until the object is (or is no longer) active, or the time is up; an
            // expect-active or expect-inactive after it checks the outcome.
            const bool wanted = c.kind == Kind::WaitActive;
            const long limit = std::lround(c.numbers[0] / world_.frameTime());
            auto reached = [&] {
                // Looked up again before each frame, so no pointer is kept while the game runs. A
                // missing object counts as neither active nor inactive, and both waits then last
                // until the time is up.
                engine::GameObject* o = world_.find(c.name, true);
                return o != nullptr && o->activeInHierarchy() == wanted;
            };
            for (long i = 0; i < limit && !reached() && !frames_.closed(); ++i) frames_.run(1);
            quit_ = frames_.closed();
            return true;
        }
        case Kind::ExpectLog:
            if (!log_.contains(c.name)) {
                failure_ = where + "expected a log line containing '" + c.name + "'";
                return false;
            }
            return true;
        case Kind::ExpectActive:
        case Kind::ExpectInactive: {
            const bool wanted = c.kind == Kind::ExpectActive;
            engine::GameObject* o = world_.find(c.name, true);
            // A missing object fails expect-inactive too: it must exist and be inactive.
            if (o == nullptr) {
                failure_ = where + "no object at '" + c.name + "'";
                return false;
            }
            if (o->activeInHierarchy() != wanted) {
                failure_ = where + "'" + c.name + "' is " + (wanted ? "not active" : "active") + " at " +
                           std::to_string(world_.clock().unscaledTime) + " s";
                return false;
            }
            return true;
        }
        case Kind::Key: {
            using engine::Key;
            // Backspace stands for every name not listed, which holds only because the parser
            // admits no others than these six.
            const Key key = c.name == "Escape"   ? Key::Escape
                            : c.name == "Back"   ? Key::Back
                            : c.name == "Return" ? Key::Return
                            : c.name == "Space"  ? Key::Space
                            : c.name == "Tab"    ? Key::Tab
                                                 : Key::Backspace;
            input.pressKey(key);
            return true;
        }
        case Kind::ClockSet:
            world_.service<engine::CalendarClock>().set(c.when);
            engine::Log::info("Clock set to " + c.when.iso());
            return true;
        case Kind::ClockAdvance: {
            auto& clock = world_.service<engine::CalendarClock>();
            // The parser allows negative seconds here, unlike for the waits. The line logged next
            // shows the time after the change.
            clock.advance(c.numbers[0]);
            engine::Log::info("Clock advanced to " + clock.now().iso());
            return true;
        }
        case Kind::ExpectText: {
            engine::GameObject* o = world_.find(c.name, true);
            const engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
            if (t == nullptr) {
                failure_ = where + "no text at '" + c.name + "'";
                return false;
            }
            // Compares the whole text exactly, blanks and line breaks included, whereas expect-log
            // is content with a part of a line.
            if (t->text != c.text) {
                failure_ = where + "'" + c.name + "' shows '" + t->text + "', not '" + c.text + "'";
                return false;
            }
            return true;
        }
        case Kind::Inspect: {
            engine::GameObject* o = world_.find(c.name, true);
            if (o == nullptr) {
                failure_ = where + "no object at '" + c.name + "'";
                return false;
            }
            engine::Log::info(inspectLine(c.name, *o));
            return true;
        }
        case Kind::ExpectNear: {
            engine::GameObject* o = world_.find(c.name, true);
            if (o == nullptr) {
                failure_ = where + "no object at '" + c.name + "'";
                return false;
            }
            const engine::Vector3 wanted{static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]),
                                         static_cast<float>(c.numbers[2])};
            const engine::Vector3 at = o->transform().position();
            const float distance = engine::Vector3::distance(at, wanted);
            // Written as a negated <= so that a NaN distance fails; distance > tolerance would be
            // false for NaN and let it pass. The limit itself is accepted: an object at (3, 4, 0)
            // is 5 from the origin and passes with tolerance 5.
            if (!(distance <= c.numbers[3])) {
                failure_ = where + "'" + c.name + "' is at " + jsonVector(at) + ", " + jsonNumber(distance) +
                           " from " + jsonVector(wanted) + " (tolerance " +
                           jsonNumber(static_cast<float>(c.numbers[3])) + ")";
                return false;
            }
            return true;
        }
        case Kind::Type:
            input.type(c.text);
            return true;
        case Kind::MouseClick: {
            const auto x = static_cast<float>(c.numbers[0]);
            const auto y = static_cast<float>(c.numbers[1]);
            // Headless, the screen is the reference layout itself, with y up.
            if (!frames_.mouseClick(x, y)) input.clickMouse({x, 1080.0f - y});
            return true;
        }
        case Kind::Quit:
            quit_ = true;
            return true;
    }
    // Each kind returns inside the switch; this line only gives the function a value on the path
    // after it.
    return true;
}

}  // namespace patrol
