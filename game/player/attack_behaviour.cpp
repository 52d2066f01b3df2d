/*
 * Arms one melee hit box for as long as an attack state runs. Creation stores the robot's
 * controller and enemy layer, the first successful entry resolves the state to an attack entry and
 * a hit box, and exit disarms that box. The free functions take the controller or animator as
 * arguments, so they hold no state of their own.
 */
#include "game/player/attack_behaviour.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/log.hpp"
#include "game/player/hit_box_damage.hpp"
#include "game/player/player_controller.hpp"

PlayerController* controller_of(eng::Animator& animator) {
    return animator.game_object().get_component_in_parent<PlayerController>();
}

PlayerController* entered_controller(const eng::Ref<PlayerController>& controller,
                                     eng::Animator& animator, const char* hook) {
    PlayerController* pc = controller.get();
    if (!pc)
        eng::log::errorf("{} on {}: the animator's robot has no PlayerController", hook,
                         animator.game_object().path());
    return pc;
}

void switch_hit_box(PlayerController& controller, int index, bool on) {
    // The range test comes before the cast because -1, the value of an unresolved HitBoxNumber,
    // would become a huge unsigned index.
    if (index < 0 || index >= static_cast<int>(controller.HitBox.size()))
        return;
    if (eng::Collider* c = controller.HitBox[static_cast<std::size_t>(index)].get())
        c->set_enabled(on);
}

void AttackBehaviour::on_created(eng::Animator& animator) {
    Controller = controller_of(animator);
    if (Controller)
        EnemyLayer = Controller->EnemyLayer;
}

void AttackBehaviour::on_state_enter(eng::Animator& animator, const eng::AnimatorStateInfo& state,
                                     int) {
    PlayerController* pc = entered_controller(Controller, animator, "AttackBehaviour");
    if (!pc)
        return;
    // Runs until one lookup succeeds; later entries reuse the stored box and amount, so a changed
    // attack entry is not read again while Damage is set. Both indexes are checked before any
    // field is written, so a failed lookup leaves the hook unresolved.
    if (!Damage) {
        const int entry = pc->GiveIndex(state);
        if (entry < 0)
            return;
        const AnimationOverrideBaseAttack& attack =
            pc->BaseAttackAnimationOverrideController[static_cast<std::size_t>(entry)];
        const int box = pc->GiveIndex(attack.Type);
        if (box < 0 || box >= static_cast<int>(pc->HitBoxDamageCache.size()))
            return;
        animationIndex = entry;
        HitBoxNumber = box;
        Damage = pc->HitBoxDamageCache[static_cast<std::size_t>(box)];
        DamageAmount = attack.Damage;
    }
    HitBoxDamage* h = Damage.get();
    if (!h)
        return;
    switch_hit_box(*pc, HitBoxNumber, true);
    h->Attack = true;
    h->DamageAmount = DamageAmount;
    h->LayerNumber = EnemyLayer;
}

void AttackBehaviour::on_state_exit(eng::Animator&, const eng::AnimatorStateInfo&, int) {
    if (PlayerController* pc = Controller.get())
        switch_hit_box(*pc, HitBoxNumber, false);
    // Clearing the flag ends the attack even when the controller is gone.
    if (HitBoxDamage* h = Damage.get())
        h->Attack = false;
}
