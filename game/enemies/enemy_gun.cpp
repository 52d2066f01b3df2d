/*
 * Runs an enemy's firing cycle from the animator's "Shoot" flag, which Robot_AI sets. While the
 * flag is true and a player form exists, update turns the body, counts cooldown_ down and calls
 * fire_at, which aims the launcher's muzzle and fires. In other frames the cooldown is reset.
 */
#include "game/enemies/enemy_gun.hpp"

#include <cmath>

#include "engine/addons/weapon_launcher.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/math/rotation.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/player/transformation_handler.hpp"

void Enemy_Gun::describe(eng::ClassDescriber& d) {
    d.field("launcher", &Enemy_Gun::launcher);
    d.field("FireRate", &Enemy_Gun::FireRate);
    d.field("Spread", &Enemy_Gun::Spread);
    d.field("TurnSpeed", &Enemy_Gun::TurnSpeed);
    d.field("AimHeight", &Enemy_Gun::AimHeight);
}

void Enemy_Gun::awake() {
    anim_ = game_object().get_component<eng::Animator>();
    forms_ = Robot_AI::find_form_switcher();
}

void Enemy_Gun::update() {
    eng::Animator* m = anim_.get();
    Transformation_Handler* forms = forms_.get();
    eng::GameObject* player = forms ? forms->CurrentPlayer.get() : nullptr;
    const float interval = FireRate > 0.0f ? 1.0f / FireRate : 0.0f;
    // A FireRate of zero or less yields an interval of 0 and so never fires. At 1.5 shots a second
    // the interval is about 0.67 s and the first shot waits about 0.33 s.
    if (!m || !player || !m->get_bool("Shoot") || interval <= 0.0f) {
        // The first shot comes half an interval after the enemy stops to shoot.
        cooldown_ = interval / 2.0f;
        return;
    }
    eng::Vector3 to = player->transform().position() - transform().position();
    // The body turns about the vertical only; the height difference is left to the muzzle in
    // fire_at.
    to.y = 0.0f;
    if (glm::length(to) > 1e-4f)
        transform().set_rotation(eng::rotate_towards(transform().rotation(), eng::look_rotation(to),
                                                     TurnSpeed * eng::Time::delta_time()));
    cooldown_ -= eng::Time::delta_time();
    if (cooldown_ > 0.0f)
        return;
    // Added rather than assigned, so the overshoot of a frame carries over and the average rate
    // holds: with an interval of 0.5, a cooldown of -0.02 becomes 0.48.
    cooldown_ += interval;
    fire_at(*player);
}

void Enemy_Gun::fire_at(const eng::GameObject& player) {
    eng::WeaponLauncher* gun = launcher.get();
    if (!gun)
        return;
    eng::Transform& muzzle = gun->transform();
    const eng::Vector3 aim = player.transform().position() + eng::Vector3(0.0f, AimHeight, 0.0f);
    eng::Vector3 heading = aim - muzzle.position();
    if (glm::length(heading) < 1e-4f)
        return;
    heading = glm::normalize(heading);
    // Off the line by up to Spread degrees, in any direction round it.
    const eng::Quaternion line = eng::look_rotation(heading);
    // The random point lies within a unit circle, so its length times Spread is the deviation in
    // degrees. Multiplying on the right of line applies it in the aimed frame, as pitch from y and
    // yaw from x.
    const eng::Vector2 off = eng::Random::global().inside_unit_circle() * Spread;
    muzzle.set_rotation(line * eng::euler(off.y, off.x, 0.0f));
    gun->fire();
}
