#pragma once
// The five-star rating dialogue: a good rating goes to the game's store page, a poor one opens
// the feedback e-mail.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

class RateSystem final : public engine::Behaviour {
public:
    engine::SpriteRef ClickedStar;
    engine::SpriteRef UnclickedStar;
    /// Parent of the five star images, left to right.
    engine::Ref<engine::GameObject> Stars;
    engine::Ref<engine::Text> contentText;
    int starsRated = 0;
    engine::Ref<engine::GameObject> RateUsBox;
    engine::Ref<engine::GameObject> ThanksBox;
    engine::Ref<engine::GameObject> SubmitButton;

    void starCliked(int count);
    void RateUsSubmit();
    void SendMail();

    void onEnable() override;

private:
    void ShowStars(int filled);
};

}  // namespace patrol
