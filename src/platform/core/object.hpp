#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/core/ref.hpp"

namespace engine {

/// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifeline_->alive = false; }

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }
    /// Creation number: later objects have larger ones. Ordering by it (never by address) keeps
    /// every run with the same input the same run.
    std::uint64_t serial() const { return serial_; }

private:
    static std::uint64_t nextSerial() {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }
    std::shared_ptr<Lifeline> lifeline_ = std::make_shared<Lifeline>();
    std::uint64_t serial_ = nextSerial();
};

inline const std::shared_ptr<Lifeline>* lifelineOf(const Object* object) {
    return &object->lifeline();
}

}  // namespace engine
