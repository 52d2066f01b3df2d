/*
 * Equips a snake object with its physics body, animation states, steering, trailing segments and
 * crawl sound in one call. The animation states are built on the first call and shared by each
 * snake set up later, with a shooting clip generated from keyed poses. The weapon controller
 * should already hold its missile launchers, since the first one is picked and set up during this
 * call.
 */
#include "game/content/snake_drive.hpp"

#include <memory>

#include "engine/addons/weapon_controller.hpp"
#include "engine/addons/weapon_launcher.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/player/crawl_sound.hpp"
#include "game/player/snake_body.hpp"
#include "game/player/snake_controller.hpp"

namespace {

// The head rises and tips back to aim, holds while the rocket leaves, then settles.
std::shared_ptr<eng::AnimationClip> rear_clip() {
    constexpr float length = 1.0f;
    auto clip = std::make_shared<eng::AnimationClip>("Snake_Shoot", length, false);
    struct Key {
        float t;
        eng::Vector3 at;
        float pitch;
    };
    // Times are fractions of the clip. The two middle keys are equal, which holds the raised pose
    // from 0.2 to 0.65, and the last key repeats the first so the head ends where it began.
    const Key keys[] = {{0.0f, {0.0f, 0.0f, 0.0f}, 0.0f},
                        {0.2f, {0.0f, 0.45f, -0.1f}, -30.0f},
                        {0.65f, {0.0f, 0.45f, -0.1f}, -30.0f},
                        {1.0f, {0.0f, 0.0f, 0.0f}, 0.0f}};
    for (const Key& k : keys) {
        clip->add_position_key("Head", k.t * length, k.at);
        clip->add_rotation_key("Head", k.t * length, eng::euler(k.pitch, 0.0f, 0.0f));
    }
    return clip;
}

std::shared_ptr<eng::AnimatorController> snake_states() {
    static const std::shared_ptr<eng::AnimatorController> c = [] {
        auto s = std::make_shared<eng::AnimatorController>("Snake");
        s->add_parameter("IsMoving", eng::AnimatorParameterType::Bool);
        s->add_state("Idle");
        s->add_state("Crawl");
        // No transition leads into this state, so code has to start it by name. It leaves at the
        // clip's end whatever IsMoving says, and a snake still moving passes through Idle to
        // Crawl.
        s->add_state("Shoot", rear_clip());
        s->add_transition("Idle", "Crawl").when("IsMoving", eng::ConditionMode::If);
        s->add_transition("Crawl", "Idle").when("IsMoving", eng::ConditionMode::IfNot);
        s->add_transition("Shoot", "Idle").exit_at(1.0f);
        return s;
    }();
    return c;
}

}  // namespace

void add_snake_drive(eng::GameObject& snake, eng::WeaponController& weapons) {
    auto* collider = snake.add_component<eng::CapsuleCollider>();
    collider->set_direction(2);
    collider->set_radius(0.32f);
    collider->set_height(1.6f);
    // The centre is as high as the radius, so the lying capsule's underside rests at the object's
    // own y = 0.
    collider->set_center({0.0f, 0.32f, -0.1f});
    auto* body = snake.add_component<eng::Rigidbody>();
    body->set_mass(1.0f);
    body->set_drag(3.0f);
    // The drive steers; the body only slides.
    body->set_constraints(eng::freeze_rotation);
    snake.add_component<eng::Animator>()->set_controller(snake_states());
    auto* drive = snake.add_component<Snake_Controller>();
    drive->MoveSpeed = 1500;
    if (!weapons.missile_launchers.empty()) {
        eng::WeaponLauncher* pod = weapons.missile_launchers.front().get();
        drive->launcher = pod;
        pod->on_screen_aiming = true;
        pod->seeking = true;
    }
    snake.add_component<Snake_Body>();
    add_crawl_sound(snake);
}
