#pragma once
// Tells the player, on screen, when their progress is at risk: a save file that could not be
// read (what was kept aside, what was restored), progress that cannot be written, and when it
// has been written again; and once, should the preferences (settings, choices, the daily
// reward's dates) fail to be written too. The dialogue shows what it has not shown before, in
// one message.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

class SaveProblemDialog final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::Text> message;

    /// Characters a line of the message holds at its size.
    static constexpr std::size_t kLineWidth = 76;
    /// The dialogue's OK button.
    void Close();
    /// What the dialogue says when the preferences cannot be written.
    static std::string preferencesMessage(const std::string& reason);
    void onUpdate() override;
};

/// A small line in the gameplay HUD while progress is held in memory, unsaved.
class SaveProblemBanner final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> banner;
    void onUpdate() override;
    static constexpr const char* kText = "Progress not saved - retrying";
};

}  // namespace patrol
