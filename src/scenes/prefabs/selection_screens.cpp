/*
 * Builds the menu's profile, level selection, daily reward and rating screens out of plain UI
 * objects. Each function adds the component that runs its screen, fills the component's fields
 * with the texts, images and panels just made, and wires the buttons to its methods. Listeners
 * that need other objects hold them through engine::Ref and look them up at the press, since they
 * run long after the builder has returned. The order in which children are created matters in
 * several places, because they are found by index.
 */
#include "scenes/prefabs/selection_screens.hpp"

#include <string>
#include <vector>

#include "content/game_content.hpp"
#include "menus/activate_mode_btn.hpp"
#include "menus/daily_reward.hpp"
#include "menus/level_stars.hpp"
#include "menus/levels_handler.hpp"
#include "menus/locked_press.hpp"
#include "menus/profile_script.hpp"
#include "menus/rate_system.hpp"
#include "menus/rate_us_handler.hpp"
#include "menus/return_to_levels.hpp"
#include "menus/set_text.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"

namespace patrol::prefab {

namespace {

constexpr engine::Color kHighlight{0xFF / 255.0f, 0xD2 / 255.0f, 0x3F / 255.0f, 1.0f};
constexpr engine::Color kLock{0.05f, 0.07f, 0.09f, 0.8f};
// Four rows of five in levelsScreen. A 21st button would start a fifth row at y = -400, below the
// list's lower edge at -320.
constexpr int kLevelButtons = 20;

// Returns the image so that a caller can go on to set it up. It leaves raycastTarget alone, so a
// picture laid over a button has to switch that off itself.
engine::Image& filled(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                      engine::Vector2 pos, engine::Vector2 size, engine::Color color) {
    auto& image = uiRect(s, name, parent, pos, size).addComponent<engine::Image>();
    image.color = color;
    return image;
}

// A frame drawn around a button (its highlight): four thin bars that take no taps.
engine::GameObject& frame(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                          engine::Vector2 size, engine::Color color, bool active) {
    auto& o = uiRect(s, name, parent, {0, 0}, size);
    const float t = 8.0f;
    // Each bar is centred half its thickness inside the edge, which keeps the frame within the
    // given size. For 500 x 280 the top bar lies at y = 136 and the left one at x = -246, and both
    // end flush with the button.
    const engine::Vector2 bars[4][2] = {{{0, size.y / 2 - t / 2}, {size.x, t}},
                                        {{0, -size.y / 2 + t / 2}, {size.x, t}},
                                        {{-size.x / 2 + t / 2, 0}, {t, size.y}},
                                        {{size.x / 2 - t / 2, 0}, {t, size.y}}};
    for (int i = 0; i < 4; ++i)
        filled(s, "Bar" + std::to_string(i), o, bars[i][0], bars[i][1], color).raycastTarget = false;
    o.setActive(active);
    return o;
}

// The stars drawn by their pictures: a chosen star gold, the others grey.
void tintStars(const RateSystem& r) {
    // Called after each star press and each time the dialogue is opened from the main menu. The
    // stars object is reached through a reference that may be empty, and then there is nothing to
    // paint.
    engine::GameObject* stars = r.Stars.get();
    if (stars == nullptr) return;
    for (int i = 0; i < stars->transform().childCount(); ++i) {
        engine::GameObject& star = stars->transform().child(i).gameObject();
        // The rating is a count and the children are numbered from 0, so a rating of 3 lights
        // children 0, 1 and 2, and a rating of 0 lights none.
        const bool lit = i < r.starsRated;
        if (auto* image = star.getComponent<engine::Image>())
            image->color = lit ? kHighlight : colours::kOther;
        // Dark figures on a lit star, light ones on an unlit one.
        if (engine::Transform* label = star.transform().find("Label")) {
            if (auto* text = label->gameObject().getComponent<engine::Text>())
                text->color = lit ? colours::kPanel : colours::kText;
        }
    }
}

// Marks the button as the one the back key presses, and returns the same button so that the call
// can wrap menuButton.
engine::Button& withBackKey(engine::Button& b) {
    b.cancelButton = true;
    return b;
}

}  // namespace

// --------------------------------------------------------------------------------------------
engine::GameObject& profileScreen(engine::Scene& s, engine::GameObject& place) {
    // The card and the name entry are both children of this object, so neither could be seen while
    // it was inactive.
    place.setActive(true);
    auto& profile = place.addComponent<ProfileScript>();
    // The ranks stand in rising order of their numbers, beginning at 0.
    profile.ranks = {{"Cadet", 0},      {"Officer", 500},     {"Sergeant", 1500}, {"Lieutenant", 3500},
                     {"Captain", 7000}, {"Commander", 12000}, {"Chief", 20000}};
    // Positions are centres: 200 is half the card's height, which puts its top edge exactly at
    // kContentTop.
    auto& card = menuBox(s, "Card", place, {-700, kContentTop - 200.0f}, {460, 400});
    profile.p_Name = &menuText(s, "Name", card, {0, 150}, "", 48, {480, 70});
    profile.rankText = &menuText(s, "Rank", card, {0, 85}, "", 40, {480, 60});
    profile.rankText->color = kHighlight;
    filled(s, "ProgressTrack", card, {0, 25}, {440, 28}, colours::kTrack).raycastTarget = false;
    // Same place and size as the track and made after it, so it is drawn on top. As a Filled image
    // it shows only the share set by its fill amount, which starts at nothing.
    auto& fill = filled(s, "ProgressFill", card, {0, 25}, {440, 28}, colours::kPolice);
    fill.type = engine::Image::Type::Filled;
    fill.raycastTarget = false;
    fill.setFillAmount(0.0f);
    profile.progressFiller = &fill;
    profile.progress = &menuText(s, "Progress", card, {0, -20}, "", 32, {480, 50});
    const char* badges[] = {"Gold", "Silver", "Bronze"};
    const engine::Color badgeColours[] = {
        {0.95f, 0.72f, 0.02f, 1}, {0.75f, 0.78f, 0.8f, 1}, {0.72f, 0.45f, 0.2f, 1}};
    // The loop collects the count texts by index and the three fields are set from them
    // afterwards, so the order of names, colours and fields must agree: gold, silver, bronze.
    engine::Text* counts[3];
    for (int i = 0; i < 3; ++i) {
        auto& slot = uiRect(s, badges[i], card, {-150.0f + 150.0f * static_cast<float>(i), -85}, {140, 60});
        filled(s, "Badge", slot, {-40, 0}, {40, 40}, badgeColours[i]).raycastTarget = false;
        counts[i] = &menuText(s, "Count", slot, {25, 0}, "0", 36, {80, 50});
    }
    profile.gold = counts[0];
    profile.silver = counts[1];
    profile.brozen = counts[2];
    menuButton(s, "EditName", card, {0, -160}, "Change name", ButtonRole::Other,
               on(profile, [](ProfileScript& p) { p.OpenNameChange(); }), {300, 70});

    // The name entry: a dialogue over the whole menu.
    auto& namePanel = menuPanel(s, "NamePanel", place, false);
    auto& box = menuBox(s, "Box", namePanel, {0, 0}, {1000, 480});
    menuText(s, "Question", box, {0, 150}, "Your name, officer?", 64);
    auto& fieldObject = uiRect(s, "Field", box, {0, 20}, {700, 100});
    fieldObject.addComponent<engine::Image>().color = colours::kTrack;
    auto& field = fieldObject.addComponent<engine::InputField>();
    field.characterLimit = 16;
    auto& shown = menuText(s, "Text", fieldObject, {0, 0}, "", 44, {680, 90});
    // The listener keeps a reference, not the bare address, so a change arriving after the label
    // is destroyed is ignored.
    engine::Ref<engine::Text> shownRef(&shown);
    // The field's text is drawn by a separate label, and this listener copies every change into
    // it. Without it the player would type without seeing the name.
    field.onValueChanged.addListener([shownRef](const std::string& t) {
        if (engine::Text* label = shownRef.get()) label->text = t;
    });
    // GetName is bound to both events, so it runs at each change and once more when editing ends.
    field.onValueChanged.bind(profile, &ProfileScript::GetName);
    field.onEndEdit.bind(profile, &ProfileScript::GetName);
    menuButton(s, "Cancel", box, {-200, -150}, "Cancel", ButtonRole::Other,
               on(profile, [](ProfileScript& p) { p.CloseNameChange(); }), {340, 100})
        .cancelButton = true;  // Escape closes the entry too
    menuButton(s, "Ok", box, {200, -150}, "OK", ButtonRole::Main,
               on(profile, [](ProfileScript& p) { p.SetName(); }), {340, 100});
    profile.inputField = &field;
    profile.getNamePanel = &namePanel;
    // The caller receives the name entry, not the screen it was built on.
    return namePanel;
}

// --------------------------------------------------------------------------------------------
void levelsScreen(engine::Scene& s, engine::GameObject& place, const GameContent& content) {
    place.addComponent<engine::Image>().color = colours::kPanel;
    auto& handler = place.addComponent<LevelsHandler>();
    // Made on an object of its own outside this screen, so hiding the screen does not deactivate
    // it.
    s.createObject("ReturnToLevels").addComponent<ReturnToLevels>();
    for (int m = 1; m <= 6; ++m) {
        const ModeTable* table = content.mode(m);
        // Modes count from 1 and the array from 0, so mode 5 is stored at index 4. A mode without
        // a table gets 0 levels.
        handler.levelsPerMode[static_cast<size_t>(m - 1)] =
            table ? static_cast<int>(table->levels.size()) : 0;
    }

    // The mode list.
    auto& modes = uiRect(s, "Modes", place, {0, 0}, {1920, 1080});
    handler.chapterSelection = &modes;
    menuText(s, "Title", modes, {0, kTitleY}, "Choose a mode", 64);
    struct ModeLook {
        const char* name;
        const char* label;
        int dependsOn;  // 0: always open
        int unlockAfter;
        bool timed;
    };
    // In mode order, since the loop below reads looks[m - 1]. Only Dog is timed; Jeep depends on
    // mode 2 and Heli on mode 1.
    const ModeLook looks[6] = {{"Bike", "Bike patrol", 0, 0, false}, {"Boat", "Harbour patrol", 0, 0, false},
                               {"Dog", "K9 unit", 0, 0, true},       {"Free", "Free roam", 0, 0, false},
                               {"Jeep", "Jeep patrol", 2, 9, false}, {"Heli", "Air support", 1, 9, false}};
    for (int m = 1; m <= 6; ++m) {
        const ModeLook& look = looks[m - 1];
        // Three tiles to a row: mode 5 has (5 - 1) % 3 = 1, so it stands at x = 0 in the lower
        // row, y = -200.
        const float x = -560.0f + 560.0f * static_cast<float>((m - 1) % 3);
        const float y = (m <= 3) ? 110.0f : -200.0f;
        auto& o = uiRect(s, look.name, modes, {x, y}, {500, 280});
        o.addComponent<engine::Image>().color = colours::kOther;
        auto& button = o.addComponent<engine::Button>();
        // The look, the hover frame and the lock must be created in this order to become children
        // 0, 1 and 2. Anything new on the tile belongs after them.
        auto& open = uiRect(s, "Open", o, {0, 0}, {500, 280});  // child 0: the unlocked look
        menuText(s, "Label", open, {0, 30}, look.label, 48, {480, 80});
        menuText(s, "Number", open, {0, -30}, "Mode " + std::to_string(m), 32, {480, 60});
        if (m != 4) {  // free mode has no levels to count
            auto& track = uiRect(s, "Progress", open, {-40, -95}, {300, 20});
            track.addComponent<engine::Image>().color = colours::kTrack;
            track.getComponent<engine::Image>()->raycastTarget = false;
            auto& fill = filled(s, "Fill", track, {0, 0}, {300, 20}, kHighlight);
            fill.type = engine::Image::Type::Filled;
            fill.raycastTarget = false;
            auto& progress = track.addComponent<SetText>();
            // The component sits on the track but is handed both the fill and the percentage
            // label; the label hangs from the unlocked look, beside the bar, so a locked tile
            // hides all of it.
            progress.mode = m;
            progress.filler = &fill;
            progress.m_text = &menuText(s, "Label", open, {160, -95}, "0%", 28, {120, 40});
        }
        // One frame is added per mode, free mode included, so a mode's frame is at index m - 1.
        handler.modeHovers.emplace_back(&frame(s, "Hover", o, {500, 280}, kHighlight, false));  // child 1
        auto& lock = uiRect(s, "Lock", o, {0, 0}, {500, 280});  // child 2: the lock
        lock.addComponent<engine::Image>().color = kLock;
        menuText(s, "Label", lock, {0, 40}, std::string(look.label) + " (locked)", 40, {480, 70});
        auto& why = menuText(s, "Why", lock, {0, -50}, "", 32, {480, 100});
        // A locked mode stays pressable, drawn at full strength (its countdown readable): the
        // press says why it is shut instead of choosing it.
        engine::Ref<engine::GameObject> lockRef(&lock);
        // Stays empty for a mode that is open from the start; the press listener below tests for
        // that.
        engine::Ref<ActivateModeBtn> ruleRef;
        // Bike, Boat and Free have neither a dependency nor a timer, so they get no rule and their
        // lock is hidden. The other three start with the lock showing and the unlocked look
        // hidden.
        if (look.dependsOn == 0 && !look.timed) {
            lock.setActive(false);
        } else {
            open.setActive(false);
            auto& rule = o.addComponent<ActivateModeBtn>();
            ruleRef = engine::Ref<ActivateModeBtn>(&rule);
            rule.IsTimeBase = look.timed;
            rule.dependedonMode = look.dependsOn;
            rule.unlockAfter = look.unlockAfter;
            rule.text = &why;
            // A timed mode's reason is left blank here; its rule holds the same text through
            // rule.text.
            if (!look.timed) {
                // unlockAfter is one more than the level named to the player: 9 for Jeep reads
                // "Win level 8 of mode 2".
                why.text = "Win level " + std::to_string(look.unlockAfter - 1) + " of mode " +
                           std::to_string(look.dependsOn);
            }
        }
        // Copied into a string that the listener owns, because the table of looks is local and
        // gone once this function returns.
        const std::string name = look.label;
        button.onClick.addListener(on(handler, [m, lockRef, ruleRef, name](LevelsHandler& h) {
            // Whether the mode is shut is decided at the press, from the lock's state at that
            // moment, so a mode unlocked while the menu is open can be chosen at once. A lock that
            // shows but has no rule makes the press do nothing.
            const engine::GameObject* shut = lockRef.get();
            if (shut == nullptr || !shut->activeSelf()) {
                h.ModeSelection(m);
            } else if (const ActivateModeBtn* rule = ruleRef.get()) {
                h.ShowLocked(name + " " + rule->lockedReason());
            }
        }));
        if (m == 1) handler.mode1Btn = &button;
    }
    menuButton(s, "Next", modes, {700, -430}, "Next", ButtonRole::Main,
               on(handler, [](LevelsHandler& h) { h.ModeSelectionNextBtnClicked(); }));
    menuButton(s, "Back", modes, {-700, -430}, "Back", ButtonRole::Other,
               on(handler, [](LevelsHandler& h) { h.BackBtn(); }));

    // The level list.
    auto& levels = uiRect(s, "Levels", place, {0, 0}, {1920, 1080});
    // The mode list is the first to show; the two lists fill the same area, so only one should be
    // active at a time.
    levels.setActive(false);
    handler.levelSelection = &levels;
    menuText(s, "Title", levels, {0, kTitleY}, "Choose a level", 64);
    auto& list = uiRect(s, "Content", levels, {0, -40}, {1500, 640});
    handler.content = &list.transform();
    for (int n = 1; n <= kLevelButtons; ++n) {
        // Five to a row, filled from the left and then downwards: level 7 has remainder 1 and
        // quotient 1, so it stands at x = -300, y = 80.
        const float x = -600.0f + 300.0f * static_cast<float>((n - 1) % 5);
        const float y = 240.0f - 160.0f * static_cast<float>((n - 1) / 5);
        auto& o = uiRect(s, "Level" + std::to_string(n), list, {x, y}, {240, 130});
        o.addComponent<engine::Image>().color = colours::kPolice;
        auto& button = o.addComponent<engine::Button>();
        // Captures n by value, so each button reports its own level number.
        button.onClick.addListener(on(handler, [n](LevelsHandler& h) { h.OnLevelBtnClicked(n); }));
        frame(s, "Selected", o, {240, 130}, kHighlight, false);  // child 0: the highlight
        auto& stars = uiRect(s, "Stars", o, {0, -40}, {200, 30});
        for (int k = 0; k < 3; ++k)
            filled(s, "Star" + std::to_string(k), stars, {-50.0f + 50.0f * static_cast<float>(k), 0},
                   {30, 30}, kHighlight)
                .raycastTarget = false;
        stars.addComponent<LevelStars>();
        menuText(s, "Label", o, {0, 15}, std::to_string(n), 48, {220, 70});
        // Shown over a level that cannot be played yet.
        auto& lock = uiRect(s, "Lock", o, {0, 0}, {240, 130});
        auto& shade = lock.addComponent<engine::Image>();
        shade.color = {0.05f, 0.07f, 0.09f, 0.6f};
        shade.raycastTarget = false;
        menuText(s, "Text", lock, {0, -38}, "LOCKED", 26, {220, 40}).color = {0.75f, 0.78f, 0.82f, 1.0f};
        // The lock takes the press the shut level's button cannot, and says why.
        shade.raycastTarget = true;
        // Level 1 has no earlier level to win, so its message differs. Level 7 would say "Win
        // level 6 to open level 7".
        lock.addComponent<LockedPress>().onPress = on(handler, [n](LevelsHandler& h) {
            h.ShowLocked(n == 1
                             ? "This level is not in this build"
                             : "Win level " + std::to_string(n - 1) + " to open level " + std::to_string(n));
        });
        // Locks start hidden, so a level looks open until its lock is switched on.
        lock.setActive(false);
    }
    // A mode's twenty levels show at once: the list has nothing to scroll, so no scrollbar.
    menuButton(s, "Play", levels, {700, -430}, "Play", ButtonRole::Main,
               on(handler, [](LevelsHandler& h) { h.PlayLevel(); }));
    // The level list's Back button needs both lists at the press, long after these local names are
    // gone.
    engine::Ref<engine::GameObject> modesRef(&modes);
    engine::Ref<engine::GameObject> levelsRef(&levels);
    // Why a locked mode or level cannot be chosen, between both lists' Back and Next.
    auto& notice = menuBox(s, "LockedNotice", place, {0, -430}, {940, 90});
    // The notice is made after both lists and so lies over them; with its plate out of the way of
    // presses, what is beneath can still be tapped.
    if (auto* plate = notice.getComponent<engine::Image>()) plate->raycastTarget = false;
    handler.lockedText = &menuText(s, "Text", notice, {0, 0}, "", 36, {920, 80});
    notice.setActive(false);
    handler.lockedNotice = &notice;
    menuButton(s, "Back", levels, {-700, -430}, "Back", ButtonRole::Other,
               on(handler, [modesRef, levelsRef](LevelsHandler& h) {
                   // The lists are swapped first, so the mode list is already active when the
                   // handler's BackFromLS runs. The mode list's own Back calls BackBtn instead.
                   engine::setActive(levelsRef, false);
                   engine::setActive(modesRef, true);
                   h.BackFromLS();
               }));
}

// --------------------------------------------------------------------------------------------
void dailyRewardScreen(engine::Scene& s, engine::GameObject& place) {
    place.addComponent<engine::Image>().color = {0, 0, 0, 0.6f};
    // Placed outside the dialogue it controls, so that it stays active while the dialogue is
    // hidden.
    auto& reward = s.createObject("DailyRewardCheck").addComponent<DailyReward>();
    reward.DailyRewardDilog = &place;
    // Six amounts for seven days: the last day gives no number but "Unlock all".
    reward.DayReward = {100, 200, 300, 500, 750, 1000};
    auto& box = menuBox(s, "Box", place, {0, 0}, {1600, 620});
    menuText(s, "Title", box, {0, 230}, "Daily reward", 64);
    // The count stands just left of its label, the two read as one line.
    auto& left = menuText(s, "DaysLeft", box, {-190, 150}, "6", 40, {60, 60});
    left.color = kHighlight;
    menuText(s, "DaysLeftLabel", box, {40, 150}, "days to the big reward", 36, {480, 60});
    menuText(s, "Hint", box, {0, -210}, "Tap today's reward to collect it", 36, {900, 60});
    reward.daysLeft = &left;
    for (int i = 0; i < 7; ++i) {
        // Tiles 190 wide at steps of 210 leave gaps of 20. The seven centres run from -630 to 630,
        // which keeps the row centred in the box.
        const float x = -630.0f + 210.0f * static_cast<float>(i);
        auto& o = uiRect(s, "Day" + std::to_string(i + 1), box, {x, -30}, {190, 260});
        o.addComponent<engine::Image>().color = i == 6 ? colours::kPolice : colours::kOther;
        auto& button = o.addComponent<engine::Button>();
        // Every day starts unpressable, so a day must be enabled before it can be collected. All
        // seven call the same GetReward, which receives no day number from the button.
        button.interactable = false;
        button.onClick.bind(reward, &DailyReward::GetReward);
        menuText(s, "Day", o, {0, 80}, "Day " + std::to_string(i + 1), 36, {180, 60});
        // The test on i also guards the lookup: index 6 would read past the six amounts.
        const std::string prize =
            i < 6 ? std::to_string(reward.DayReward[static_cast<size_t>(i)]) : "Unlock all";
        auto& amount = menuText(s, "Prize", o, {0, -20}, prize, i < 6 ? 40 : 32, {180, 80});
        amount.color = colours::kCoin;
        // Added in day order, so day n is at index n - 1.
        reward.DaysButton.emplace_back(&button);
    }
    // Over the hint once the reward is taken: a solid gold-on-dark band.
    auto& confetti = uiRect(s, "Confetti", box, {0, -210}, {900, 90});
    confetti.addComponent<engine::Image>().color = {0.40f, 0.35f, 0.13f, 1.0f};
    menuText(s, "Text", confetti, {0, 0}, "Reward collected!", 48, {880, 90}).color = colours::kCoin;
    confetti.setActive(false);
    reward.Confinite = &confetti;
    auto& sound = s.createObject("CollectSound", &box).addComponent<engine::AudioSource>();
    // Keeps the sound from playing by itself when the dialogue is opened.
    sound.playOnAwake = false;
    sound.setClip(engine::loadClip("reward_collect"));
    reward.Collect_Sound = &sound;
    engine::Ref<engine::GameObject> placeRef(&place);
    // Closing only hides the dialogue and does not call GetReward, so it collects nothing.
    withBackKey(menuButton(s, "Close", box, {700, 230}, "X", ButtonRole::Other,
                           [placeRef] { engine::setActive(placeRef, false); }, {100, 100}));
}

// --------------------------------------------------------------------------------------------
void ratingScreens(engine::Scene& s, engine::GameObject& place, engine::GameObject& mainMenu) {
    place.setActive(true);  // holds the two dialogues; itself shows nothing
    // The prompt.
    auto& prompt = menuPanel(s, "Prompt", place, false);
    // The counter hangs from the main menu and not from the prompt, so it is active while the
    // prompt is hidden.
    auto& counter = s.createObject("RateUsCheck", &mainMenu).addComponent<RateUsHandler>();
    counter.RateUsDilog = &prompt;
    auto& pbox = menuBox(s, "Box", prompt, {0, 0}, {1100, 480});
    menuText(s, "Question", pbox, {0, 140}, "Enjoying the patrol?", 64);
    menuText(s, "Ask", pbox, {0, 50}, "Rate us in the store, it helps a lot.", 40, {1000, 70});
    // The three answers reach one handler as the words "yes", "later" and "no", which must match
    // what it compares with. The back key counts as "later".
    menuButton(s, "Yes", pbox, {-330, -120}, "Rate now", ButtonRole::Main,
               on(counter, [](RateUsHandler& h) { h.eventHandler("yes"); }), {300, 100});
    withBackKey(menuButton(s, "Later", pbox, {0, -120}, "Later", ButtonRole::Other,
                           on(counter, [](RateUsHandler& h) { h.eventHandler("later"); }), {300, 100}));
    menuButton(s, "No", pbox, {330, -120}, "No", ButtonRole::Danger,
               on(counter, [](RateUsHandler& h) { h.eventHandler("no"); }), {300, 100});

    // The five-star dialogue.
    auto& dialog = menuPanel(s, "Rating", place, false);
    auto& rate = dialog.addComponent<RateSystem>();
    rate.ClickedStar = engine::makeSprite("star_full", 96, 96);
    rate.UnclickedStar = engine::makeSprite("star_empty", 96, 96);
    auto& rbox = menuBox(s, "RateBox", dialog, {0, 0}, {1100, 560});
    rate.RateUsBox = &rbox;
    rate.contentText = &menuText(s, "Question", rbox, {0, 190}, "", 64, {1000, 90});
    auto& stars = uiRect(s, "Stars", rbox, {0, 40}, {800, 140});
    rate.Stars = &stars;
    // Created in rating order, because tintStars takes a star's child index as its place: star k
    // is child k - 1.
    for (int k = 1; k <= 5; ++k) {
        auto& o = uiRect(s, "Star" + std::to_string(k), stars,
                         {-320.0f + 160.0f * static_cast<float>(k - 1), 0}, {130, 130});
        o.addComponent<engine::Image>().color = colours::kOther;
        o.addComponent<engine::Button>().onClick.addListener(on(rate, [k](RateSystem& r) {
            // The press is handed to the component first and the stars are painted after it, since
            // tintStars reads the rating from the component.
            r.starCliked(k);
            tintStars(r);
        }));
        // tintStars finds this text by the name "Label" to change its colour; under another name
        // it would keep this one.
        menuText(s, "Label", o, {0, 0}, std::to_string(k), 48, {120, 120}).color = colours::kText;
    }
    auto& submit = menuButton(s, "Submit", rbox, {200, -180}, "Submit", ButtonRole::Main,
                              on(rate, [](RateSystem& r) { r.RateUsSubmit(); }), {340, 100});
    // Hidden at first; the component is given the button's object so that it can bring it up.
    submit.gameObject().setActive(false);
    rate.SubmitButton = &submit.gameObject();
    engine::Ref<engine::GameObject> dialogRef(&dialog);
    // Shared by "Not now" and the thanks box's "OK". It hides the whole dialogue and leaves the
    // two boxes as they were, which is why opening it has to reset them.
    const auto close = [dialogRef] { engine::setActive(dialogRef, false); };
    withBackKey(menuButton(s, "Close", rbox, {-200, -180}, "Not now", ButtonRole::Other, close, {340, 100}));
    auto& thanks = menuBox(s, "ThanksBox", dialog, {0, 0}, {1100, 400});
    thanks.setActive(false);
    menuText(s, "Thanks", thanks, {0, 80}, "Thank you, officer!", 64);
    // Each box has its own back-key button, and the two boxes are meant to show one at a time.
    withBackKey(menuButton(s, "Ok", thanks, {0, -100}, "OK", ButtonRole::Main, close, {340, 100}));
    rate.ThanksBox = &thanks;
    // The main menu's button for it; each opening starts at the question again.
    engine::Ref<engine::GameObject> rboxRef(&rbox);
    engine::Ref<engine::GameObject> thanksRef(&thanks);
    auto& rateStars = menuButton(s, "RateStars", mainMenu, {-700, -60}, "Rate the game", ButtonRole::Other,
                                 [dialogRef, rboxRef, thanksRef] {
                                     // The boxes are set before the dialogue is shown, so it never
                                     // appears with the old thanks. The stars are then repainted
                                     // from the component's current rating.
                                     engine::setActive(thanksRef, false);
                                     engine::setActive(rboxRef, true);
                                     engine::setActive(dialogRef, true);
                                     if (engine::GameObject* d = dialogRef.get())
                                         tintStars(*d->getComponent<RateSystem>());
                                 },
                                 {420, 100});
    // Under the profile's name entry, which covers the whole menu while it asks.
    if (engine::Transform* profile = mainMenu.transform().find("ProfilePanel"))
        rateStars.transform().setSiblingIndex(profile->siblingIndex());
}

}  // namespace patrol::prefab
