/*
 * Shows and edits the player's profile, with the preference store as the source of the name and
 * badge counts. Typed text waits in pName until SetName writes it to the store; AddBadge raises a
 * stored count. SetProfile then redraws name, badges, rank and progress from what is stored.
 */
#include "menus/profile_script.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/world.hpp"
#include "platform/storage/preference_store.hpp"
#include "session/pref_keys.hpp"

namespace patrol {

namespace {
// An empty string counts as blank too. The unsigned char parameter matters: std::isspace is
// undefined for negative values, which bytes of non-ASCII names can be.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

// For example, 2 gold, 3 silver and 4 bronze give 200 + 150 + 40 = 390.
int ProfileScript::pointsFor(int g, int s, int b) {
    return 100 * g + 50 * s + 10 * b;
}

std::string ProfileScript::storedName() const {
    return world().service<engine::PreferenceStore>().getString(pref::Name.name, pref::Name.defaultValue);
}

void ProfileScript::onEnable() {
    const auto& prefs = world().service<engine::PreferenceStore>();
    if (prefs.getInt(pref::SetName.name, pref::SetName.defaultValue) == 0)
        engine::setActive(getNamePanel, true);
    if (engine::InputField* field = inputField.get()) field->setText(storedName());
    SetProfile();
}

void ProfileScript::OpenNameChange() {
    engine::setActive(getNamePanel, true);
    if (engine::InputField* field = inputField.get()) field->setText(storedName());
}

void ProfileScript::CloseNameChange() {
    if (engine::InputField* field = inputField.get()) field->setText(storedName());
    engine::setActive(getNamePanel, false);
}

void ProfileScript::GetName(const std::string& text) {
    pName = text;
}

void ProfileScript::SetName() {
    engine::setActive(getNamePanel, false);
    auto& prefs = world().service<engine::PreferenceStore>();
    // From now on onEnable no longer opens the name entry, and the main menu hides the profile
    // panel when shown.
    prefs.setInt(pref::SetName.name, 1);
    // Confirming without typing (or only spaces) keeps the name the field showed: the stored one.
    prefs.setString(pref::Name.name, pName && !blank(*pName) ? *pName : storedName());
    if (engine::Text* t = p_Name.get()) t->text = storedName();
}

void ProfileScript::AddBadge(int index) {
    auto& prefs = world().service<engine::PreferenceStore>();
    const std::string key = pref::badgeKey(index);
    prefs.setInt(key, prefs.getInt(key, pref::kBadgeDefault) + 1);
    SetProfile();
}

void ProfileScript::SetProfile() {
    const auto& prefs = world().service<engine::PreferenceStore>();
    if (engine::Text* t = p_Name.get()) t->text = storedName();
    const int g = prefs.getInt(pref::Badge0.name, pref::Badge0.defaultValue);
    const int s = prefs.getInt(pref::Badge1.name, pref::Badge1.defaultValue);
    const int b = prefs.getInt(pref::Badge2.name, pref::Badge2.defaultValue);
    if (engine::Text* t = gold.get()) t->text = std::to_string(g);
    if (engine::Text* t = silver.get()) t->text = std::to_string(s);
    if (engine::Text* t = brozen.get()) t->text = std::to_string(b);
    const int points = pointsFor(g, s, b);
    int r = -1;
    // Searching from the top makes the first match the highest rank reached, which relies on the
    // ascending order. An empty list leaves r at -1.
    for (int i = static_cast<int>(ranks.size()) - 1; i >= 0; --i) {
        if (points >= ranks[static_cast<size_t>(i)].points) {
            r = i;
            break;
        }
    }
    if (r < 0) return;  // below the first rank: the rank area keeps what it showed
    const bool last = static_cast<size_t>(r) + 1 == ranks.size();
    // With ranks at 0, 500 and 1000, 390 points show "390/500" and a bar at 0.78, measured from
    // zero and not from the current rank's threshold. At the last rank 1200 points show
    // "1200/1000" with a full bar.
    const int target = last ? ranks[static_cast<size_t>(r)].points : ranks[static_cast<size_t>(r) + 1].points;
    if (engine::Text* t = progress.get()) t->text = std::to_string(points) + "/" + std::to_string(target);
    if (engine::Image* bar = progressFiller.get()) {
        // The fixed 1.0 at the last rank also avoids dividing by zero when the only rank needs 0
        // points.
        bar->setFillAmount(last ? 1.0f : static_cast<float>(points) / static_cast<float>(target));
    }
    if (engine::Text* t = rankText.get()) t->text = ranks[static_cast<size_t>(r)].rank;
}

}  // namespace patrol
