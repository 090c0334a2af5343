#pragma once
// Touches for the next frame, as the platform would report them: a test fills `next` and runs a
// frame; the input service reads them once.
#include <vector>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"

namespace testing_support {

class TouchFeed final : public engine::InputSource {
public:
    explicit TouchFeed(engine::World& world) : world_(world) {
        world.service<engine::Input>().addSource(*this);
    }
    ~TouchFeed() override { world_.service<engine::Input>().removeSource(*this); }
    TouchFeed(const TouchFeed&) = delete;
    TouchFeed& operator=(const TouchFeed&) = delete;
    /// The touches of the next frame; cleared once read.
    std::vector<engine::Touch> next;
    void sample(engine::InputFrame& frame, float) override {
        frame.touches.insert(frame.touches.end(), next.begin(), next.end());
        next.clear();
    }

private:
    engine::World& world_;
};

}  // namespace testing_support
