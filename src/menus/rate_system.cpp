/*
 * Runs a star rating from opening to submission. Enabling the component clears the rating and
 * redraws the row, a star press records the count and reveals the submit button, and submitting
 * swaps the rating box for the thanks box before choosing where to send the player.
 */
#include "menus/rate_system.hpp"

#include "menus/feedback_mail.hpp"
#include "platform/app/application.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/image.hpp"

namespace patrol {

void RateSystem::onEnable() {
    starsRated = 0;
    ShowStars(0);
    if (engine::Text* t = contentText.get())
        t->text = "<b>Enjoying " + world().service<engine::Application>().productName() + "?</b>";
}

void RateSystem::ShowStars(int filled) {
    engine::GameObject* stars = Stars.get();
    if (stars == nullptr) return;
    const int n = stars->transform().childCount();
    // Stops at five or at the last child, whichever comes first; with filled at 3, children 0 to 2
    // get ClickedStar.
    for (int i = 0; i < n && i < 5; ++i) {
        if (auto* image = stars->transform().child(i).gameObject().getComponent<engine::Image>())
            image->sprite = i < filled ? ClickedStar : UnclickedStar;
    }
}

void RateSystem::starCliked(int count) {
    engine::setActive(SubmitButton, true);
    starsRated = count;
    ShowStars(count);
}

void RateSystem::RateUsSubmit() {
    engine::setActive(RateUsBox, false);
    engine::setActive(ThanksBox, true);
    auto& app = world().service<engine::Application>();
    if (starsRated > 3) {
        app.openURL(app.settings().links.storePage);
    } else {
        SendMail();
    }
}

void RateSystem::SendMail() {
    FeedbackMail::send();
}

}  // namespace patrol
