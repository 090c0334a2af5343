#pragma once
// A list of listeners invoked in order, the binding that scene data gives buttons and sliders.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/ref.hpp"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    void addListener(Listener l) { listeners_.push_back(std::move(l)); }
    /// Binds a member of a component; the call is skipped once the component is gone.
    template <class T>
    void bind(T& target, void (T::*fn)(Args...)) {
        Ref<T> ref(&target);
        listeners_.push_back([ref, fn](Args... args) {
            if (T* t = ref.get()) (t->*fn)(args...);
        });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void invoke(Args... args) const {
        const auto copy = listeners_;  // a listener may rebind the event
        for (const auto& l : copy) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
