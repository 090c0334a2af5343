#pragma once
// A text input. What the player types is outside input: control characters are dropped, the
// text is kept to valid UTF-8 and cut at the character limit.
#include <string>
#include <string_view>

#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class InputField final : public Selectable {
public:
    int characterLimit = 0;  // 0: no limit
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Replaces the text (after cleaning); listeners hear the cleaned text.
    void setText(std::string_view typed);
    /// Ends editing, as the keyboard's done key does.
    void submit() { onEndEdit.invoke(text_); }
    /// The cleaned form of typed text under a character limit.
    static std::string clean(std::string_view typed, int characterLimit);

private:
    std::string text_;
};

}  // namespace engine
