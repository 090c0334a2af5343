/*
 * Connects four sliders to stored integer preferences and passes save export and import to the
 * platform. bind() sets the ranges and adds the listeners; after that, a slider change goes
 * through write(), which updates the labels and stores the value. onEnable() fills the sliders
 * from the store with loading_ raised, so that filling them stores nothing. Results of a transfer
 * come back later through tell().
 */
#include "menus/settings_screen.hpp"

#include <algorithm>
#include <cmath>

#include "platform/app/save_transfer.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/storage/preference_store.hpp"
#include "presentation/sound_manager.hpp"
#include "session/settings_keys.hpp"

namespace patrol {

namespace {
namespace keys = pref::settings;
// The message line on the dark box: white when it worked, a light red (still well above 4.5:1
// on the box) when it did not.
constexpr engine::Color kTold{0xF4 / 255.0f, 0xF6 / 255.0f, 0xF8 / 255.0f, 1.0f};
constexpr engine::Color kRefused{0xFF / 255.0f, 0x9E / 255.0f, 0x94 / 255.0f, 1.0f};

int stored(const pref::IntKey& key) {
    return engine::World::current().service<engine::PreferenceStore>().getInt(key.name, key.defaultValue);
}
std::string percent(const char* what, const engine::Slider* s) {
    // Rounds to the nearest whole number, as write() does, so the label and the stored value
    // agree: 49.6 reads and is stored as 50. A missing slider reads 0.
    return std::string(what) + " " + std::to_string(s ? static_cast<int>(std::lround(s->value())) : 0) + " %";
}
}  // namespace

std::string SettingsScreen::qualityName(int quality) {
    switch (quality) {
        case keys::kQualityLow:
            return "Low";
        case keys::kQualityMedium:
            return "Medium";
        // Any number other than low or medium reads as High, an out-of-range one included.
        default:
            return "High";
    }
}

// A second call would add a second listener to each slider, and every change would then be written
// twice.
void SettingsScreen::bind() {
    struct Row {
        engine::Ref<engine::Slider>* slider;
        const pref::IntKey* key;
        float lo, hi;
    };
    const Row rows[] = {{&musicVolume, &keys::musicVolume, 0, 100},
                        {&effectsVolume, &keys::effectsVolume, 0, 100},
                        {&graphicsQuality, &keys::graphicsQuality, keys::kQualityLow, keys::kQualityHigh},
                        {&touchControlSize, &keys::touchControlSize, 50, 150}};
    // The listeners hold a Ref rather than a bare this, and do nothing once the screen is gone.
    engine::Ref<SettingsScreen> self(this);
    for (const Row& row : rows) {
        engine::Slider* slider = row.slider->get();
        if (slider == nullptr) continue;
        slider->minValue = row.lo;
        slider->maxValue = row.hi;
        slider->wholeNumbers = true;
        // The view refers to the key's own name, not to the local rows array, so the listener can
        // keep it after bind() returns.
        const std::string_view key = row.key->name;
        slider->onValueChanged.addListener([self, key](float v) {
            if (SettingsScreen* s = self.get()) s->write(key, v);
        });
    }
}

void SettingsScreen::onEnable() {
    // Show what is stored without writing it back.
    loading_ = true;
    if (auto* s = musicVolume.get()) s->setValue(static_cast<float>(stored(keys::musicVolume)));
    if (auto* s = effectsVolume.get()) s->setValue(static_cast<float>(stored(keys::effectsVolume)));
    if (auto* s = graphicsQuality.get()) s->setValue(static_cast<float>(stored(keys::graphicsQuality)));
    if (auto* s = touchControlSize.get()) s->setValue(static_cast<float>(stored(keys::touchControlSize)));
    loading_ = false;
    // Sets the labels from the final slider values, whether or not the sliders reported a change
    // above.
    refreshLabels();
    if (engine::GameObject* buttons = saveButtons.get())
        buttons->setActive(world().service<engine::SaveTransfer>().available());
    // The result of an earlier transfer does not carry over to the next opening.
    if (engine::Text* t = saveMessage.get()) t->text.clear();
}

// The labels come before the loading_ check, so they follow the sliders even while the stored
// values are being filled in.
void SettingsScreen::write(std::string_view key, float value) {
    refreshLabels();
    if (loading_) return;
    const int whole = static_cast<int>(std::lround(value));
    world().service<engine::PreferenceStore>().setInt(key, whole);
    // The quality changes the picture at once, also from the pause panel in a level; the
    // next scene reads the same preference when it loads.
    if (key == keys::graphicsQuality.name) {
        // Clamped before the cast so that the renderer gets a level between low and high whatever
        // the slider held.
        const int level = std::clamp(whole, keys::kQualityLow, keys::kQualityHigh);
        world().service<engine::RenderSettings>().setQuality(static_cast<engine::RenderQuality>(level));
    }
}

void SettingsScreen::refreshLabels() {
    if (auto* t = musicLabel.get()) t->text = percent("Music", musicVolume.get());
    if (auto* t = effectsLabel.get()) t->text = percent("Effects", effectsVolume.get());
    if (auto* t = touchLabel.get()) t->text = percent("Touch controls", touchControlSize.get());
    if (auto* t = qualityLabel.get()) {
        const engine::Slider* q = graphicsQuality.get();
        // With no quality slider the label falls back to High.
        t->text =
            "Graphics " + qualityName(q ? static_cast<int>(std::lround(q->value())) : keys::kQualityHigh);
    }
}

// Stores nothing itself: the change reaches write() through the listener added in bind(), just as
// a drag does.
void SettingsScreen::step(engine::Slider& slider, float delta) {
    slider.setValue(slider.value() + delta);
}

void SettingsScreen::onUpdate() {
    const auto& input = world().service<engine::Input>();
    if (input.getKeyDown(engine::Key::Escape) || input.getKeyDown(engine::Key::Back)) Close();
}

void SettingsScreen::ExportSave() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
    // The answer may come after the screen is gone, so the callback checks the Ref before it
    // touches the screen.
    engine::Ref<SettingsScreen> self(this);
    world().service<engine::SaveTransfer>().exportSave([self](bool ok, const std::string& message) {
        if (SettingsScreen* s = self.get()) s->tell(ok, message);
    });
}

void SettingsScreen::ImportSave() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
    // The browser answers after the player has chosen, frames later; the screen may be gone.
    engine::Ref<SettingsScreen> self(this);
    world().service<engine::SaveTransfer>().importSave([self](bool ok, const std::string& message) {
        if (SettingsScreen* s = self.get()) s->tell(ok, message);
    });
}

// The log gets the result even when there is no message line to show it.
void SettingsScreen::tell(bool ok, const std::string& message) {
    engine::Log::info(std::string(ok ? "Save transfer: " : "Save transfer failed: ") + message);
    if (engine::Text* t = saveMessage.get()) {
        t->text = message;
        // Set on each result, so a success after a failure turns the line back to white.
        t->color = ok ? kTold : kRefused;
    }
}

void SettingsScreen::Close() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
    // Hides the screen and keeps the object, so its bindings stay for the next opening, when
    // onEnable() reads the store again.
    gameObject().setActive(false);
}

}  // namespace patrol
