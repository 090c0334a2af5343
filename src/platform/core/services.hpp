#pragma once
// Engine services owned by the world (input, physics, storage, packages). Each is created on
// first use and destroyed with the world, newest first, after the scenes are gone.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class World;

class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;
    ~ServiceRegistry() { clear(); }

    template <class T>
    T* find() const {
        auto it = byType_.find(std::type_index(typeid(T)));
        return it == byType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& get(World& world) {
        if (T* existing = find<T>()) return *existing;
        if constexpr (std::is_constructible_v<T, World&>) {
            return set(std::make_unique<T>(world));
        } else {
            return set(std::make_unique<T>());
        }
    }
    template <class T>
    T& set(std::unique_ptr<T> service) {
        T& ref = *service;
        const auto key = std::type_index(typeid(T));
        if (byType_.count(key) != 0) {
            std::erase_if(owned_, [&](const auto& h) { return h->ptr == byType_[key]; });
        }
        byType_[key] = service.get();
        owned_.push_back(std::make_unique<Holder<T>>(std::move(service)));
        return ref;
    }
    void clear() {
        while (!owned_.empty()) owned_.pop_back();
        byType_.clear();
    }

private:
    struct HolderBase {
        void* ptr = nullptr;
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        std::unique_ptr<T> value;
        explicit Holder(std::unique_ptr<T> v) : value(std::move(v)) { ptr = value.get(); }
    };
    std::unordered_map<std::type_index, void*> byType_;
    std::vector<std::unique_ptr<HolderBase>> owned_;
};

/// The engine's frame systems by name. The order they run in is declared once, beside
/// World::tick (kFrameOrder in world.cpp), whatever order their services were created in.
enum class FrameSlot : std::uint8_t {
    Input,
    Pointer,
    Audio,
    Tween,
    Fader,
    Callbacks,  // the outside services (ad networks, analytics) answer the game
    Unplaced,   // a system not yet given a slot of its own
    Physics,
    Application,
    Preferences,
};

/// A service that takes part in the frame: input before everything, physics in each fixed
/// step, flushing at the end of the frame.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void beginFrame() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void endFrame() {}
};

}  // namespace engine
