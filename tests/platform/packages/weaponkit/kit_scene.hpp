#pragma once
// Small scenes for the weapon kit: targets that count the "Damage" they get (and where it
// struck), a stand-in inventory, and a world stepped at the fixed 1/60 s frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/packages/weaponkit/detail/hit_report.hpp"
#include "platform/packages/weaponkit/weapon_inventory.hpp"
#include "platform/packages/weaponkit/weapon_messages.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"

namespace kit_scene {

/// Writes down every "Damage" it hears, with the hit point reported at that moment.
class DamageLog final : public engine::Behaviour {
public:
    std::vector<float> amounts;
    std::vector<std::optional<engine::Vector3>> points;
    std::vector<bool> playerFired;
    void Damage(float amount) {
        amounts.push_back(amount);
        points.push_back(engine::weaponkit::HitReport::of(world()).point);
    }
    void HasPlayerFiredGrenade(bool v) { playerFired.push_back(v); }
    float total() const {
        float t = 0;
        for (float a : amounts) t += a;
        return t;
    }
    const engine::MessageTable* messageTable() const override {
        static const engine::MessageTable table = engine::MessageTable::of<DamageLog>({
            {engine::weaponkit::kDamage, &DamageLog::Damage},
            {engine::weaponkit::kHasPlayerFiredGrenade, &DamageLog::HasPlayerFiredGrenade},
        });
        return &table;
    }
};

/// An inventory that counts what the guns tell it.
class FakeInventory final : public engine::Behaviour, public engine::weaponkit::WeaponInventory {
public:
    int initCalls = 0, initAmmo = 0, reserve = -99, magazine = -99, grenades = 0;
    bool crosshair = false, autoFire = false, running = false;
    void InitCurrentWeaponAmmo(int a) override {
        ++initCalls;
        initAmmo += a;
    }
    void UpdateCurrentWeaponAmmo(int a) override { reserve = a; }
    void showAIM(bool show) override { crosshair = show; }
    void reportMagazine(int rounds) override { magazine = rounds; }
    bool autoFireRequested() const override { return autoFire; }
    bool carrierRunning() const override { return running; }
    float lastThrow = -10.0f;
    bool takeGrenade() override {
        if (grenades <= 0) return false;
        --grenades;
        return true;
    }
    int grenadesLeft() const override { return grenades; }
    float lastThrowTime() const override { return lastThrow; }
    void setLastThrowTime(float t) override { lastThrow = t; }
};

inline engine::GameObject& box(engine::World& w, const std::string& name, engine::Vector3 pos,
                               engine::Vector3 size, int layer = 0) {
    auto& o = w.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(pos);
    o.addComponent<engine::BoxCollider>().setSize(size);
    return o;
}

/// A target box with a damage log on it.
inline DamageLog& target(engine::World& w, const std::string& name, engine::Vector3 pos, int layer = 0,
                         engine::Vector3 size = {1, 2, 1}) {
    return box(w, name, pos, size, layer).addComponent<DamageLog>();
}

}  // namespace kit_scene
