#pragma once
// A local stand-in for the third ad network, of which the game only sets the player's consent
// (the network reads it when the mediation of the main SDK calls on it).
#include <optional>

#include "platform/core/log.hpp"

namespace engine {

class ThirdAdNetwork {
public:
    /// Whether the player agreed to personalised adverts; none until told.
    std::optional<bool> consent() const { return consent_; }
    void setConsent(bool consent) {
        consent_ = consent;
        Log::info(std::string("ThirdAdNetwork: consent=") + (consent ? "yes" : "no"));
    }

private:
    std::optional<bool> consent_;
};

}  // namespace engine
