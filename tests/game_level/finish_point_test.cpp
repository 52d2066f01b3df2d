// Career finish points in the gameplay scene: what enters one, when it counts, and what it looks
// like to the level controller. Visitors are bodies moved into the point and the physics reports
// them, as it reports the player's forms.
#include <gtest/gtest.h>

#include "engine/addons/minimap_marker.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/finish_point_trigger.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/transformation_handler.hpp"
#include "tests/support/fresh_game.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

const Vector3 far_away{40.0f, 0.0f, -40.0f};

class FinishPoints : public ::testing::Test {
  protected:
    test::FreshGame game;
    Zorva_GameController* c = nullptr;

    void SetUp() override {
        GameManager& gm = GameManager::Instance();
        gm.freeMode = gm.survivalMode = gm.fpsMode = false;
        gm.CurrentLevel = 1;
        // Finish points at (0, 0, 10) and (0, 0, 20); the player starts far from both.
        game.start_gameplay({test::test_level(2)});
        c = &game.controller();
    }
    GameObject& point(int n) { return *c->Levels[0].Objectives[n - 1].FinishPoint; }
    static int tasks_left() { return GameManager::Instance().Objectives; }

    // A body tagged `tag` (none when empty), standing far from the points.
    static GameObject* visitor(const std::string& tag) {
        GameObject* o = GameObject::create("Visitor " + tag);
        if (!tag.empty())
            o->set_tag(tag);
        o->transform().set_position(far_away);
        o->add_component<eng::CapsuleCollider>();
        o->add_component<eng::Rigidbody>()->set_kinematic(true);
        return o;
    }
    void move(GameObject* o, const Vector3& to) {
        o->transform().set_position(to);
        game.frames(3);
    }
};

}  // namespace

TEST_F(FinishPoints, ThePrefabStandsAtItsPlaceHiddenUntilItsObjectiveIsCurrent) {
    GameObject& first = point(1);
    EXPECT_EQ(first.name(), "FinishPoint 1");
    EXPECT_EQ(first.transform().position(), Vector3(0.0f, 0.0f, 10.0f));
    auto* area = first.get_component<eng::BoxCollider>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->is_trigger());
    EXPECT_TRUE(first.get_component<FinishPointTrigger>());
    EXPECT_TRUE(first.get_component<eng::MinimapMarker>());
    EXPECT_TRUE(first.active_self());
    EXPECT_FALSE(point(2).active_self());
}

TEST_F(FinishPoints, OnlyThePlayersFormCompletesTheShownPointAndOnlyOnce) {
    for (const char* tag : {"Enemy", "car", "coin", ""}) {
        SCOPED_TRACE(tag);
        GameObject* other = visitor(tag);
        move(other, {0.0f, 1.0f, 10.0f});
        EXPECT_EQ(tasks_left(), 2);
        EXPECT_FALSE(point(1).get_component<FinishPointTrigger>()->reached);
        move(other, far_away);
    }
    EXPECT_TRUE(point(1).active_self());

    GameObject* player = visitor("Player");
    move(player, {0.5f, 1.0f, 10.5f});
    EXPECT_EQ(tasks_left(), 1);
    EXPECT_TRUE(point(1).get_component<FinishPointTrigger>()->reached);
    EXPECT_FALSE(point(1).active_self()) << "the controller hides the reached point";
    EXPECT_TRUE(point(2).active_self());
    EXPECT_EQ(c->FinishCount, 2);

    // Back out and in again, even with the point shown again, counts nothing more.
    move(player, far_away);
    point(1).set_active(true);
    move(player, {0.0f, 1.0f, 10.0f});
    EXPECT_EQ(tasks_left(), 1);
}

TEST_F(FinishPoints, AHiddenPointCountsNothingUntilItsObjectiveComes) {
    GameObject* player = visitor("Player");
    move(player, {0.0f, 1.0f, 20.0f});  // where the second point will show
    game.frames(10);
    EXPECT_EQ(tasks_left(), 2);
    EXPECT_FALSE(point(2).get_component<FinishPointTrigger>()->reached);

    // The first objective done: the second point shows round the waiting player and counts,
    // which completes the level.
    GameManager::Instance().TaskComplete();
    game.frames(3);
    EXPECT_EQ(tasks_left(), 0);
    EXPECT_TRUE(point(2).get_component<FinishPointTrigger>()->reached);
    EXPECT_FALSE(point(2).active_self());
}

TEST(FinishPointForms, TheRobotTheCarAndTheSnakeEachCompleteAPoint) {
    const struct {
        const char* form;  // a piece of the form object's name
        void (Transformation_Handler::*change)();
    } cases[] = {
        {"Robot", nullptr},
        {"Car", &Transformation_Handler::Transform_to_car},
        {"Snake", &Transformation_Handler::Transform_to_Snake},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        test::FreshGame game;
        GameManager& gm = GameManager::Instance();
        gm.freeMode = gm.survivalMode = gm.fpsMode = false;
        gm.CurrentLevel = 1;
        game.start_gameplay({test::test_level(2)});
        Transformation_Handler& forms = *game.controller().tranformhandlerscript;
        game.seconds(0.5f);
        if (c.change) {
            (forms.*c.change)();
            game.seconds(2.5f);  // the transformation
        }
        GameObject* form = forms.CurrentPlayer.get();
        ASSERT_TRUE(form);
        EXPECT_NE(form->name().find(c.form), std::string::npos) << form->path();
        EXPECT_EQ(GameManager::Instance().Objectives, 2);
        form->transform().set_position({0.0f, 0.3f, 10.0f});
        game.frames(5);
        EXPECT_EQ(GameManager::Instance().Objectives, 1) << form->path();
    }
}
