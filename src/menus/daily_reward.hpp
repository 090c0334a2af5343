#pragma once
// The daily reward: at most one reward per 24 hours, coins on the ordinary days of a streak and
// a large unlock of vehicles, guns, characters and levels on the seventh day. The check runs on
// the component's first frame, so once per load of the scene that holds it; the streak and the
// time of the last collection live in the preference store, the reward in the saved record.
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "session/game_data.hpp"

namespace patrol {

class DailyReward final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DailyRewardDilog;
    /// Day i of the streak (0-based) at element i.
    std::vector<engine::Ref<engine::Button>> DaysButton;
    /// Coins of day i at element i (day 6 pays the unlock instead).
    std::vector<int> DayReward;
    /// Index of today's reward; editor-set to the first day.
    int dayCount = 0;
    engine::Ref<engine::GameObject> Confinite;
    engine::Ref<engine::AudioSource> Collect_Sound;
    engine::Ref<engine::Text> daysLeft;

    /// Collects today's reward (once per showing of the dialogue).
    void GetReward();

    void onStart() override;

    static constexpr int kUnlockDay = 6;

private:
    void ShowDialog();
    void Unlock(GameData& data) const;
    engine::Routine CloseLater();
    bool collected_ = false;
};

}  // namespace patrol
