// The snake model's segments laid along the path its head took, round a right-angle turn.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/rotation.hpp"
#include "game/content/robot_snake.hpp"
#include "game/player/snake_body.hpp"

using eng::Vector3;

TEST(SnakeBody, SegmentsFollowTheHeadRoundACornerAtTheModelsSpacing) {
    eng::World world;
    eng::GameObject* snake = nullptr;
    {
        eng::Construction batch;
        snake = build_snake_body("Snake");
        snake->add_component<Snake_Body>();
    }
    eng::Transform* tail = snake->transform().find(
        "Segment1/Segment2/Segment3/Segment4/Segment5/Segment6/Segment7/Segment8/Segment9");
    ASSERT_TRUE(tail);
    const float body_length = -tail->position().z;
    ASSERT_GT(body_length, 3.0f);
    world.frame(1.0 / 60.0);
    // As the model lies: straight back along -z.
    EXPECT_NEAR(tail->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(tail->position().z, -body_length, 0.05f);

    // Ten metres up +z, then a right turn and ten metres along +x.
    auto crawl = [&](const Vector3& step, float yaw) {
        snake->transform().set_rotation(eng::euler(0.0f, yaw, 0.0f));
        for (int i = 0; i < 100; ++i) {
            snake->transform().set_position(snake->transform().position() + step);
            world.frame(1.0 / 60.0);
        }
    };
    crawl({0.0f, 0.0f, 0.1f}, 0.0f);
    EXPECT_NEAR(tail->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(tail->position().z, 10.0f - body_length, 0.05f);
    crawl({0.02f, 0.0f, 0.0f}, 90.0f);  // two metres past the corner: the tail is still on +z
    EXPECT_NEAR(tail->position().x, 0.0f, 0.05f);
    EXPECT_NEAR(tail->position().z, 10.0f - (body_length - 2.0f), 0.1f);
    eng::Transform* first = snake->transform().find("Segment1");
    EXPECT_NEAR(first->position().z, 10.0f, 0.05f);  // round the corner, on the +x leg
    EXPECT_NEAR(eng::delta_angle(0.0f, first->euler_angles().y), 90.0f, 1.0f);
    EXPECT_NEAR(eng::delta_angle(0.0f, tail->euler_angles().y), 0.0f, 1.0f);
}
