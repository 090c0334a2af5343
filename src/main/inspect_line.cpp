/*
 * Builds one JSON object by joining strings, with no JSON library. Each float ends up in
 * jsonNumber, so positions, scales, velocities and angles share its three decimals; angles are
 * first wrapped to one turn, and the path is escaped as a JSON string.
 */
#include "main/inspect_line.hpp"

#include <cmath>
#include <cstdio>

#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"

namespace patrol {

namespace {

// Euler angles in [0, 360) as they print: 359.9996 is 0.000, not 360.000.
std::string jsonAngles(const engine::Vector3& degrees) {
    auto wrap = [](float a) {
        // Rounds before fmod: the other way round, 359.9996 would pass fmod unchanged and still
        // print as 360.000. fmod keeps the sign, so -90 stays -90 until the last step makes it
        // 270.
        float r = std::round(a * 1000.0f) / 1000.0f;
        r = std::fmod(r, 360.0f);
        return r < 0.0f ? r + 360.0f : r;
    };
    return jsonVector({wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)});
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative; made unsigned, they miss
        // the control-character branch and pass through unchanged.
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

std::string jsonNumber(float v) {
    if (!std::isfinite(v)) return "null";
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    std::string out = text;
    // A small negative such as -0.0004 prints as this text.
    if (out == "-0.000") out = "0.000";
    return out;
}

std::string jsonVector(const engine::Vector3& v) {
    return "[" + jsonNumber(v.x) + "," + jsonNumber(v.y) + "," + jsonNumber(v.z) + "]";
}

std::string inspectLine(const std::string& path, const engine::GameObject& o) {
    const engine::Transform& t = o.transform();
    std::string line =
        "{\"inspect\":" + jsonString(path) + ",\"active\":" + (o.activeInHierarchy() ? "true" : "false") +
        ",\"position\":" + jsonVector(t.position()) + ",\"rotation\":" + jsonAngles(t.eulerAngles()) +
        ",\"scale\":" + jsonVector(t.lossyScale());
    if (const auto* body = o.getComponent<engine::Rigidbody>())
        line += ",\"velocity\":" + jsonVector(body->velocity());
    return line + "}";
}

}  // namespace patrol
