/*
 * Rewrites the text from the shared record on every update, leaving it alone while any piece is
 * missing.
 */
#include "menus/coins_bar.hpp"

#include <string>

#include "session/data_handler.hpp"

namespace patrol {

void CoinsBar::onUpdate() {
    engine::Text* text = coinText.get();
    DataHandler* holder = DataHandler::Instance();
    if (text == nullptr || holder == nullptr || !holder->Data) return;
    text->text = std::to_string(holder->Data->coins);
}

}  // namespace patrol
