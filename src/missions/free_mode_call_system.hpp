#pragma once
// Free mode's phone: a fixed time after the free-mode notice is closed, a call offers the next
// mission of its list. Accepting starts that mission, declining starts the count again. A call
// that falls due while a mission runs is dropped, and no further call comes until the count is
// started again (when the next free-mode notice is closed).
//
// A mission that has been completed is gone for the rest of the scene load: the list skips it,
// and once every mission of the list is gone no call is placed any more.
#include <vector>

#include "missions/mission_detail.hpp"
#include "platform/core/component.hpp"

namespace patrol {

class FreeModeCallSystem final : public engine::Behaviour {
public:
    /// Seconds counted since the count was started.
    int time = 0;
    /// The incoming-call screen with its accept and decline buttons.
    engine::Ref<engine::GameObject> CallUI;
    /// Seconds from the start of the count to the call.
    int waitTime = 10;
    /// The missions offered by calls, in turn.
    std::vector<Mission> missions;

    /// The call system of the running world's gameplay scene, or null.
    static FreeModeCallSystem* Instance();

    /// Counts towards a call from now (the count carries on from `time`).
    void StartTimer();
    void StopTimer();
    /// Accept button: hides the call screen and starts the offered mission.
    void callAccepted();
    /// Decline button: hides the call screen and counts towards the next call.
    void CallDecline();
    /// Starts the offered mission without the call screen.
    void CallEnded();
    /// Starts the offered mission and moves the offer on to the next one.
    void ActivatedMission();

    /// The index of the mission the next call offers.
    int offered() const { return r; }
    bool isCounting() const;

    void onCreate() override;
    void onDestroy() override;

private:
    void CountSecond();
    void CallSend();
    /// Moves `r` to the first mission from `r` on that can still be played; false when none can.
    bool skipToPlayable();

    int r = 0;
};

}  // namespace patrol
