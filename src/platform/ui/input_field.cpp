/*
 * Filters text before it is stored, so text_ changes only through setText and holds only what
 * clean let through. Listeners run after text_ is updated.
 */
#include "platform/ui/input_field.hpp"

namespace engine {

namespace {
// Length of the UTF-8 sequence starting at s[i], or 0 if it is not a valid one.
size_t sequenceLength(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut short by the end of the text is rejected before its missing bytes are read.
    if (len == 0 || i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    }
    return len;
}
}  // namespace

std::string InputField::clean(std::string_view typed, int characterLimit) {
    std::string out;
    int characters = 0;
    for (size_t i = 0; i < typed.size();) {
        const size_t len = sequenceLength(typed, i);
        if (len == 0) {
            ++i;  // a broken byte is dropped
            continue;
        }
        const auto c = static_cast<unsigned char>(typed[i]);
        if (len == 1 && (c < 0x20 || c == 0x7F)) {
            ++i;
            continue;
        }
        // Counts characters, not bytes, and only those kept: a limit of 2 turns "aéb" into "aé",
        // three bytes long.
        if (characterLimit > 0 && characters == characterLimit) break;
        out.append(typed.substr(i, len));
        ++characters;
        i += len;
    }
    return out;
}

void InputField::setText(std::string_view typed) {
    std::string cleaned = clean(typed, characterLimit);
    // Compares the cleaned text, so typing past the limit notifies nobody.
    if (cleaned == text_) return;
    text_ = std::move(cleaned);
    onValueChanged.invoke(text_);
}

}  // namespace engine
