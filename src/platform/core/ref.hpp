#pragma once
// Weak references to engine objects. A Ref reads as null once its object has been destroyed, so
// a component may keep one across frames without ever touching freed memory.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

/// Shared flag that outlives its object; cleared when the object is freed.
struct Lifeline {
    bool alive = true;
};

class Object;
const std::shared_ptr<Lifeline>* lifelineOf(const Object* object);

namespace detail {
template <class T>
std::shared_ptr<Lifeline> lifelineFor(T* p) {
    if (p == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return *lifelineOf(static_cast<const Object*>(p));
    } else {
        // Interfaces (listener types) reach their object through the dynamic type.
        const auto* obj = dynamic_cast<const Object*>(p);
        return obj != nullptr ? *lifelineOf(obj) : nullptr;
    }
}
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                // NOLINT(google-explicit-constructor)
    Ref(T* p) : ptr_(p), life_(detail::lifelineFor(p)) {  // NOLINT(google-explicit-constructor)
        if (!life_) ptr_ = nullptr;
    }
    Ref(T& p) : Ref(&p) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.get()), life_(ptr_ ? other.lifeline() : nullptr) {}  // NOLINT

    /// The object, or null once it has been destroyed.
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    const std::shared_ptr<Lifeline>& lifeline() const { return life_; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifeline> life_;
};

}  // namespace engine
