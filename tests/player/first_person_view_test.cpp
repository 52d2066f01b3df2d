// The first-person mode's view: aim mode held on, the camera in front of the visor, the
// crosshair in the centre; no change to any other mode's play.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_manager.hpp"
#include "game/player/first_person_view.hpp"
#include "game/player/player_controller.hpp"
#include "tests/support/fresh_game.hpp"
#include "tests/support/log_watch.hpp"

namespace {

// One game mode to start in. The three flags are inputs copied to the GameManager; `first_person`
// is the expected outcome, and `name` only labels a failure.
struct Modes {
    const char* name;
    bool fps, survival, free;
    bool first_person;
};

// Starts the gameplay scene in a given mode and looks up the robot's parts. `game` is constructed
// before the constructor body runs, so the mode flags are written on top of the fresh game and
// before start_gameplay(). The pointers are borrowed from the scene and stay null when the robot
// is not found.
class Play {
  public:
    explicit Play(const Modes& m) {
        GameManager& gm = GameManager::Instance();
        gm.fpsMode = m.fps;
        gm.survivalMode = m.survival;
        gm.freeMode = m.free;
        // Free roam wins over survival here: a free mode gets level 0, survival 21, and anything
        // else, first person included, level 1.
        gm.CurrentLevel = m.free ? 0 : m.survival ? 21 : 1;
        gm.CurrentPlayer = 0;  // robot 0 plays the first model, "Robot1"
        game.start_gameplay();
        robot = eng::GameObject::find("Player_robot_components/Robot1");
        view = robot ? robot->get_component<FirstPersonView>() : nullptr;
        pc = robot ? robot->get_component<PlayerController>() : nullptr;
    }

    // How far the camera rig is from the eye point of the robot's head.
    float camera_off_eye() const {
        // The offset is turned by the robot's rotation, not the head's, and then added to the
        // head's position. Needs `view` and `pc` to be non-null.
        const eng::Vector3 eye =
            view->head->position() + robot->transform().rotation() * view->eyeOffset;
        return glm::length(pc->mainCam->position() - eye);
    }

    test::FreshGame game;
    eng::GameObject* robot = nullptr;
    FirstPersonView* view = nullptr;
    PlayerController* pc = nullptr;
};

TEST(FirstPersonView, OnlyAFirstPersonLevelLooksOutOfTheRobotsHead) {
    const Modes cases[] = {
        {"first person", true, false, false, true},
        {"career", false, false, false, false},
        {"survival after a first-person choice", true, true, false, false},
        {"free roam after a first-person choice", true, false, true, false},
    };
    // The last two cases leave fpsMode on together with survival or free roam, so they check that
    // the flag alone does not engage the view.
    for (const Modes& m : cases) {
        SCOPED_TRACE(m.name);
        Play play(m);
        ASSERT_NE(play.view, nullptr);
        ASSERT_NE(play.pc, nullptr);
        play.game.seconds(0.5f);
        EXPECT_EQ(play.view->engaged(), m.first_person);
        EXPECT_EQ(play.pc->shootingMode, m.first_person) << "aim mode";
        EXPECT_EQ(play.pc->fireModeBtn->game_object().active_in_hierarchy(), !m.first_person)
            << "the aim switch";
        // Compared as booleans, so the other modes must also keep the camera at least 0.01 away
        // from the eye.
        EXPECT_EQ(play.camera_off_eye() < 0.01f, m.first_person);
    }
}

TEST(FirstPersonView, AimModeComesBackAndTheCrosshairStaysCentredAsTheRobotWalksAndTurns) {
    Play play({"first person", true, false, false, true});
    play.game.seconds(0.5f);
    ASSERT_TRUE(play.pc->shootingMode);
    play.pc->GroundShootingMode();  // whatever turns it off
    // Proves aim mode really dropped; otherwise the check one frame later would pass without
    // anything being restored.
    ASSERT_FALSE(play.pc->shootingMode);
    play.game.frames(1);
    EXPECT_TRUE(play.pc->shootingMode);

    auto& input = eng::Input::current();
    input.set_axis("Vertical", 1.0f);
    input.set_axis("Mouse X", 1.0f);
    const eng::Vector3 start = play.robot->transform().position();
    for (int i = 0; i < 60; ++i) {
        play.game.frames(1);
        // Checked after every single frame, so a camera trailing the moving head even briefly
        // would show.
        EXPECT_LT(play.camera_off_eye(), 0.01f) << "frame " << i;
        EXPECT_EQ(play.pc->crossHair->get_component<eng::RectTransform>()->anchored_position,
                  eng::Vector2(0.0f));
    }
    input.set_axis("Vertical", 0.0f);
    input.set_axis("Mouse X", 0.0f);
    // Without this the loop above would also pass for a robot that never moved.
    EXPECT_GT(glm::length(play.robot->transform().position() - start), 0.5f) << "it walked";
}

TEST(FirstPersonView, TheSceneClosesInAimModeWithoutReachingForTheGoneCamera) {
    Play play({"first person", true, false, false, true});
    play.game.seconds(0.5f);
    ASSERT_TRUE(play.pc->shootingMode);
    const test::LogWatch watch;
    // As the pause menu's MENU or RETRY: the scene closes with the robot aiming.
    ASSERT_TRUE(play.game.world().load_scene("GamePlay"));
    // Only the log is read after the reload, because the pointers in `play` were looked up in the
    // scene that closes.
    play.game.frames(2);
    EXPECT_FALSE(watch.has(eng::log::Level::error, {"is not set"}));
}

}  // namespace
