#pragma once
// The hook of a base attack state ("Melee1" ... "SwordSpecial"): while the state runs, the hit
// box of the attack entry it plays is switched on and armed with the entry's damage. It serves
// the PlayerController of its own animator's robot.
#include "engine/animation/animator_state_hook.hpp"
#include "engine/core/ref.hpp"

class HitBoxDamage;
class PlayerController;

class AttackBehaviour : public eng::AnimatorStateHook {
  public:
    int EnemyLayer = 10;
    float DamageAmount = 20.0f;
    int HitBoxNumber = -1;
    int animationIndex = -1;
    eng::Ref<PlayerController> Controller;
    eng::Ref<HitBoxDamage> Damage;

    void on_created(eng::Animator& animator) override;
    void on_state_enter(eng::Animator& animator, const eng::AnimatorStateInfo& state,
                        int layer) override;
    void on_state_exit(eng::Animator& animator, const eng::AnimatorStateInfo& state,
                       int layer) override;
};

// The PlayerController of the robot the animator moves (null for a robot that does not fight).
PlayerController* controller_of(eng::Animator& animator);
// The hook's controller at a state's entry; null, with an error naming `hook`, when it has none.
PlayerController* entered_controller(const eng::Ref<PlayerController>& controller,
                                     eng::Animator& animator, const char* hook);
// Switches the controller's hit-box collider `index` on or off (nothing for a bad index).
void switch_hit_box(PlayerController& controller, int index, bool on);
