#pragma once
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

private:
    std::shared_ptr<Lifeline> lifeline_ = std::make_shared<Lifeline>();
};

inline const std::shared_ptr<Lifeline>* lifelineOf(const Object* object) {
    return &object->lifeline();
}

}  // namespace engine
