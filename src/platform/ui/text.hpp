/*
 * A label is no raycast target by default, so taps pass through it.
 */
#pragma once
#include <string>

#include "platform/ui/graphic.hpp"

namespace engine {

/// A label.
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 32;
};

}  // namespace engine
