/*
 * Passes the navigation agent's speed to the animator each frame; awake looks both components up
 * once, and without either update does nothing.
 */
#include "game/enemies/agent_speed_animation.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/vector.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "game/core/animator_parameters.hpp"

void AgentSpeedAnimation::describe(eng::ClassDescriber&) {}

void AgentSpeedAnimation::awake() {
    agent_ = game_object().get_component<eng::NavMeshAgent>();
    anim_ = game_object().get_component<eng::Animator>();
}

void AgentSpeedAnimation::update() {
    eng::NavMeshAgent* a = agent_.get();
    eng::Animator* m = anim_.get();
    if (!a || !m)
        return;
    const eng::Vector3 v = a->velocity();
    // A stopped agent reads 0 whatever its velocity; otherwise height is ignored, so (3, 2, 4)
    // gives 5.
    m->set_float(enemy_robot_parameters::Speed,
                 a->is_stopped() ? 0.0f : glm::length(eng::Vector2(v.x, v.z)));
}
