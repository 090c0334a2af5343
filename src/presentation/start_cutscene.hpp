#pragma once
// The introduction that plays once per installation, the first time its scene is entered: the
// rest of the scene (AllGame) stays hidden while it plays, the menu music is muted, and when it
// ends (after CutSceneTime seconds of game time, or when the player skips it) the rest of the
// scene is shown, the music restored and the top banner shown. The preference "Cutscene" is
// written before the introduction starts, so quitting half-way skips it next time. Either way
// both banners are hidden at once.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/routine.hpp"

namespace patrol {

class StartCutscene final : public engine::Behaviour {
public:
    float CutSceneTime = 10.0f;
    engine::Ref<engine::GameObject> AllGame;

    /// The Skip button: ends the introduction now, as if its time had run out.
    void Skip();

    void onStart() override;

private:
    engine::Routine play();
    void finish();
    bool finished_ = false;
};

}  // namespace patrol
