// Free mode's mission markers, their instruction box and the accept control, in the gameplay
// scene with the shipped open world and small test missions.
#include <gtest/gtest.h>

#include "engine/addons/minimap_marker.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/instruction_panel.hpp"
#include "game/level/level_start_point.hpp"
#include "game/level/start_mission.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "tests/support/fresh_game.hpp"
#include "tests/support/log_watch.hpp"

using eng::GameObject;
using eng::log::Level;

namespace {

// Starts free mode in the open world with two missions, the first with two objectives and the
// second with one. The tests call the marker and accept handlers directly, so neither physics nor
// input is needed. The controller and the box are borrowed from the scene and live only as long as
// it does.
class MissionMarkers : public ::testing::Test {
  protected:
    test::FreshGame game;
    Zorva_GameController* c = nullptr;
    GameObject* box = nullptr;

    void SetUp() override {
        // The mode and level number 0 must be set before the scene starts, or it would set up an
        // ordinary level in place of the open world.
        GameManager& gm = GameManager::Instance();
        gm.freeMode = true;
        gm.survivalMode = false;
        gm.fpsMode = false;
        gm.CurrentLevel = 0;
        game.start_gameplay({test::test_level(2), test::test_level(1)});
        c = &game.controller();
        // Hidden, so reached through the canvas.
        box = &GameObject::find("Canvas")->transform().find("MissionBox")->game_object();
    }
    // Relies on the markers being the world's children in mission order: mission 1 is child 0. The
    // first test below holds that order. The mission must have a marker, as the index is not
    // checked.
    LevelStartPoint& marker(int mission) {
        GameObject* m = &c->openWorldObj->transform()
                             .children()[static_cast<std::size_t>(mission - 1)]
                             ->game_object();
        return *m->get_component<LevelStartPoint>();
    }
    // Makes a new object at each call. The tag is what the marker goes by; the collider is just
    // the way to hand the object over.
    eng::Collider& collider_of(const char* tag) {
        GameObject* o = GameObject::create(std::string(tag) + " visitor");
        o->set_tag(tag);
        return *o->add_component<eng::CapsuleCollider>();
    }
    std::string box_text() const {
        return box->transform()
            .find("InstructionText")
            ->game_object()
            .get_component<eng::Text>()
            ->text;
    }
    StartMission& accept() { return *c->openWorldObj->get_component<StartMission>(); }
};

}  // namespace

TEST_F(MissionMarkers, SixMarkersOneForEachMissionInOrderWithAMapFlag) {
    const auto& markers = c->openWorldObj->transform().children();
    // Fatal, so that an empty world cannot pass by skipping the loop.
    ASSERT_GE(markers.size(), 6u);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        GameObject& m = markers[i]->game_object();
        EXPECT_EQ(m.get_component<LevelStartPoint>()->LevelNum, static_cast<int>(i) + 1);
        // All markers share a single box, so entering another marker replaces its text and opens
        // no second box.
        EXPECT_EQ(m.get_component<LevelStartPoint>()->insBox.get(), box);
        EXPECT_NE(m.get_component<eng::MinimapMarker>(), nullptr);
    }
    EXPECT_FALSE(box->active_self());
}

TEST_F(MissionMarkers, OnlyThePlayerOpensTheBoxAndArmsTheMission) {
    // A visitor with another tag must leave all three signs untouched: the box, the level number
    // and the armed flag.
    marker(2).on_trigger_enter(collider_of("Enemy"));
    game.frames(1);
    EXPECT_FALSE(box->active_self());
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 0);
    EXPECT_FALSE(GameManager::Instance().startNow);

    marker(2).on_trigger_enter(collider_of("Player"));
    // The handler does its work at once, so these checks need no frame in between.
    EXPECT_TRUE(box->active_self());
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    EXPECT_TRUE(GameManager::Instance().startNow);
    const std::string text = box_text();
    // The text must be the one for mission 2, not just any text.
    EXPECT_NE(text.find("AVENUE PATROL"), std::string::npos) << text;
    // The box's own start on its first showing keeps the marker's text.
    game.frames(2);
    EXPECT_EQ(box_text(), text);
}

TEST_F(MissionMarkers, AMissionNumberWithoutATextLeavesTheBoxAsItIs) {
    marker(1).on_trigger_enter(collider_of("Player"));
    const std::string first = box_text();
    test::LogWatch watch;
    LevelStartPoint& odd = marker(3);
    // A number with no text in the list. The error names the index that was asked for, and the
    // earlier text stays in the box.
    odd.LevelNum = 40;
    odd.on_trigger_enter(collider_of("Player"));
    EXPECT_TRUE(watch.has(Level::error, {"LevelStartPoint", "Level_Instruction_Text[40]"}));
    EXPECT_EQ(box_text(), first);
}

TEST_F(MissionMarkers, AcceptingSetsTheMissionUpOnceAndHidesTheWorldAndItsMapFlags) {
    accept().AcceptMission();  // no marker entered yet
    EXPECT_TRUE(c->openWorldObj->active_self());
    EXPECT_EQ(c->currentLevel, 0);

    marker(1).on_trigger_enter(collider_of("Player"));
    accept().AcceptMission();
    // Accepting takes the armed flag back, and with it cleared a second press finds nothing to
    // start.
    EXPECT_FALSE(GameManager::Instance().startNow);
    EXPECT_FALSE(c->openWorldObj->active_self());
    // One map flag for each marker. They are hidden along with the world, because they would
    // otherwise stay on the map during the mission.
    EXPECT_EQ(accept().Mapitems.size(), c->openWorldObj->transform().child_count());
    for (const auto& flag : accept().Mapitems)
        EXPECT_FALSE(flag->shown());
    EXPECT_TRUE(c->Levels[0].LevelObject->active_self());
    // Objectives counts what is left: the first mission starts with 2.
    EXPECT_EQ(GameManager::Instance().Objectives, 2);

    // One objective done; a second accept (the button pressed twice) must not start it over.
    GameManager::Instance().TaskComplete();
    accept().AcceptMission();
    // Still 1 after the second accept. Setting the mission up again would have put it back to 2.
    EXPECT_EQ(GameManager::Instance().Objectives, 1);
    EXPECT_EQ(c->FinishCount, 2);

    // The last one done: the world and its remaining flags come back, the mission's marker
    // stays away.
    GameManager::Instance().TaskComplete();
    EXPECT_TRUE(c->openWorldObj->active_self());
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 0);
    // Finishing a mission removes its own marker for good, while the marker of mission 2 gets its
    // flag back.
    EXPECT_FALSE(marker(1).game_object().active_self());
    EXPECT_TRUE(marker(2).game_object().get_component<eng::MinimapMarker>()->shown());
}

TEST_F(MissionMarkers, AMarkerWithoutItsMissionKeepsTheWorldToRoam) {
    // The shipped world has more markers than the test scene has missions, so a marker can be
    // entered whose mission does not exist.
    marker(3).on_trigger_enter(collider_of("Player"));  // the test scene has two missions
    test::LogWatch watch;
    accept().AcceptMission();
    EXPECT_TRUE(watch.has(Level::error, {"StartMission", "mission 3"}));
    // The world must not be hidden before the mission is known to exist, or the player would be
    // left with neither.
    EXPECT_TRUE(c->openWorldObj->active_self());
    EXPECT_TRUE(marker(1).game_object().get_component<eng::MinimapMarker>()->shown());
    // The flag is cleared on failure too, so pressing again does not repeat the attempt until a
    // marker is entered.
    EXPECT_FALSE(GameManager::Instance().startNow);
}

TEST_F(MissionMarkers, AcceptOutsideFreeModeDoesNothing) {
    marker(1).on_trigger_enter(collider_of("Player"));
    // The mission is armed first, so the mode is the one thing that keeps accept from starting it.
    GameManager::Instance().freeMode = false;
    accept().AcceptMission();
    EXPECT_TRUE(c->openWorldObj->active_self());
    // The armed flag is left as it was, which shows that the mode is checked before anything is
    // changed.
    EXPECT_TRUE(GameManager::Instance().startNow);
    EXPECT_FALSE(c->Levels[0].LevelObject->active_self());
}

TEST(InstructionPanel, ShowsTheLevelsTextAtStartOrKeepsItsTextForAMissingEntry) {
    // The mode and level number, the text expected on screen, and whether an error about the list
    // index is expected.
    struct Case {
        bool free;
        int level;
        const char* shown;
        bool error;
    };
    const Case cases[] = {
        {false, 2, "second", false}, {false, 1, "first", false},
        {false, 3, "before", true},  // past the list
        {false, 0, "before", true},  // free mode's number outside free mode
        {true, 0, "roam", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        // A new world for each case, so the panel of one case cannot write or log in the next.
        eng::World world;
        // The game manager outlives the world, so it is replaced by a fresh one before the case
        // sets its mode and level.
        GameManager::Instance() = GameManager();
        GameManager::Instance().freeMode = k.free;
        GameManager::Instance().CurrentLevel = k.level;
        GameObject* obj = eng::create_ui_object("Panel");
        auto* text = obj->add_component<eng::Text>();
        // A text found in neither the list nor the free mode line, so if it is still there the
        // panel wrote nothing.
        text->text = "before";
        auto* panel = obj->add_component<Instruction_Panel>();
        // Two texts for levels 1 and 2: level 2 shows the entry at index 1, while 3 and 0 fall off
        // either end of the list.
        panel->Level_Instruction_Text = {"first", "second"};
        panel->Instruction_Text_Box = text;
        panel->freeModeIns = "roam";
        test::LogWatch watch;
        // The panel picks its text when it starts, which happens in the first frame, so the fields
        // above must be set before it.
        world.frame(1.0 / 60.0);
        EXPECT_EQ(text->text, k.shown);
        EXPECT_EQ(watch.has(Level::error, {"Instruction_Panel", "Level_Instruction_Text["}),
                  k.error);
    }
    // Leaves no mode or level number behind for the tests that run after this one.
    GameManager::Instance() = GameManager();
}
