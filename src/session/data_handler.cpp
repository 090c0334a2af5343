#include "session/data_handler.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/world.hpp"
#include "session/save_load_manager.hpp"

namespace patrol {

namespace {
/// The registered holder of the running world.
struct HolderRegistry {
    engine::Ref<DataHandler> holder;
};
HolderRegistry& registry() {
    return engine::World::current().service<HolderRegistry>();
}
}  // namespace

DataHandler* DataHandler::Instance() {
    engine::World* world = engine::World::currentOrNull();
    if (world == nullptr) return nullptr;
    HolderRegistry& reg = world->service<HolderRegistry>();
    if (DataHandler* h = reg.holder.get()) return h;
    DataHandler* found = world->findObjectOfType<DataHandler>();
    if (found != nullptr) found->becomeHolder();
    return found;
}

void DataHandler::becomeHolder() {
    registry().holder = engine::Ref<DataHandler>(this);
    world().dontDestroyOnLoad(gameObject());
}

void DataHandler::onCreate() {
    DataHandler* registered = registry().holder.get();
    if (registered == nullptr) {
        becomeHolder();
    } else if (registered != this) {
        world().destroy(gameObject());
    }
    if (Data) {
        SaveLoadManager::SaveDefualtData(*Data);
    } else {
        engine::Log::warning("DataHandler has no record to write as the default");
    }
}

void DataHandler::onDestroy() {
    HolderRegistry& reg = registry();
    if (reg.holder.get() == this) reg.holder.reset();
}

}  // namespace patrol
