/*
 * Lowers the cost of distant enemies by setting, each frame, the avoidance quality of the
 * navigation agent and the pose interval of the animator. The two choices are independent:
 * avoidance goes by the distance to the player's current form, posing by the distance to the main
 * camera and whether it sees the enemy. When the player or camera is missing, the matching choice
 * falls back to full quality.
 */
#include "game/enemies/enemy_detail_level.hpp"

#include <glm/geometric.hpp>

#include "engine/animation/animator.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/render/camera.hpp"
#include "game/camera/in_camera_view.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/player/transformation_handler.hpp"

namespace {

// Room round the view, so an enemy stepping in is already posed.
constexpr float view_margin = 0.3f;
// Lifts the tested point off the feet, so the view check concerns the body rather than the ground
// it stands on.
constexpr float body_middle = 1.0f;  // metres above the feet

}  // namespace

void Enemy_DetailLevel::describe(eng::ClassDescriber& d) {
    d.field("FineAvoidanceDistance", &Enemy_DetailLevel::FineAvoidanceDistance);
    d.field("CoarseAvoidanceDistance", &Enemy_DetailLevel::CoarseAvoidanceDistance);
    d.field("AnyAvoidanceDistance", &Enemy_DetailLevel::AnyAvoidanceDistance);
    d.field("FullPoseDistance", &Enemy_DetailLevel::FullPoseDistance);
    d.field("HalfPoseDistance", &Enemy_DetailLevel::HalfPoseDistance);
    d.field("FarPoseInterval", &Enemy_DetailLevel::FarPoseInterval);
}

void Enemy_DetailLevel::awake() {
    agent_ = game_object().get_component<eng::NavMeshAgent>();
    animator_ = game_object().get_component<eng::Animator>();
    const Robot_AI* ai = game_object().get_component<Robot_AI>();
    // The AI's own handler is preferred; the search covers an enemy without a Robot_AI or one
    // whose reference is empty.
    forms_ = ai && ai->transform_handler.get() ? ai->transform_handler.get()
                                               : Robot_AI::find_form_switcher();
}

void Enemy_DetailLevel::update() {
    if (eng::NavMeshAgent* agent = agent_.get())
        choose_avoidance(*agent);
    if (eng::Animator* animator = animator_.get())
        choose_pose_interval(*animator);
}

void Enemy_DetailLevel::choose_avoidance(eng::NavMeshAgent& agent) {
    const Transformation_Handler* forms = forms_.get();
    const eng::GameObject* player = forms ? forms->CurrentPlayer.get() : nullptr;
    if (!player) {
        agent.set_obstacle_avoidance(eng::ObstacleAvoidance::high);
        return;
    }
    const float d = glm::distance(transform().position(), player->transform().position());
    // The first limit above d wins, so the three distances must ascend. By default 20 m gives
    // medium, and exactly 50 m gives none.
    agent.set_obstacle_avoidance(d < FineAvoidanceDistance     ? eng::ObstacleAvoidance::high
                                 : d < CoarseAvoidanceDistance ? eng::ObstacleAvoidance::medium
                                 : d < AnyAvoidanceDistance    ? eng::ObstacleAvoidance::low
                                                               : eng::ObstacleAvoidance::none);
}

void Enemy_DetailLevel::choose_pose_interval(eng::Animator& animator) {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        animator.set_pose_interval(1);
        return;
    }
    const eng::Vector3 at = transform().position() + eng::Vector3(0.0f, body_middle, 0.0f);
    const float d = glm::distance(at, cam->transform().position());
    // Distance is tested first, which spares far enemies the view test. By default an enemy 10 m
    // away but out of view is posed every 4 frames, while one 20 m away in view gets every second
    // frame.
    if (d >= HalfPoseDistance || !in_camera_view(*cam, at, view_margin)) {
        animator.set_pose_interval(FarPoseInterval);
        return;
    }
    animator.set_pose_interval(d < FullPoseDistance ? 1 : 2);
}
