#pragma once
// The settings screen, reached from the main menu and from the pause panel: music volume,
// effects volume, graphics quality and the size of the touch controls. It only writes the
// player's choices into the preference store (under the settings keys); the sound, the renderer
// and the touch pads read them. Opening the screen shows the stored values and writes nothing,
// so a player who never touches it changes nothing.
//
// Where the platform can move the save file out and back in (the browser's download and file
// chooser; files in the data folder on a computer), the screen also shows Export and Import, and
// a line that says how it went.
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

class SettingsScreen final : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> musicVolume;
    engine::Ref<engine::Slider> effectsVolume;
    engine::Ref<engine::Slider> graphicsQuality;
    engine::Ref<engine::Slider> touchControlSize;
    engine::Ref<engine::Text> musicLabel;
    engine::Ref<engine::Text> effectsLabel;
    engine::Ref<engine::Text> qualityLabel;
    engine::Ref<engine::Text> touchLabel;
    /// The Export and Import buttons, shown only where saves can be moved.
    engine::Ref<engine::GameObject> saveButtons;
    /// What the last export or import did.
    engine::Ref<engine::Text> saveMessage;

    /// Binds the sliders (called once by the prefab, after the references are set).
    void bind();
    /// The Close button.
    void Close();
    /// The Export button: the save file out as a file of the player's.
    void ExportSave();
    /// The Import button: a file of the player's in, when it is a save.
    void ImportSave();
    /// Steps a slider by `delta` (the "-" and "+" buttons).
    static void step(engine::Slider& slider, float delta);

    void onEnable() override;
    /// The back key (Escape) closes the screen.
    void onUpdate() override;

    /// "Low", "Medium", "High".
    static std::string qualityName(int quality);

private:
    void write(std::string_view key, float value);
    void refreshLabels();
    void tell(bool ok, const std::string& message);
    bool loading_ = false;
};

}  // namespace patrol
