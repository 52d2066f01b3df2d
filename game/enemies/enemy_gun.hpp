#pragma once
// A robot-type enemy's shooting: while its animator's "Shoot" is true it turns towards the
// player's current form and its launcher fires at it, `FireRate` shots a second, each thrown off
// the line by up to `Spread` degrees. The shots are the weapons' own, so what they strike gets
// "ApplyDamage".
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Animator;
class WeaponLauncher;
}  // namespace eng
class Transformation_Handler;

class Enemy_Gun : public eng::Behaviour {
    ENG_COMPONENT(Enemy_Gun)
    static void describe(eng::ClassDescriber& d);
    // After Robot_AI has set "Shoot" for the frame.
    static constexpr int execution_order = 10;

    eng::Ref<eng::WeaponLauncher> launcher;  // its muzzle is aimed at each shot
    float FireRate = 1.5f;                   // shots per second
    float Spread = 4.0f;                     // degrees off the line, at most
    float TurnSpeed = 360.0f;                // degrees per second towards the player
    float AimHeight = 1.1f;                  // above the player's feet

    void awake() override;
    void update() override;

  private:
    void fire_at(const eng::GameObject& player);
    eng::Ref<eng::Animator> anim_;
    eng::Ref<Transformation_Handler> forms_;
    float cooldown_ = 0.0f;
};
