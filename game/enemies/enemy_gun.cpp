/*
 * Turns an enemy towards the player's current form and fires its launcher at a steady rate while
 * the animator's Shoot flag is set. Each update first measures the target's speed, then counts
 * down to the next shot, checks the line of fire and throws the shot off by a spread that depends
 * on distance and that speed. Robot_AI has to set the flag earlier in the frame, and others can
 * ask for the line through a cached answer that doesn't affect the shots.
 */
#include "game/enemies/enemy_gun.hpp"

#include <algorithm>
#include <cmath>

#include "engine/addons/damage_delivery.hpp"
#include "engine/addons/weapon_launcher.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/math/rotation.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/content/game_sounds.hpp"
#include "game/core/animator_parameters.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/player/transformation_handler.hpp"

void Enemy_Gun::describe(eng::ClassDescriber& d) {
    d.field("launcher", &Enemy_Gun::launcher);
    d.field("FireRate", &Enemy_Gun::FireRate);
    d.field("Spread", &Enemy_Gun::Spread);
    d.field("SpreadPerMetre", &Enemy_Gun::SpreadPerMetre);
    d.field("SpreadPerSpeed", &Enemy_Gun::SpreadPerSpeed);
    d.field("MaxSpread", &Enemy_Gun::MaxSpread);
    d.field("TurnSpeed", &Enemy_Gun::TurnSpeed);
    d.field("AimHeight", &Enemy_Gun::AimHeight);
    d.field("LineCheckFrames", &Enemy_Gun::LineCheckFrames);
}

void Enemy_Gun::awake() {
    anim_ = game_object().get_component<eng::Animator>();
    agent_ = game_object().get_component<eng::NavMeshAgent>();
    forms_ = Robot_AI::find_form_switcher();
}

void Enemy_Gun::update() {
    eng::Animator* m = anim_.get();
    Transformation_Handler* forms = forms_.get();
    eng::GameObject* player = forms ? forms->CurrentPlayer.get() : nullptr;
    // Tracking runs even while not shooting, so the speed is already known when the first shot is
    // due.
    if (player)
        track(*player);
    // A rate of zero or less gives an interval of 0, which the next check treats as a gun that
    // doesn't fire.
    const float interval = FireRate > 0.0f ? 1.0f / FireRate : 0.0f;
    if (!m || !player || !m->get_bool(enemy_robot_parameters::Shoot) || interval <= 0.0f) {
        // The first shot comes half an interval after the enemy stops to shoot.
        cooldown_ = interval / 2.0f;
        return;
    }
    eng::Vector3 to = player->transform().position() - transform().position();
    // Dropping the height difference keeps the body upright; only the muzzle pitches towards the
    // target.
    to.y = 0.0f;
    // A body the agent is moving (a strafing gunner) faces where it runs: turning it by hand
    // would put the agent back where it stood. The shots are aimed at the muzzle all the same.
    const eng::NavMeshAgent* a = agent_.get();
    if ((!a || glm::length(a->velocity()) < 0.1f) && glm::length(to) > 1e-4f)
        transform().set_rotation(eng::rotate_towards(transform().rotation(), eng::look_rotation(to),
                                                     TurnSpeed * eng::Time::delta_time()));
    cooldown_ -= eng::Time::delta_time();
    if (cooldown_ > 0.0f)
        return;
    // Adding the interval instead of assigning it carries the overshoot over and keeps the average
    // rate. At 1.5 shots a second, a cooldown of -0.01 becomes about 0.657 rather than 0.667. A
    // blocked line uses up its turn too.
    cooldown_ += interval;
    if (has_line_to(*player))
        fire_at(*player);
}

void Enemy_Gun::track(eng::GameObject& player) {
    const eng::Vector3 at = player.transform().position();
    const float dt = eng::Time::delta_time();
    // With a zero time step the same target keeps its last measured speed, since neither branch
    // runs, and nothing is divided by zero.
    if (tracked_.get() == &player && dt > 0.0f) {
        eng::Vector3 moved = at - last_seen_;
        moved.y = 0.0f;
        target_speed_ = glm::length(moved) / dt;
    } else if (tracked_.get() != &player) {
        // A new form (or the first sight): its speed is not known yet.
        target_speed_ = 0.0f;
        tracked_ = &player;
    }
    last_seen_ = at;
}

eng::Vector3 Enemy_Gun::aim_point(const eng::GameObject& player) const {
    // The middle of the form's body: a snake lies far lower than a robot stands.
    for (const eng::Collider* c : player.get_components<eng::Collider>())
        if (!c->is_trigger())
            return player.transform().transform_point(c->shape().center);
    return player.transform().position() + eng::Vector3(0.0f, AimHeight, 0.0f);
}

bool Enemy_Gun::has_line_to(const eng::GameObject& player) const {
    const eng::WeaponLauncher* gun = launcher.get();
    if (!gun)
        return false;
    const eng::Vector3 from = gun->transform().position();
    const eng::Vector3 to = aim_point(player) - from;
    const float length = glm::length(to);
    // Muzzle and aim point coincide: there is no direction to cast along, and nothing can stand
    // between them.
    if (length < 1e-4f)
        return true;
    // The shots' own mask: what they would strike on the way is what blocks the line.
    for (const eng::RaycastHit& hit :
         eng::Physics::raycast_all(from, to / length, length + 1.0f, gun->hit_mask,
                                   eng::QueryTriggerInteraction::ignore)) {
        const eng::GameObject& struck = eng::hit_object(*hit.collider);
        // The shooter's own colliders don't block it; the first hit on anything else settles the
        // answer.
        if (eng::belongs_to(struck, &game_object()))
            continue;
        return eng::belongs_to(struck, &player);
    }
    return false;
}

bool Enemy_Gun::had_line_to(eng::GameObject& player) {
    const std::uint64_t frame = eng::Time::frame_count();
    // With 6 frames, an answer found on frame 100 serves through frame 105 and is renewed on 106.
    // A change of form renews it at once, and a count of zero or less turns the caching off before
    // the unsigned cast could wrap a negative value.
    if (line_target_.get() != &player || LineCheckFrames <= 0 ||
        frame - line_checked_frame_ >= static_cast<std::uint64_t>(LineCheckFrames)) {
        line_target_ = &player;
        line_clear_ = has_line_to(player);
        line_checked_frame_ = frame;
    }
    return line_clear_;
}

float Enemy_Gun::spread_at(const eng::GameObject& player) const {
    const eng::WeaponLauncher* gun = launcher.get();
    const eng::Vector3 from = gun ? gun->transform().position() : transform().position();
    const float d = glm::length(aim_point(player) - from);
    const float speed = tracked_.get() == &player ? target_speed_ : 0.0f;
    // With the defaults, a target 20 m away moving at 5 m/s gives 4 + 3 + 6 = 13 degrees; at 60 m
    // and 12 m/s the sum of 27.4 is cut to 25.
    return std::min(Spread + SpreadPerMetre * d + SpreadPerSpeed * speed, MaxSpread);
}

void Enemy_Gun::fire_at(const eng::GameObject& player) {
    eng::WeaponLauncher* gun = launcher.get();
    if (!gun)
        return;
    eng::Transform& muzzle = gun->transform();
    eng::Vector3 heading = aim_point(player) - muzzle.position();
    if (glm::length(heading) < 1e-4f)
        return;
    heading = glm::normalize(heading);
    // Off the line by up to the spread, in any direction round it.
    const eng::Quaternion line = eng::look_rotation(heading);
    // A point in the circle scaled by the spread gives pitch and yaw together, so their combined
    // offset stays within the limit, which two separate random angles would exceed at the corners.
    const eng::Vector2 off = eng::Random::global().inside_unit_circle() * spread_at(player);
    muzzle.set_rotation(line * eng::euler(off.y, off.x, 0.0f));
    gun->fire();
    play_effect_at("EnemyFire", muzzle.position());
}
