/*
 * Copies the in-memory coin count into a text each frame, and does nothing while either is
 * missing.
 */
#include "menus/coins_bar.hpp"

#include <string>

#include "session/saved_record.hpp"

namespace patrol {

void CoinsBar::onUpdate() {
    engine::Text* text = coinText.get();
    const GameData* data = savedInMemory();
    if (text == nullptr || data == nullptr) return;
    text->text = std::to_string(data->coins);
}

}  // namespace patrol
