#pragma once
// The hook of a power-attack state: at each entry it arms the hit box of the power attack the
// robot's PlayerController started (resolved again every time, since each entry may be another
// one) and resets "SpecialBase" so the attack plays once; at the exit the box goes off and the
// attack's listeners are removed.
#include "engine/animation/animator_state_hook.hpp"
#include "engine/core/ref.hpp"

class HitBoxDamage;
class PlayerController;

class AnimatorBehaviourSpecial : public eng::AnimatorStateHook {
  public:
    int EnemyLayer = 10;
    int HitBoxNumber = -1;
    eng::Ref<PlayerController> Controller;
    eng::Ref<HitBoxDamage> Damage;

    void on_created(eng::Animator& animator) override;
    void on_state_enter(eng::Animator& animator, const eng::AnimatorStateInfo& state,
                        int layer) override;
    void on_state_exit(eng::Animator& animator, const eng::AnimatorStateInfo& state,
                       int layer) override;
};
