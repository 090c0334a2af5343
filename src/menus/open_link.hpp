#pragma once
// A button that opens an address set in the scene data.
#include <string>

#include "platform/core/component.hpp"

namespace patrol {

class OpenLink final : public engine::Behaviour {
public:
    /// Opens `address` in the system browser.
    void OpenLinkClicked(const std::string& address);
};

}  // namespace patrol
