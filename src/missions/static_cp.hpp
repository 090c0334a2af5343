#pragma once
// The promotional board: two faces, each with a front and a back, that take turns every 15 s;
// its button opens the link of the face on show.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class StaticCP final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Front1;
    engine::Ref<engine::GameObject> front2;
    engine::Ref<engine::GameObject> back1;
    engine::Ref<engine::GameObject> Back2;
    /// The links of the first and the second face (settings of the scene data).
    std::string Link1;
    std::string Link2;

    /// The board's button: opens the link of the face on show.
    void OpenLink();
    /// True while the second face is on show.
    bool isSecondFace() const { return is2nd; }

    void onStart() override;

    static constexpr float kSwapPeriod = 15.0f;

private:
    void SwapFace();
    void ShowFace();

    bool is2nd = false;
};

}  // namespace patrol
