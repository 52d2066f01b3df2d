/*
 * Turns input into a push on the body, the crawl flag for the animator and a steered heading, all
 * in update(). Firing runs apart from that: ShootRocket() starts the animation at once and leaves
 * the launch to a coroutine. The body and animator are looked up in awake(), while the launcher
 * has to be assigned from outside, so its uses check for it and log an error.
 */
#include "game/player/snake_controller.hpp"

#include <algorithm>

#include "engine/addons/weapon_launcher.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/class_info.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/log.hpp"
#include "game/content/game_sounds.hpp"
#include "game/core/animator_parameters.hpp"

void Snake_Controller::describe(eng::ClassDescriber& d) {
    d.op("ShootRocket", &Snake_Controller::ShootRocket);
    d.op("Disable_On_Screen_Aim", &Snake_Controller::Disable_On_Screen_Aim);
    d.field("rb", &Snake_Controller::rb);
    d.field("MoveSpeed", &Snake_Controller::MoveSpeed);
    d.field("anim", &Snake_Controller::anim);
    d.field("launcher", &Snake_Controller::launcher);
    d.field("rotation_smooth", &Snake_Controller::rotation_smooth);
    d.field("targetRotation", &Snake_Controller::targetRotation);
}

void Snake_Controller::awake() {
    rb = game_object().get_component<eng::Rigidbody>();
    // Starting from the present rotation keeps the first turn from swinging the snake toward the
    // default heading.
    targetRotation = transform().rotation();
    anim = game_object().get_component<eng::Animator>();
}

void Snake_Controller::update() {
    const eng::Input& in = eng::Input::current();
    const float dt = eng::Time::delta_time();
    const float v = in.get_axis("Vertical");
    moving_ = v >= crawl_threshold;
    if (moving_ && rb)
        rb->add_force(transform().forward() * (static_cast<float>(MoveSpeed) * v * dt));
    if (anim)
        anim->set_bool(snake_parameters::IsMoving, moving_);

    const float h = in.get_axis("Horizontal");
    if (h != 0.0f) {
        // At full input a frame of 1/60 s turns the heading 1 degree and one of 1/30 s turns it 2,
        // so both give 60 degrees a second.
        targetRotation = eng::angle_axis(h * dt / turn_step_seconds, eng::vec_up) * targetRotation;
        transform().set_rotation(
            eng::nlerp(transform().rotation(), targetRotation, rotation_smooth * 10.0f * dt));
    }
}

void Snake_Controller::ShootRocket() {
    if (anim)
        anim->play("Shoot");
    start_coroutine(fire_after_delay());
}

eng::Routine Snake_Controller::fire_after_delay() {
    co_await eng::wait_seconds(rocket_delay);
    // The launcher is read after the wait, so the one assigned at launch time fires, and a missing
    // one is reported only then.
    if (eng::WeaponLauncher* l = launcher.get()) {
        l->fire();
        play_effect_at("Rocket", l->transform().position());
    } else
        eng::log::error("Snake_Controller: launcher is not set in the inspector !");
}

void Snake_Controller::Disable_On_Screen_Aim(bool toggle) {
    eng::WeaponLauncher* l = launcher.get();
    if (!l) {
        eng::log::error("Snake_Controller: launcher is not set in the inspector !");
        return;
    }
    // True switches both aiming and seeking on, false switches both off.
    l->set_on_screen_aiming(toggle);
    l->set_seeking(toggle);
}
