// The chosen robot's model and skin in the real gameplay scene: which model stays, which
// textures and colours its robot, head, car, snake and transformation objects wear (hidden ones
// too), the form weapons, the sky set-ups, and what bad indexes do.
#include <gtest/gtest.h>

#include "engine/addons/weapon_controller.hpp"
#include "engine/addons/weapon_launcher.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "game/content/robot_skins.hpp"
#include "game/content/skin_textures.hpp"
#include "game/content/sky_presets.hpp"
#include "game/core/game_manager.hpp"
#include "game/player/game_play_manager.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/selected_player.hpp"
#include "tests/support/fresh_game.hpp"
#include "tests/support/log_watch.hpp"

using eng::GameObject;
using eng::log::Level;

namespace {

// Compares names only, so hidden roots are found too. The first match in scene order wins, and
// null means that no loaded scene has such a root.
GameObject* root_named(std::string_view name) {
    for (eng::Scene* scene : eng::World::current().loaded_scenes())
        for (GameObject* root : scene->roots())
            if (root->name() == name)
                return root;
    return nullptr;
}

// Below a root, hidden objects too.
GameObject* below(const char* root, const std::string& path) {
    // A missing root gives a null transform, so it fails through the same check as a missing path
    // and the message shows both.
    GameObject* r = root_named(root);
    eng::Transform* t = r ? r->transform().find(path) : nullptr;
    EXPECT_NE(t, nullptr) << root << "/" << path;
    return t ? &t->game_object() : nullptr;
}

// A form or transformation object in whichever container holds it.
GameObject* form(const std::string& name) {
    // The name may be a path below the container, such as Robot2/Hips/Spine/Chest/Head. The
    // containers are tried in the order listed and the first match is returned; no match records a
    // failure and gives null.
    for (const char* root : {"Player_robot_components", "Player_Car_components",
                             "Player_Snake_components", "Transformations"})
        if (GameObject* r = root_named(root))
            if (eng::Transform* t = r->transform().find(name))
                return &t->game_object();
    ADD_FAILURE() << "no form " << name;
    return nullptr;
}

// The materials below `name` whose names contain `part`, hidden renderers included.
std::vector<eng::MaterialPtr> materials(const std::string& name, std::string_view part) {
    std::vector<eng::MaterialPtr> out;
    // The true argument takes in inactive children, which matters because the forms not in play
    // are hidden.
    for (eng::Renderer* r : form(name)->get_components_in_children<eng::Renderer>(true))
        for (const eng::MaterialPtr& m : r->shared_materials())
            if (m->name().find(part) != std::string::npos)
                out.push_back(m);
    // An empty result fails here; otherwise a caller looping over it would pass without having
    // checked anything.
    EXPECT_FALSE(out.empty()) << name << " has no material with " << part;
    return out;
}

void expect_textures(const std::string& name, std::string_view part, const eng::TexturePtr& t) {
    for (const eng::MaterialPtr& m : materials(name, part))
        EXPECT_EQ(m->main_texture(), t) << name << ": " << m->name();
}

// Each test gets a fresh fixture and with it a fresh game. start() must run before anything else,
// because manager and the scene's objects exist only after it.
class Skins : public ::testing::Test {
  protected:
    void start(int robot, int sky = 0) {
        // The session's choices have to be in place before the scene starts, since the scene picks
        // its model, skin and sky from them while starting.
        GameManager::Instance().CurrentPlayer = robot;
        GameManager::Instance().skyIndex = sky;
        game.start_gameplay();
        manager = GameObject::find("Player")->get_component<GamePlayManager>();
        ASSERT_NE(manager, nullptr);
    }
    test::FreshGame game;
    GamePlayManager* manager = nullptr;
};

TEST_F(Skins, Robot7PlaysModel1InItsBodyAndHeadTexturesAndItsHiddenCarInItsColour) {
    start(7);
    // The index counts models from 0 while the object names count from 1, so index 1 is Robot2 and
    // Car2. For the robots used in these tests the model is the remainder by three: 7 gives 1, 5
    // gives 2.
    EXPECT_EQ(manager->currentIndex, 1);
    EXPECT_FALSE(form("Robot1")->active_self());
    EXPECT_TRUE(form("Robot2")->active_self());
    EXPECT_FALSE(form("Robot3")->active_self());
    const SkinTextures& skin = skin_textures(7);
    expect_textures("Robot2", "_robot", skin.robot);
    expect_textures("Robot2/Hips/Spine/Chest/Head", "Head", skin.head);
    EXPECT_EQ(manager->player2_Head.get(), form("Robot2/Hips/Spine/Chest/Head"));
    // The car starts hidden and is dressed all the same.
    EXPECT_FALSE(form("Car2")->active_self());
    // The car is dressed by colour, where the robot, the head and the snake are dressed by
    // texture.
    for (const eng::MaterialPtr& m : materials("Car2", "_car"))
        EXPECT_EQ(m->color(), robot_skins()[7].car) << m->name();
    // Other models' forms keep the skins they were built in.
    for (const eng::MaterialPtr& m : materials("Car1", "_car"))
        EXPECT_EQ(m->color(), robot_skins()[0].car);
}

TEST_F(Skins, Robot5sSecondBodyPartEndsWithTheSecondPartTexture) {
    start(5);
    EXPECT_EQ(manager->currentIndex, 2);
    const SkinTextures& skin = skin_textures(5);
    // Plates_robot2 contains "_robot" as well, so the general body rule matches it too; the
    // second-part texture must be applied after that rule to remain.
    expect_textures("Robot3", "Plates_robot2", skin.robot_part2);
    expect_textures("Robot3", "Armour_robot", skin.robot);
    // If both textures were the same, the two checks above could not tell which rule had the last
    // word.
    EXPECT_NE(skin.robot, skin.robot_part2);
}

TEST_F(Skins, TheSnakeWearsScalesAndItsGurvMaterialsEndWithTheGurvTexture) {
    start(4);
    const SkinTextures& skin = skin_textures(4);
    expect_textures("Snake", "Scales_snake", skin.snake);
    expect_textures("Snake", "Belly_gurv", skin.gurv);
    // Named with both: the gurv rule comes last.
    expect_textures("Snake", "Crest_snake_gurv", skin.gurv);
    // The robot-to-snake object of the model: its snake and its robot.
    expect_textures("RobotToSnake2/Snake", "Scales_snake", skin.snake);
    // One transformation object holds two forms, so its children need the rules of the snake and
    // of the robot side by side.
    expect_textures("RobotToSnake2/Robot", "_robot", skin.robot);
}

TEST_F(Skins, ATransformationMaterialOfCarAndRobotGetsBothTheColourAndTheTexture) {
    start(10);
    // Guards the index used next: entry 0 is the robot-to-car object of the chosen model.
    ASSERT_EQ(manager->Transformations2.size(), 2u);
    EXPECT_EQ(manager->Transformations2[0].get(), form("RobotToCar2"));
    // Hull_car_robot matches the car rule and the robot rule. One sets the colour and the other
    // the texture, so neither undoes the other and both must be found on the same material.
    for (const eng::MaterialPtr& m : materials("RobotToCar2", "Hull_car_robot")) {
        EXPECT_EQ(m->color(), robot_skins()[10].car);
        EXPECT_EQ(m->main_texture(), skin_textures(10).robot);
    }
    for (const eng::MaterialPtr& m : materials("RobotToCar2/Car", "Body_car"))
        EXPECT_EQ(m->color(), robot_skins()[10].car);
}

TEST_F(Skins, TheCarsMissilesFireFromTheHiddenCarWhileTheRobotIsTheForm) {
    start(1);
    GameObject* car = form("Car2");
    // Makes sure that the car really is hidden, as the point is that its launchers fire without it
    // being the active form.
    ASSERT_FALSE(car->active_self());
    auto* weapons = car->get_component<eng::WeaponController>();
    ASSERT_NE(weapons, nullptr);
    ASSERT_FALSE(weapons->missile_launchers.empty());
    manager->CarMissile();
    for (const auto& pod : weapons->missile_launchers)
        EXPECT_EQ(pod->shots_fired(), 1);
    // Guns still at 0 after the missile call show that the two controls drive separate lists.
    for (const auto& gun : weapons->player_launchers)
        EXPECT_EQ(gun->shots_fired(), 0);
    manager->CarBullet();
    for (const auto& gun : weapons->player_launchers)
        EXPECT_EQ(gun->shots_fired(), 1);
    // The robot's own controls fire the robot's launchers.
    auto* robot_weapons = form("Robot2")->get_component<eng::WeaponController>();
    ASSERT_NE(robot_weapons, nullptr);
    manager->PlayerBullet();
    manager->PlayerMissile();
    // Checked after both calls: exactly one shot each means that neither control fired the other's
    // list, which would have given 2.
    for (const auto* list : {&robot_weapons->player_launchers, &robot_weapons->missile_launchers})
        for (const auto& l : *list)
            EXPECT_EQ(l->shots_fired(), 1);
}

TEST_F(Skins, ATransformationObjectFoldsTheRobotIntoTheCarOnceSwitchedOn) {
    start(0);
    GameObject* t = form("RobotToCar1");
    ASSERT_FALSE(t->active_self());
    t->set_active(true);
    // Two frames are enough for the transformation to take its starting pose, but not to get far
    // into it.
    game.frames(2);
    EXPECT_LT(form("RobotToCar1/Car")->transform().local_scale().z, 0.6f)
        << "the car starts small, inside the robot";
    EXPECT_NEAR(form("RobotToCar1/Robot")->transform().local_scale().y, 1.0f, 1e-3f);
    // Long enough for the fold to finish, so the values below are end poses: the car at full size
    // on the ground, the robot tipped by 85 degrees and almost flat.
    game.seconds(1.6f);
    EXPECT_NEAR(form("RobotToCar1/Car")->transform().local_position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(form("RobotToCar1/Car")->transform().local_scale().z, 1.0f, 1e-3f);
    EXPECT_NEAR(form("RobotToCar1/Robot")->transform().local_euler_angles().x, 85.0f, 0.5f)
        << "the robot has folded down into it";
    EXPECT_LT(form("RobotToCar1/Robot")->transform().local_scale().y, 0.05f);
}

TEST_F(Skins, TheRobotsMissileControlFiresTheSessionModelsMissilesThroughTheManager) {
    start(2);
    auto* pc = form("Robot3")->get_component<PlayerController>();
    ASSERT_NE(pc, nullptr);
    ASSERT_TRUE(pc->missileButton);
    auto* button = pc->missileButton->get_component<eng::Button>();
    ASSERT_NE(button, nullptr);
    // Runs the button's listeners directly, so the test covers the wiring behind the control and
    // needs no pointer or screen position.
    button->on_click.invoke();
    auto* weapons = form("Robot3")->get_component<eng::WeaponController>();
    ASSERT_FALSE(weapons->missile_launchers.empty());
    for (const auto& pod : weapons->missile_launchers)
        EXPECT_EQ(pod->shots_fired(), 1);
    // Every model carries the combat rig; the hidden ones' missiles stay put.
    for (const char* other : {"Robot1", "Robot2"}) {
        // The other models have the same controller, so a shot count of 0 shows that the click
        // reached the session's model alone.
        EXPECT_NE(form(other)->get_component<PlayerController>(), nullptr) << other;
        for (const auto& pod :
             form(other)->get_component<eng::WeaponController>()->missile_launchers)
            EXPECT_EQ(pod->shots_fired(), 0) << other;
    }
}

TEST_F(Skins, EveryRobotAndCarModelCarriesWeaponsOnBothLists) {
    // The launchers belong to the models and not to the chosen robot, so one start is enough to
    // check all six, hidden ones included.
    start(0);
    for (const char* name : {"Robot1", "Robot2", "Robot3", "Car1", "Car2", "Car3"}) {
        auto* weapons = form(name)->get_component<eng::WeaponController>();
        ASSERT_NE(weapons, nullptr) << name;
        EXPECT_FALSE(weapons->player_launchers.empty()) << name;
        EXPECT_FALSE(weapons->missile_launchers.empty()) << name;
    }
}

TEST_F(Skins, TheSessionsSkyIndexSwitchesOnItsLightingAndSkySetUp) {
    start(0, 2);
    EXPECT_TRUE(below("Sky Setups", "Sky Night")->active_self());
    EXPECT_FALSE(below("Sky Setups", "Sky Day")->active_self());
    // The set-up object and the global render settings are separate results of the choice, so both
    // are checked.
    EXPECT_EQ(eng::RenderSettings::current().skybox->name(), "Sky Night");
    ASSERT_GE(manager->directionalLights_skyBox.size(), 4u);
}

TEST_F(Skins, ASkyIndexOutsideTheSetUpsIsAnErrorAndSwitchesNothingOn) {
    // Opened before start(), because the message is logged while the scene starts.
    test::LogWatch log;
    start(0, 9);
    EXPECT_TRUE(log.has(Level::error, {"GamePlayManager", "directionalLights_skyBox[9]"}));
    // No set-up is active at all, so a bad index does not fall back to the first sky.
    for (const auto& setup : manager->directionalLights_skyBox)
        EXPECT_FALSE(setup->active_self());
}

TEST_F(Skins, ARobotIndexOutsideTheRobotsPlaysModel0WithAWarning) {
    test::LogWatch log;
    start(14);
    // The fallback is fixed at model 0. Taking the remainder would have given 2 for 14, which is
    // why Robot3 is checked as hidden too.
    EXPECT_EQ(manager->currentIndex, 0);
    EXPECT_TRUE(form("Robot1")->active_self());
    EXPECT_FALSE(form("Robot2")->active_self());
    EXPECT_FALSE(form("Robot3")->active_self());
    EXPECT_TRUE(log.has(Level::warning, {"GamePlayManager", "robot index 14"}));
    // Every list read at 14 is named; the materials keep the skin they were built in.
    EXPECT_TRUE(log.has(Level::error, {"RobotTextures[14]"}));
    EXPECT_TRUE(log.has(Level::error, {"Carclrs[14]"}));
    EXPECT_TRUE(log.has(Level::error, {"SnakeTexturesGurv[14]"}));
    // Robot1 still wears the texture of robot 0, so the failed reads have not cleared it.
    expect_textures("Robot1", "_robot", skin_textures(0).robot);
}

TEST_F(Skins, AShortOrUnsetListEntryIsAnErrorAndTheMaterialKeepsWhatItHas) {
    start(8);
    GameObject* robot = form("Robot3");
    // Remembered before the lists are damaged; start() has already dressed the robot once, so this
    // is robot 8's proper texture.
    const eng::TexturePtr before = materials("Robot3", "Plates_robot2").front()->main_texture();
    // Three kinds of bad entry at once: a list too short for index 8, an empty list and a null
    // entry inside a list that is long enough.
    manager->RobotTextures2Part2.resize(3);
    manager->Carclrs.clear();
    manager->SnakeTextures[8] = nullptr;
    // Opened after start(), so the lines found come from the second pass over the damaged lists.
    test::LogWatch log;
    manager->TextureSelection();
    EXPECT_TRUE(log.has(Level::error, {"RobotTextures2Part2[8]", "3 entries"}));
    EXPECT_TRUE(log.has(Level::error, {"Carclrs[8]"}));
    EXPECT_TRUE(log.has(Level::error, {"SnakeTextures[8]", "not set"}));
    EXPECT_EQ(materials("Robot3", "Plates_robot2").front()->main_texture(), before);
    EXPECT_TRUE(robot->active_self());
    // The null entry did not replace the scales: the texture from the first pass is still there,
    // and the earlier errors did not stop the pass with an exception.
    expect_textures("Snake", "Scales_snake", skin_textures(8).snake);
}

TEST_F(Skins, SelectedPlayerPutsTheRobotsWholeMaterialsOnTheModelsRenderers) {
    start(4);
    auto* selected = GameObject::find("Player")->get_component<Selected_Player>();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Robot_Mesh.get(),
              form("Robot2/Hips/Spine/Chest")->get_component<eng::Renderer>());
    EXPECT_EQ(selected->Robot_Mesh->shared_material()->main_texture(), skin_textures(4).robot);
    EXPECT_EQ(selected->Car_Mesh->shared_material()->color(), robot_skins()[4].car);
    EXPECT_EQ(selected->snake_robo_to_snake->shared_material()->main_texture(),
              skin_textures(4).snake);
    // Each renderer has a copy of its own.
    EXPECT_NE(selected->Robot_Mesh->shared_material(), selected->player_robot_variations[4]);
    EXPECT_NE(selected->Robot_Mesh->shared_material(),
              selected->Robo_robo_to_car->shared_material());
}

TEST_F(Skins, SelectedPlayerNamesAShortListOrAnUnsetRendererAndLeavesThatRendererAlone) {
    start(11);
    auto* selected = GameObject::find("Player")->get_component<Selected_Player>();
    ASSERT_NE(selected, nullptr);
    // Applying puts a new copy on a renderer, so an unchanged pointer afterwards proves that this
    // one was left alone; comparing textures could not show it.
    const eng::MaterialPtr robot_before = selected->Robot_Mesh->shared_material();
    // Leaves entries 0 to 4, so index 11 lies outside this list while the other lists stay whole.
    selected->player_robot_variations.resize(5);
    selected->Snake_Mesh = nullptr;
    test::LogWatch log;
    selected->ApplySelectedPlayer();
    EXPECT_TRUE(log.has(Level::error, {"Selected_Player", "player_robot_variations[11]"}));
    // Reported in the same call as the short list, so the first problem does not end the work on
    // the remaining renderers.
    EXPECT_TRUE(log.has(Level::error, {"Selected_Player", "Snake_Mesh"}));
    EXPECT_EQ(selected->Robot_Mesh->shared_material(), robot_before);
    EXPECT_EQ(selected->Car_Mesh->shared_material()->color(), robot_skins()[11].car);
}

}  // namespace
