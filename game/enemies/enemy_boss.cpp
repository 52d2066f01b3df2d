/*
 * Escalates a boss's fight from its remaining health, on top of the components that steer it and
 * fire its ordinary shots. Each frame the Robot_AI leads to the player's current form and tells
 * whether the boss is attacking, the damage component gives the health, and the gun's launcher is
 * borrowed for the fan. Engagement and phase only move forward here, and each timer starts
 * counting once its phase is reached.
 */
#include "game/enemies/enemy_boss.hpp"

#include <algorithm>
#include <optional>

#include "engine/addons/weapon_launcher.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/random.hpp"
#include "engine/math/rotation.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/platform/log.hpp"
#include "game/enemies/boss_health_hud.hpp"
#include "game/enemies/damage_script_enemy.hpp"
#include "game/enemies/enemy_gun.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/player/transformation_handler.hpp"

void Enemy_Boss::describe(eng::ClassDescriber& d) {
    d.field("BossName", &Enemy_Boss::BossName);
    d.field("PhaseTwo", &Enemy_Boss::PhaseTwo);
    d.field("PhaseThree", &Enemy_Boss::PhaseThree);
    d.field("SpecialEvery", &Enemy_Boss::SpecialEvery);
    d.field("SpecialShots", &Enemy_Boss::SpecialShots);
    d.field("SpecialArc", &Enemy_Boss::SpecialArc);
    d.field("MinionEvery", &Enemy_Boss::MinionEvery);
    d.field("MaxMinions", &Enemy_Boss::MaxMinions);
    d.field("MinionPrefab", &Enemy_Boss::MinionPrefab);
    d.field("phase", &Enemy_Boss::phase);
    d.field("specials", &Enemy_Boss::specials);
    d.readonly("minions_alive", &Enemy_Boss::minions_alive);
}

void Enemy_Boss::awake() {
    ai_ = game_object().get_component<Robot_AI>();
    gun_ = game_object().get_component<Enemy_Gun>();
    health_ = game_object().get_component<damage_script_enemy>();
    hud_ = eng::GameObject::find_first_component<Boss_HealthHUD>();
}

int Enemy_Boss::minions_alive() const {
    // A killed opponent is deactivated, so an inactive object counts as fallen just as an empty
    // reference does.
    return static_cast<int>(std::count_if(minions.begin(), minions.end(), [](const auto& m) {
        const eng::GameObject* obj = m.get();
        return obj && obj->active_self();
    }));
}

void Enemy_Boss::update() {
    const Robot_AI* ai = ai_.get();
    const damage_script_enemy* health = health_.get();
    const Transformation_Handler* forms = ai ? ai->transform_handler.get() : nullptr;
    const eng::GameObject* player = forms ? forms->CurrentPlayer.get() : nullptr;
    if (!ai || !health || !player)
        return;
    const float d = eng::distance(transform().position(), player->transform().position());
    // Once it has seen the player the fight is on until one of them falls.
    engaged_ = engaged_ || d < ai->Detection_Radius;
    if (!engaged_)
        return;
    if (Boss_HealthHUD* hud = hud_.get())
        hud->show(BossName, health->health());
    // The lowest threshold is tested first, so one heavy hit from 0.70 to 0.30 goes straight from
    // phase 1 to 3, which still includes the fan because the checks below use >=.
    const int now = health->health() <= PhaseThree ? 3 : health->health() <= PhaseTwo ? 2 : 1;
    if (now > phase) {
        phase = now;
        eng::log::infof("{} enters phase {}", game_object().name(), phase);
    }
    const float dt = eng::Time::delta_time();
    if (phase >= 2) {
        special_timer_ += dt;
        // The timer keeps growing while the boss isn't attacking, so an overdue fan goes off on
        // the first attacking frame.
        if (special_timer_ >= SpecialEvery && ai->attacking()) {
            special_timer_ = 0.0f;
            special_attack(*player);
        }
    }
    if (phase >= 3) {
        minion_timer_ += dt;
        if (minion_timer_ >= MinionEvery) {
            // Reset even when the cap blocks the call: a minion that falls just afterwards is
            // replaced only after another full `MinionEvery`.
            minion_timer_ = 0.0f;
            if (minions_alive() < MaxMinions)
                call_minion();
        }
    }
}

void Enemy_Boss::special_attack(const eng::GameObject& player) {
    const Enemy_Gun* gun = gun_.get();
    eng::WeaponLauncher* launcher = gun ? gun->launcher.get() : nullptr;
    if (!launcher || SpecialShots <= 0)
        return;
    eng::Transform& muzzle = launcher->transform();
    eng::Vector3 to =
        player.transform().position() + eng::Vector3(0.0f, 0.8f, 0.0f) - muzzle.position();
    // A zero vector has no direction to normalize.
    if (glm::length(to) < 1e-4f)
        return;
    const eng::Quaternion line = eng::look_rotation(glm::normalize(to));
    ++specials;
    for (int i = 0; i < SpecialShots; ++i) {
        // Spreads t evenly over -0.5 to 0.5. With 10 shots and an arc of 70 the yaws run from -35
        // to 35 degrees in steps of about 7.8; a single shot goes straight, which also avoids
        // dividing by zero.
        const float t = SpecialShots > 1
                            ? static_cast<float>(i) / static_cast<float>(SpecialShots - 1) - 0.5f
                            : 0.0f;
        // The muzzle keeps the last shot's rotation afterwards; Enemy_Gun aims it afresh before
        // each of its own shots.
        muzzle.set_rotation(line * eng::euler(0.0f, t * SpecialArc, 0.0f));
        launcher->fire();
    }
}

void Enemy_Boss::call_minion() {
    if (MinionPrefab.empty())
        return;
    const eng::Vector3 around =
        transform().position() + eng::Random::global().inside_unit_sphere() * 6.0f;
    // The random point may lie in the air or inside a wall, so it is moved onto the navmesh; with
    // none in reach this call is skipped.
    const std::optional<eng::Vector3> at = eng::NavMesh::sample_position(around, 6.0f, -1);
    if (!at)
        return;
    eng::GameObject* minion = eng::instantiate(MinionPrefab, *at, transform().rotation());
    if (!minion) {
        eng::log::errorf("Enemy_Boss on {}: no minion from MinionPrefab \"{}\"",
                         game_object().name(), MinionPrefab);
        return;
    }
    // Fallen minions stay in the list, so the numbers keep rising.
    minion->set_name(game_object().name() + " Minion " + std::to_string(minions.size() + 1));
    if (auto* d = minion->get_component<damage_script_enemy>())
        d->reportsKill = false;
    minions.emplace_back(minion);
}
