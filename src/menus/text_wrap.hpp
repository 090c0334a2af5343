#pragma once
#include <string>
#include <string_view>

namespace patrol {

/// Breaks `text` into lines of at most `width` characters at spaces (a longer word keeps its own
/// line); existing line breaks stay.
inline std::string wrapText(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            out.push_back('\n');
            lineLength = 0;
            ++i;
            continue;
        }
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
        const std::size_t word = end - i;
        if (lineLength > 0 && lineLength + 1 + word > width) {
            out.push_back('\n');
            lineLength = 0;
        } else if (lineLength > 0) {
            out.push_back(' ');
            ++lineLength;
        }
        out.append(text.substr(i, word));
        lineLength += word;
        i = end;
    }
    return out;
}

}  // namespace patrol
