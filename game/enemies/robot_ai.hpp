#pragma once
// Moves an enemy: wanders to random navigation-mesh points while the player is far, chases the
// player's current form (the form switcher's CurrentPlayer, read every frame, so it follows the
// player from robot to car to snake) at run speed inside the detection radius and stands still
// to attack inside the attack radius. It fires nothing itself; it drives the enemy's animation
// parameters ("Shoot", "Run" for robot-type enemies, "IsMoving" for snake-type ones) and the
// weapon set-up shoots while "Shoot" is true. An enemy with a gun attacks only while a ray from
// its muzzle reaches the form, and one with a blow (a snake's bite) only within its reach; until
// then it chases along the navigation mesh, so it never stands shooting a wall or biting air.
#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

namespace eng {
class Animator;
class NavMeshAgent;
}  // namespace eng
class Enemy_Gun;
class Enemy_Melee;
class Transformation_Handler;

class Robot_AI : public eng::Behaviour {
    ENG_COMPONENT(Robot_AI)
    static void describe(eng::ClassDescriber& d);

    static constexpr float chase_speed = 7.0f;
    static constexpr float wander_speed = 3.5f;

    eng::Ref<eng::NavMeshAgent> agent;
    eng::Vector3 Random_Destination{0.0f};
    float Detection_Radius = 0.0f;
    float Attack_Radius = 0.0f;
    eng::Ref<eng::GameObject> Target;
    eng::Ref<eng::Animator> anim;
    eng::Ref<Transformation_Handler> transform_handler;
    bool Is_Snake = false;
    float wanderRadius = 0.0f;
    float wanderTimer = 0.0f;
    eng::Ref<eng::Transform> target;
    float timer = 0.0f;
    eng::Ref<Enemy_Gun> gun;     // the enemy's own gun, if it has one; fetched at creation
    eng::Ref<Enemy_Melee> blow;  // its close-in blow, if it has one; fetched at creation
    float ChaseSpeed = chase_speed;

    void awake() override;
    void update() override;

    // Whether this frame found the player in attack range (and, for a gun, in sight).
    bool attacking() const { return attacking_; }
    // Whether this frame found the player in attack range but could not strike (no line, out of
    // reach), so it chases instead.
    bool seeking_line() const { return seeking_line_; }

    // A random mesh point within `radius` of the enemy on the first area; the zero vector when
    // the sampling finds none.
    eng::Vector3 RandomNavmeshLocation(float radius);
    // The mesh point nearest a random point within `dist` of `origin`, on the areas of
    // `layermask`; nothing when the mesh has no point that near.
    static std::optional<eng::Vector3> RandomNavSphere(const eng::Vector3& origin, float dist,
                                                       int layermask);
    // The scene's one form switcher, or null.
    static Transformation_Handler* find_form_switcher();

  private:
    // Whether this enemy can strike `player`, `d` metres away, from where it stands.
    bool can_strike(eng::GameObject& player, float d);
    void attack(eng::NavMeshAgent& a, eng::Animator& m);
    void chase(eng::NavMeshAgent& a, eng::Animator& m, const eng::Vector3& player);
    void wander(eng::NavMeshAgent& a, eng::Animator& m);
    // Logs once, naming the enemy, and keeps it standing.
    void stand_still(const char* missing);
    bool reported_ = false;
    bool attacking_ = false;
    bool seeking_line_ = false;
};
