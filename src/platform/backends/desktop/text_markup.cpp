/*
 * Cuts marked-up text into runs of one colour and weight. parseMarkup goes through the text once:
 * tags it accepts change a stack of colours and two counters, and every other character is stored
 * with the look in force at that moment. A second pass drops spaces around line breaks, and a
 * third joins neighbours of equal look into runs. readTag recognises a tag and leaves its colour
 * value to markupColor, whose empty result turns the tag back into ordinary text.
 */
#include "platform/backends/desktop/text_markup.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace engine::desktop {

namespace {

struct Named {
    std::string_view name;
    unsigned rgb;
};

// The names rich text commonly knows, with their usual values.
constexpr std::array<Named, 22> kNames{
    {{"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
     {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
     {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
     {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
     {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
     {"white", 0xFFFFFF},   {"yellow", 0xFFFF00}}};

// Gives -1 for anything that is no hex digit, on which markupColor refuses the whole value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for a negative char, which bytes above 127
        // can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

struct Look {
    Color color;
    bool bold;
};

// One character of the text and the look it is drawn in.
struct Letter {
    // One byte, not one code point. No tag can fall inside a UTF-8 sequence, so its bytes share a
    // look and end up in the same run.
    char c;
    Look look;
};

// What a tag asks for; None for text that is not a tag of ours.
enum class Tag { None, Color, EndColor, Bold, EndBold, Italic, EndItalic };

// inside is the text between the angle brackets and must match exactly, so "b " with a space is no
// tag. colour is written only when Tag::Color is returned.
Tag readTag(std::string_view inside, Color& colour) {
    if (inside == "b" || inside == "B") return Tag::Bold;
    if (inside == "/b" || inside == "/B") return Tag::EndBold;
    if (inside == "i" || inside == "I") return Tag::Italic;
    if (inside == "/i" || inside == "/I") return Tag::EndItalic;
    if (equalsIgnoringCase(inside, "/color")) return Tag::EndColor;
    constexpr std::string_view kOpen = "color=";
    if (inside.size() > kOpen.size() && equalsIgnoringCase(inside.substr(0, kOpen.size()), kOpen)) {
        std::string_view value = inside.substr(kOpen.size());
        // Quotes come off only as a matching pair; a lone or mismatched one stays in the value,
        // which then names no colour.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (const std::optional<Color> c = markupColor(value)) {
            colour = *c;
            return Tag::Color;
        }
    }
    return Tag::None;
}

}  // namespace

std::optional<Color> markupColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        const size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
        const bool shortForm = n <= 4;
        // Alpha starts at 1 for the forms without an alpha digit, whose loop stops after three
        // channels.
        float channel[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < (shortForm ? n : n / 2); ++i) {
            int v = 0;
            if (shortForm) {
                const int d = hexDigit(hex[i]);
                if (d < 0) return std::nullopt;
                // Times 17 doubles the digit: 8 becomes 136, which is 0x88, so #F80 equals
                // #FF8800.
                v = d * 17;
            } else {
                const int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                v = hi * 16 + lo;
            }
            channel[i] = static_cast<float>(v) / 255.0f;
        }
        return Color{channel[0], channel[1], channel[2], channel[3]};
    }
    for (const Named& named : kNames) {
        if (equalsIgnoringCase(value, named.name)) {
            return Color::hex(named.rgb);
        }
    }
    return std::nullopt;
}

std::vector<TextRun> parseMarkup(std::string_view text, Color base, bool bold) {
    if (text.empty()) return {};
    // Without a tag or a line break there is nothing to cut or trim, so outer spaces survive.
    if (text.find_first_of("<\n") == std::string_view::npos) return {{std::string(text), base, bold}};
    std::vector<Color> colours;  // the open <color> tags, innermost last
    // Italics change no look; they are counted only so that a closing tag can be told from a stray
    // one.
    int bolds = 0, italics = 0;
    std::vector<Letter> letters;
    letters.reserve(text.size());
    auto look = [&] {
        // The innermost colour replaces the outer ones; it is not mixed with them.
        Color c = colours.empty() ? base : colours.back();
        return Look{c, bold || bolds > 0};
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            // A '<' inside the would-be tag means this one is only a '<'.
            const size_t nextOpen = text.find('<', i + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                Color colour;
                bool taken = true;
                switch (readTag(text.substr(i + 1, close - i - 1), colour)) {
                    case Tag::Color:
                        // Scaled by the base only, not by enclosing colours: alpha 0.5 in the tag
                        // over a base of 0.5 gives 0.25, however deep the nesting.
                        colour.a *= base.a;
                        colours.push_back(colour);
                        break;
                    case Tag::EndColor:
                        taken = !colours.empty();
                        if (taken) colours.pop_back();
                        break;
                    case Tag::Bold:
                        ++bolds;
                        break;
                    case Tag::EndBold:
                        // Only bold tags opened in the text can be closed. When bold comes from
                        // the caller alone, a closing tag stays visible. Colour, bold and italic
                        // are tracked apart, so overlapping tags work as well.
                        taken = bolds > 0;
                        if (taken) --bolds;
                        break;
                    case Tag::Italic:
                        ++italics;
                        break;
                    case Tag::EndItalic:
                        taken = italics > 0;
                        if (taken) --italics;
                        break;
                    case Tag::None:
                        taken = false;
                        break;
                }
                if (taken) {
                    // Lands on the '>', and the loop's increment then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        letters.push_back({text[i], look()});
    }
    // Spaces at a line break would push the centred lines off each other's middle.
    std::vector<Letter> trimmed;
    // Trimming letters rather than the source text also catches spaces that a tag separated from
    // the line break.
    trimmed.reserve(letters.size());
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i].c == '\n') {
            while (!trimmed.empty() && trimmed.back().c == ' ') trimmed.pop_back();
            // The break itself is kept: "ab  \n cd" becomes "ab\ncd". Only ' ' is dropped, not
            // tabs.
            trimmed.push_back(letters[i]);
            while (i + 1 < letters.size() && letters[i + 1].c == ' ') ++i;
            continue;
        }
        trimmed.push_back(letters[i]);
    }
    std::vector<TextRun> runs;
    for (const Letter& l : trimmed) {
        // Comparing with the last run means a tag pair with nothing inside does not split the text
        // around it.
        if (runs.empty() || !(runs.back().color == l.look.color) || runs.back().bold != l.look.bold)
            runs.push_back({{}, l.look.color, l.look.bold});
        runs.back().text += l.c;
    }
    return runs;
}

std::string plainText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) out += r.text;
    return out;
}

}  // namespace engine::desktop
