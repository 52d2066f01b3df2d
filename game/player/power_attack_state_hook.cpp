/*
 * Turns the special number held by the controller into one armed hit box for as long as the
 * animator state lasts. Entry goes from that number to an override entry, from its collider type
 * to a box index, and from the index to the cached damage component. The index and component are
 * kept in the hook, so the exit switches off what this entry armed.
 */
#include "game/player/power_attack_state_hook.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/log.hpp"
#include "game/core/animator_parameters.hpp"
#include "game/player/attack_behaviour.hpp"
#include "game/player/hit_box_damage.hpp"
#include "game/player/player_controller.hpp"

void AnimatorBehaviourSpecial::on_created(eng::Animator& animator) {
    Controller = controller_of(animator);
    if (Controller)
        EnemyLayer = Controller->EnemyLayer;
}

void AnimatorBehaviourSpecial::on_state_enter(eng::Animator& animator,
                                              const eng::AnimatorStateInfo& state, int) {
    animator.set_integer(robot_parameters::SpecialBase, 0);
    // Cleared before any early return, so after a failed entry the exit does not act on the box of
    // an earlier attack.
    Damage.reset();
    HitBoxNumber = -1;
    PlayerController* pc = entered_controller(Controller, animator, "AnimatorBehaviourSpecial");
    if (!pc)
        return;
    const int special = pc->chacheIndexforSpecial;
    const int count = static_cast<int>(pc->SpecialAnimationOverrideController.size());
    // Specials count from 1 while the vector counts from 0: special 1 reads entry 0, and with
    // three entries 0 and 4 are both refused.
    if (special < 1 || special > count) {
        eng::log::errorf(
            "AnimatorBehaviourSpecial in {}: chacheIndexforSpecial {} is outside 1..{}", state.name,
            special, count);
        return;
    }
    const int box = pc->GiveIndex(
        pc->SpecialAnimationOverrideController[static_cast<std::size_t>(special - 1)].Type);
    if (box < 0 || box >= static_cast<int>(pc->HitBoxDamageCache.size()))
        return;
    HitBoxNumber = box;
    Damage = pc->HitBoxDamageCache[static_cast<std::size_t>(box)];
    switch_hit_box(*pc, HitBoxNumber, true);
    if (eng::Collider* c = pc->HitBox[static_cast<std::size_t>(box)].get())
        eng::log::infof("{} ({})", c->game_object().name(), c->type_name_dynamic());
    if (HitBoxDamage* h = Damage.get()) {
        h->Attack = true;
        h->LayerNumber = EnemyLayer;
        h->IsSpecial = true;
    }
}

void AnimatorBehaviourSpecial::on_state_exit(eng::Animator&, const eng::AnimatorStateInfo&, int) {
    PlayerController* pc = Controller.get();
    if (pc)
        pc->RemoveAllListenerForSpecial();
    // Kept outside the controller check, so the damage flags are cleared even when the controller
    // is gone.
    if (HitBoxDamage* h = Damage.get()) {
        h->IsSpecial = false;
        h->Attack = false;
    }
    if (pc)
        switch_hit_box(*pc, HitBoxNumber, false);
}
