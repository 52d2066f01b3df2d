// Where the camera hangs for each way of playing: over the robot's shoulder when aiming, with
// the robot to one side of the crosshair and clear of it; above and behind the snake, looking
// down along its body.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/screen.hpp"
#include "game/camera/follow_camera.hpp"
#include "game/camera/occluder_fade.hpp"
#include "game/core/layers.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/player/transformation_handler.hpp"
#include "tests/combat/combat_game.hpp"

using eng::GameObject;
using eng::Vector3;
using test::CombatGame;

namespace {

TEST(CameraViews, AimingLooksOverTheShoulderWithTheRobotBesideTheCrosshair) {
    CombatGame g;
    g.frames(5);
    g.pc->GroundShootingMode();
    g.frames(3);
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    // The middle of the screen (the crosshair's rest) sees past the robot.
    const eng::Transform& view = cam->transform();
    const auto through_middle =
        eng::Physics::raycast(view.position(), view.forward(), 50.0f, Layers::mask(Layers::Player),
                              eng::QueryTriggerInteraction::ignore);
    EXPECT_FALSE(through_middle.has_value());
    // The robot's body, head to hips, on the left of the screen and leaving most of it free.
    const Vector3 feet = g.robot->transform().position();
    float right_edge = 0.0f, top = h, bottom = 0.0f;
    for (const float up : {0.2f, 1.0f, 1.6f, 2.0f})
        for (const float side : {-0.45f, 0.45f}) {
            const Vector3 p = cam->world_to_screen_point(feet + Vector3(0.0f, up, 0.0f) +
                                                         g.robot->transform().right() * side);
            right_edge = std::max(right_edge, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    EXPECT_LT(right_edge, 0.44f * w);
    EXPECT_LT(right_edge / w * std::min(bottom - top, h) / h, 0.17f);
}

TEST(CameraViews, TheSnakesCameraRisesAndLooksDownAlongItsBodyAndTheRobotsComesBack) {
    CombatGame g;
    auto* forms = GameObject::find("Player")->get_component<Transformation_Handler>();
    auto* follow = eng::Camera::main()->game_object().get_component_in_parent<FollowCamera>();
    ASSERT_NE(follow, nullptr);
    const int change = static_cast<int>(1.5f * 60.0f) + 30;
    g.frames(5);
    const float robot_pitch = follow->transform().euler_angles().x;
    const float robot_rise = follow->transform().position().y - g.robot->transform().position().y;
    forms->Transform_to_Snake();
    g.frames(change);
    ASSERT_EQ(forms->form(), PlayerForm::snake);
    const Vector3 snake = forms->CurrentPlayer->transform().position();
    const Vector3 cam = follow->transform().position();
    // Higher than the robot's and looking down more steeply, so the body lies along the view.
    EXPECT_GT(cam.y - snake.y, robot_rise + 1.2f);
    EXPECT_GT(follow->transform().euler_angles().x, robot_pitch + 5.0f);
    // The head in the lower middle of the screen, the view running on up the street ahead.
    const Vector3 head = eng::Camera::main()->world_to_screen_point(snake);
    const float h = static_cast<float>(eng::Screen::height());
    EXPECT_GT(head.y, 0.15f * h);
    EXPECT_LT(head.y, 0.45f * h);
    forms->Transform_to_Robot_From_Snake();
    g.frames(change);
    ASSERT_EQ(forms->form(), PlayerForm::robot);
    EXPECT_NEAR(follow->transform().euler_angles().x, robot_pitch, 0.01f);
}

}  // namespace

namespace {

// An enemy that walks between the camera and the robot fades while it is in the way and is
// solid again once it has moved on.
TEST(OccluderFade, AnEnemyBetweenTheCameraAndTheRobotFadesAndComesBackSolid) {
    CombatGame g;
    g.frames(30);
    auto* fade = eng::Camera::main()->game_object().get_component_in_parent<OccluderFade>();
    ASSERT_NE(fade, nullptr);
    const Vector3 cam = eng::Camera::main()->transform().position();
    const Vector3 chest = g.robot->transform().position() + Vector3(0.0f, 1.2f, 0.0f);
    GameObject* enemy = eng::instantiate("EnemyRobot", {}, eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    enemy->get_component<Robot_AI>()->set_enabled(false);
    // On the line of sight, nearer the robot, standing on the street.
    Vector3 between = cam + (chest - cam) * 0.7f;
    between.y = 0.0f;
    enemy->transform().set_position(between);
    auto* body = enemy->get_component_in_children<eng::MeshRenderer>();
    g.frames(20);
    EXPECT_EQ(fade->fading(), 1);
    EXPECT_NEAR(body->shared_material()->color().a, fade->fadedAlpha, 0.01f);
    EXPECT_TRUE(body->shared_material()->transparent());
    // Off to the side: it comes back.
    enemy->transform().set_position(between + g.robot->transform().right() * 6.0f);
    g.frames(20);
    EXPECT_EQ(fade->fading(), 0);
    EXPECT_FLOAT_EQ(body->shared_material()->color().a, 1.0f);
    EXPECT_FALSE(body->shared_material()->transparent());
}

}  // namespace
