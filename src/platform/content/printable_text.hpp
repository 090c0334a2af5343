#pragma once
// Text from a file on its way into a log line or a message: bytes that are not valid UTF-8, and
// control characters, are written as \xNN, so a hostile file can neither garble the log nor slip
// terminal escapes into it. Valid text, accents included, passes unchanged.
#include <string>
#include <string_view>

namespace engine {

std::string printableText(std::string_view text);

}  // namespace engine
