#pragma once
// The feedback e-mail of the rating screens: a mailto address with the game's name, identifier
// and platform in the subject, percent-encoded for use in an address.
#include <string>
#include <string_view>

namespace engine {
class Application;
}

namespace patrol::feedback {

/// Percent-encoding of UTF-8 text for an address: letters, digits and "-_.~" stay, every other
/// byte becomes %XX (so a space is "%20", never "+").
std::string escapeForAddress(std::string_view text);
/// "mailto:" + address + "?subject=" + escaped subject + "&body=" (an empty body).
std::string mailAddress(const engine::Application& app);
/// Opens the feedback e-mail in the system's handler.
void sendMail(engine::Application& app);

}  // namespace patrol::feedback
