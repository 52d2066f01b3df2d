#pragma once
// A robot-type enemy's shooting: while its animator's "Shoot" is true it turns towards the
// player's current form and its launcher fires at it, `FireRate` shots a second, but only while a
// ray from the muzzle reaches the form: a wall between them takes no shot (Robot_AI then moves
// the enemy to find a line). Each shot is thrown off the line by up to `Spread` degrees, more the
// farther and the faster the target, so running and distance matter. The shots are the weapons'
// own, so what they strike gets "ApplyDamage" with the launcher's damage.
#include <cstdint>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

namespace eng {
class Animator;
class NavMeshAgent;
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
    float Spread = 4.0f;                     // degrees off the line, at most, at point blank
    float SpreadPerMetre = 0.15f;            // further degrees for each metre to the target
    float SpreadPerSpeed = 1.2f;             // further degrees for each m/s the target moves
    float MaxSpread = 25.0f;
    float TurnSpeed = 360.0f;  // degrees per second towards the player
    float AimHeight = 1.1f;    // above the feet of a form without a body to aim at

    void awake() override;
    void update() override;

    // Whether a ray from the muzzle to the aim point on `player` meets `player` before anything
    // else the shots would strike.
    bool has_line_to(const eng::GameObject& player) const;
    // has_line_to as found at most `LineCheckFrames` frames ago, for the choice whether to stand
    // and shoot: a crowd of gunners asks it every frame. A shot still looks again.
    bool had_line_to(eng::GameObject& player);
    int LineCheckFrames = 6;
    // The most a shot at `player` strays from the line now, in degrees.
    float spread_at(const eng::GameObject& player) const;

  private:
    void track(eng::GameObject& player);
    void fire_at(const eng::GameObject& player);
    eng::Vector3 aim_point(const eng::GameObject& player) const;
    eng::Ref<eng::Animator> anim_;
    eng::Ref<eng::NavMeshAgent> agent_;
    eng::Ref<Transformation_Handler> forms_;
    float cooldown_ = 0.0f;
    // The target's speed along the ground, measured from frame to frame.
    eng::Ref<eng::GameObject> tracked_;
    eng::Vector3 last_seen_{0.0f};
    float target_speed_ = 0.0f;
    // had_line_to's answer for `line_target_`, found on frame `line_checked_frame_`.
    eng::Ref<eng::GameObject> line_target_;
    bool line_clear_ = false;
    std::uint64_t line_checked_frame_ = 0;
};
