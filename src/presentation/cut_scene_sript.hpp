#pragma once
// A camera flight through way-points. From its first frame, for each point in turn: wait the
// point's waitTime, reveal the point's nextPoint (hiding the object revealed before, except near
// the end of the list, where fewer than two points follow), then turn the camera to the point's
// local angles over 2 s (the shortest way) while moving it to the point over 3 s; the next point
// follows when the move is done. After the last point it waits 2 s and ends; the object stays
// until its owner switches it off. All waits are in scaled game time; nothing changes the time
// scale.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/routine.hpp"
#include "presentation/cam_point_script.hpp"

namespace patrol {

class CutSceneSript final : public engine::Behaviour {
public:
    std::vector<engine::Ref<CAmPointScript>> camPoints;
    engine::Ref<engine::Transform> cam;

    static constexpr float kTurnSeconds = 2.0f;
    static constexpr float kMoveSeconds = 3.0f;
    static constexpr float kEndWait = 2.0f;

    /// True once the routine has run past the last point.
    bool finished() const { return finished_; }
    /// The object revealed most recently (null before the first).
    engine::GameObject* lastRevealed() const { return lastRevealed_.get(); }

    void onStart() override;

private:
    engine::Routine pointStep(std::size_t index);
    engine::Routine end();
    engine::Ref<engine::GameObject> lastRevealed_;
    bool finished_ = false;
};

}  // namespace patrol
