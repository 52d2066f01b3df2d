#pragma once
// The gameplay scene with the game's own robot ready to fight, run headless in a world of its
// own, and enemies that write down what reaches them.
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "game/player/player_controller.hpp"
#include "tests/support/fresh_game.hpp"

class HitBoxDamage;

namespace test {

// Writes down the damage messages its object receives.
class DamageLog : public eng::Behaviour {
    ENG_COMPONENT(DamageLog)
    static void describe(eng::ClassDescriber& d);
    void ApplyDamage() { calls.emplace_back("ApplyDamage"); }
    void ReceiveDamage(float amount);
    void PunchDamage() { calls.emplace_back("PunchDamage"); }
    void SpecialAttackDamage() { calls.emplace_back("SpecialAttackDamage"); }
    void PlayerJumpDamage() { calls.emplace_back("PlayerJumpDamage"); }
    std::vector<std::string> calls;
};

struct CombatGame {
    // Career level 1, or free roam.
    explicit CombatGame(bool free_mode = false);

    void frames(int n) { game.frames(n); }
    eng::Input& input() { return eng::Input::current(); }
    // A box tagged "Enemy" on the enemy layer at `at`, logging its damage.
    eng::GameObject* enemy(const eng::Vector3& at, const std::string& name = "Enemy");
    // The hit box of that kind below the robot.
    HitBoxDamage* box(ColliderType type) const;

    FreshGame game;
    eng::GameObject* robot = nullptr;
    PlayerController* pc = nullptr;
    eng::Animator* animator = nullptr;
};

}  // namespace test
