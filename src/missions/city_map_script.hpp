#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// The city map, which boat mode does without.
class CityMapScript final : public engine::Behaviour {
public:
    void onStart() override;
};

}  // namespace patrol
