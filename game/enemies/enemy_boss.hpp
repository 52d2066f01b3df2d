#pragma once
// A boss robot's fight in three phases by its health: at first it shoots as a grunt does; below
// `PhaseTwo` it also throws a fan of `SpecialShots` shots every `SpecialEvery` seconds; below
// `PhaseThree` it also calls a minion (a grunt whose death counts for nothing) every
// `MinionEvery` seconds, at most `MaxMinions` alive. While it has seen the player its health
// shows on the HUD's boss bar.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

class Boss_HealthHUD;
class damage_script_enemy;
class Enemy_Gun;
class Robot_AI;

class Enemy_Boss : public eng::Behaviour {
    ENG_COMPONENT(Enemy_Boss)
    static void describe(eng::ClassDescriber& d);
    // After Robot_AI has decided the frame.
    static constexpr int execution_order = 10;

    std::string BossName = "BOSS";
    float PhaseTwo = 0.66f;
    float PhaseThree = 0.33f;
    float SpecialEvery = 6.0f;
    int SpecialShots = 10;
    float SpecialArc = 70.0f;  // degrees the fan spans
    float MinionEvery = 10.0f;
    int MaxMinions = 3;
    std::string MinionPrefab;
    int phase = 1;
    int specials = 0;  // fans thrown so far
    std::vector<eng::Ref<eng::GameObject>> minions;

    void awake() override;
    void update() override;

    // The minions still standing.
    int minions_alive() const;

  private:
    void special_attack(const eng::GameObject& player);
    void call_minion();
    eng::Ref<Robot_AI> ai_;
    eng::Ref<Enemy_Gun> gun_;
    eng::Ref<damage_script_enemy> health_;
    eng::Ref<Boss_HealthHUD> hud_;
    bool engaged_ = false;
    float special_timer_ = 0.0f;
    float minion_timer_ = 0.0f;
};
