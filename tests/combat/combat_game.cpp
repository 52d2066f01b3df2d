/*
 * Sets up a fight for the combat tests. The constructor writes mode, level and player into the
 * shared GameManager, then starts gameplay and caches the robot's components. Enemies placed
 * afterwards carry a DamageLog, which keeps the damage messages as strings in arrival order.
 */
#include "tests/combat/combat_game.hpp"

#include <fmt/format.h>

#include "engine/core/field_codec.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/layers.hpp"
#include "game/player/hit_box_damage.hpp"

namespace test {

void DamageLog::describe(eng::ClassDescriber& d) {
    d.op("ApplyDamage", &DamageLog::ApplyDamage);
    d.op("ReceiveDamage", &DamageLog::ReceiveDamage);
    d.op("PunchDamage", &DamageLog::PunchDamage);
    d.op("SpecialAttackDamage", &DamageLog::SpecialAttackDamage);
    d.op("PlayerJumpDamage", &DamageLog::PlayerJumpDamage);
}

void DamageLog::ReceiveDamage(float amount) {
    // A whole amount prints without decimals: 30.0f is logged as "ReceiveDamage 30", the exact
    // text tests compare.
    calls.push_back(fmt::format("ReceiveDamage {}", amount));
}

CombatGame::CombatGame(bool free_mode) {
    GameManager& gm = GameManager::Instance();
    gm.freeMode = free_mode;
    gm.survivalMode = false;
    gm.fpsMode = false;
    gm.CurrentLevel = free_mode ? 0 : 1;
    gm.CurrentPlayer = 0;  // robot 0 plays the first model, "Robot1"
    game.start_gameplay();
    // Looked up only after start_gameplay, since the robot belongs to the scene.
    robot = eng::GameObject::find("Player_robot_components/Robot1");
    pc = robot->get_component<PlayerController>();
    animator = robot->get_component<eng::Animator>();
}

eng::GameObject* CombatGame::enemy(const eng::Vector3& at, const std::string& name) {
    eng::GameObject* e = eng::GameObject::create(name);
    e->set_tag("Enemy");
    e->set_layer(Layers::Enemy);
    e->transform().set_position(at);
    auto* box = e->add_component<eng::BoxCollider>();
    // Size 2 with the centre raised by 1 spans y 0 to 2, so `at` marks the base.
    box->set_size({1.0f, 2.0f, 1.0f});
    box->set_center({0.0f, 1.0f, 0.0f});
    e->add_component<DamageLog>();
    return e;
}

// Gives the first match, or null when no box has that kind.
HitBoxDamage* CombatGame::box(ColliderType type) const {
    for (HitBoxDamage* h : robot->get_components_in_children<HitBoxDamage>(true))
        if (h->Type == type)
            return h;
    return nullptr;
}

}  // namespace test
