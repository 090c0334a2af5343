#pragma once
// The yes / later / no rate-us prompt. Each activation of the component counts as an occasion
// (the count starts anew with each run of the game); the prompt shows on the occasion that the
// player's last answer asks for: the 3rd after "later" (or no answer yet), the 6th after "no",
// the 10th after "yes".
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class RateUsHandler final : public engine::Behaviour {
public:
    static constexpr const char* PREF_RATING_RESPONSE = "RATING_RESPONSE";
    static constexpr const char* PREF_NO_OF_TIMES_PLAYED = "NO_OF_TIMES_PLAYED";
    static constexpr int RATING_RESPONSE_RATEUS = 1;
    static constexpr int RATING_RESPONSE_LATER = 2;
    static constexpr int RATING_RESPONSE_NO = 3;

    engine::Ref<engine::GameObject> RateUsDilog;

    /// The prompt's buttons, by tag: "yes", "later" or "no".
    void eventHandler(const std::string& tag);
    void SendMail();

    void onEnable() override;
};

}  // namespace patrol
