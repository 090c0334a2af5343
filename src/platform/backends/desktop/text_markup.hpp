#pragma once
// The interface's text markup, as the desktop renderer draws it: <color=NAME> or
// <color=#RRGGBB> (also #RGB, #RRGGBBAA, #RGBA, the value in quotes or not) up to </color>,
// <b> up to </b>, and <i> up to </i> (drawn upright: there is no slanted font). Tags nest. A tag
// that is none of these, or is broken (no '>', an unknown colour, a closing tag with nothing
// open), stays in the text as written, so a label never loses letters to a typo; a tag left open
// runs to the end. The markup itself is never drawn.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.hpp"

namespace engine::desktop {

/// A stretch of text in one look.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

/// `text` cut into runs by its markup; text outside every tag has `base` and `bold`. A colour of
/// the markup keeps `base`'s alpha times its own (a faded label fades all of it). Spaces next
/// to a line break are dropped, so centred lines stay centred; neighbouring runs of one look are
/// joined and empty ones left out.
std::vector<TextRun> parseMarkup(std::string_view text, Color base, bool bold);

/// The runs' text, joined: what a reader sees.
std::string plainText(const std::vector<TextRun>& runs);

/// The colour a markup value names: a colour name (red, green, blue, yellow, orange, white,
/// black, grey, ...; any case) or a hexadecimal #RGB, #RGBA, #RRGGBB or #RRGGBBAA.
std::optional<Color> markupColor(std::string_view value);

}  // namespace engine::desktop
