#pragma once
// A gunner's footwork: while its Robot_AI attacks it does not stand still but runs sideways
// across the player's line, turning back every `StrafeTime` seconds, and backs off whenever the
// player is nearer than `KeepDistance`, so it keeps shooting from range and is hard to hit. With
// the player in range but out of sight it does not charge in: it circles one way round the player
// at its distance until it has a line (flanking cover); a strafe that steps out of sight goes
// back to where the line was.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

namespace eng {
class NavMeshAgent;
}
class Robot_AI;

class Enemy_Strafe : public eng::Behaviour {
    ENG_COMPONENT(Enemy_Strafe)
    static void describe(eng::ClassDescriber& d);
    // After Robot_AI has stopped the agent for the attack.
    static constexpr int execution_order = 10;

    float KeepDistance = 12.0f;  // metres
    float StrafeSpeed = 3.5f;    // metres per second
    float StrafeTime = 1.6f;     // seconds one way
    int side = 1;                // +1 to the enemy's right of the line, -1 to its left

    void awake() override;
    void update() override;

  private:
    // Runs across the line on `side`, out to the kept distance; false where the mesh ends.
    bool run_across(eng::NavMeshAgent& agent, const eng::Vector3& player);
    eng::Ref<Robot_AI> ai_;
    eng::Ref<eng::NavMeshAgent> agent_;
    float leg_ = 0.0f;
    // Seconds since it last had a line, and where it stood then.
    static constexpr float lost_line_memory = 3.0f;
    float since_line_ = lost_line_memory;
    eng::Vector3 last_line_at_{0.0f};
};
