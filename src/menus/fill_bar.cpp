/*
 * Writes the bar's fill into the label each frame, and does nothing while either is missing.
 */
#include "menus/fill_bar.hpp"

#include <cstdio>

namespace patrol {

std::string FillBAR::label(float fill) {
    char buf[32];
    // A fill of 0.5 gives "50 / 100", without trailing zeros.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(fill * 100.0f));
    return std::string(buf) + " / 100";
}

void FillBAR::onUpdate() {
    const engine::Image* bar = FillBar.get();
    engine::Text* label_ = text.get();
    if (bar == nullptr || label_ == nullptr) return;
    label_->text = label(bar->fillAmount());
}

}  // namespace patrol
