/*
 * Steers the navigation agent after Robot_AI has decided the frame, replacing the stop or chase
 * order it gave. While the enemy attacks, it strafes and records where it stood; when the line is
 * lost it first returns to that spot, then circles the player. Both kinds of sideways run go
 * through run_across, and the side flips when that finds no mesh.
 */
#include "game/enemies/enemy_strafe.hpp"

#include <optional>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/player/transformation_handler.hpp"

void Enemy_Strafe::describe(eng::ClassDescriber& d) {
    d.field("KeepDistance", &Enemy_Strafe::KeepDistance);
    d.field("StrafeSpeed", &Enemy_Strafe::StrafeSpeed);
    d.field("StrafeTime", &Enemy_Strafe::StrafeTime);
    d.field("side", &Enemy_Strafe::side);
}

void Enemy_Strafe::awake() {
    ai_ = game_object().get_component<Robot_AI>();
    agent_ = game_object().get_component<eng::NavMeshAgent>();
}

void Enemy_Strafe::update() {
    const Robot_AI* ai = ai_.get();
    eng::NavMeshAgent* agent = agent_.get();
    const Transformation_Handler* forms = ai ? ai->transform_handler.get() : nullptr;
    const eng::GameObject* player = forms ? forms->CurrentPlayer.get() : nullptr;
    const float dt = eng::Time::delta_time();
    if (!agent || !player || !(ai->attacking() || ai->seeking_line())) {
        leg_ = 0.0f;
        // A full count means there is no remembered spot, so an enemy that has yet to get a line
        // goes straight to flanking.
        since_line_ = lost_line_memory;
        return;
    }
    if (ai->attacking()) {
        last_line_at_ = transform().position();
        since_line_ = 0.0f;
        // Strafing in the open turns back now and then.
        leg_ += dt;
        if (leg_ >= StrafeTime) {
            leg_ = 0.0f;
            side = -side;
        }
    } else if (since_line_ < lost_line_memory) {
        // Stepped out of sight (behind a corner): back to where the line was, and the next
        // strafe goes the other way.
        if (since_line_ == 0.0f)
            side = -side;
        // Moving off zero makes the flip above happen on the first lost frame; after three seconds
        // the return is given up.
        since_line_ += dt;
        agent->set_is_stopped(false);
        agent->set_speed(StrafeSpeed);
        agent->set_destination(last_line_at_);
        return;
    }
    // Flanking keeps one way round until the mesh ends.
    if (!run_across(*agent, player->transform().position())) {
        side = -side;
        leg_ = 0.0f;
    }
}

bool Enemy_Strafe::run_across(eng::NavMeshAgent& agent, const eng::Vector3& player) {
    const eng::Vector3 at = transform().position();
    eng::Vector3 away = at - player;
    away.y = 0.0f;
    const float d = glm::length(away);
    // Standing on the player gives no direction to divide by; true keeps the caller from flipping
    // the side.
    if (d < 1e-3f)
        return true;
    away /= d;
    // A quarter turn of the flat direction: away (0, 0, 1) with side 1 gives (1, 0, 0), and side
    // -1 gives (-1, 0, 0).
    const eng::Vector3 across(away.z * static_cast<float>(side), 0.0f,
                              -away.x * static_cast<float>(side));
    // A second's run ahead, across the line and out to the kept distance.
    eng::Vector3 goal = at + across * StrafeSpeed;
    // At 9 metres with KeepDistance 12, the goal moves 3 metres further out.
    if (d < KeepDistance)
        goal += away * (KeepDistance - d);
    const std::optional<eng::Vector3> on_mesh = eng::NavMesh::sample_position(goal, 1.0f, -1);
    if (!on_mesh)
        return false;
    // Robot_AI stops the agent when it attacks, so it has to be released before it can strafe.
    agent.set_is_stopped(false);
    agent.set_speed(StrafeSpeed);
    agent.set_destination(*on_mesh);
    return true;
}
