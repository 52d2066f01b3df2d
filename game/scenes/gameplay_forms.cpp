/*
 * Builds the player's cars, snake and transformation objects as hidden forms at the given
 * position, then makes the "Player" object whose components work on them. A single GameplayForms
 * value carries the pointers through: the loop over the models fills it first, and the helpers
 * that add the material dressing and the form switcher then read it, so they have to run last. The
 * session's robot, taken from GameManager while building, decides the car handling and which model
 * the dressing points at.
 */
#include "game/scenes/gameplay_forms.hpp"

#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/render/renderer.hpp"
#include "game/camera/sky_setup.hpp"
#include "game/content/car_driving.hpp"
#include "game/content/part_mesh.hpp"
#include "game/content/robot_car.hpp"
#include "game/content/robot_skin_lists.hpp"
#include "game/content/robot_skins.hpp"
#include "game/content/robot_snake.hpp"
#include "game/content/robot_transformations.hpp"
#include "game/content/skin_textures.hpp"
#include "game/content/sky_presets.hpp"
#include "game/content/spawn_points.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/layers.hpp"
#include "game/player/damage_script_player.hpp"
#include "game/player/game_play_manager.hpp"
#include "game/player/selected_player.hpp"
#include "game/player/transformation_handler.hpp"

using eng::GameObject;

namespace {

// Gives a freshly built form the tag, layer and place that all of them share, and returns the same
// object so the call can wrap a builder. The form is left inactive, so building it shows nothing.
GameObject* hidden_form(GameObject* form, const eng::Vector3& position) {
    form->set_tag("Player");
    form->set_layer(Layers::Player);
    form->transform().set_position(position);
    form->set_active(false);
    return form;
}

// The figures of the session's robot (robot 0's for an index outside the robots).
const RobotSkin& session_robot() {
    // Both bounds are tested before the cast: an index of -1 turned into size_t would be a huge
    // number and read far outside the list.
    const int c = GameManager::Instance().CurrentPlayer;
    return robot_skins()[static_cast<std::size_t>(c >= 0 && c < robot_count ? c : 0)];
}

// Every skin list holds all twelve robots, so any robot index reads its own entry.
void fill_skins(GamePlayManager& m) {
    // The loop appends, so entry c is robot c's head only if the list was empty before; a second
    // call on the same manager would make it twice as long.
    fill_robot_skin_lists(m);
    for (int c = 0; c < robot_count; ++c)
        m.robot2_headTextures.push_back(skin_textures(c).head);
}

// An empty path means the root itself, as for a car whose renderer sits on its top object. A path
// that isn't found, or an object without a renderer, gives null; the root must not be null.
eng::Renderer* renderer_at(GameObject* root, std::string_view path) {
    eng::Transform* t = path.empty() ? &root->transform() : root->transform().find(path);
    return t ? t->game_object().get_component<eng::Renderer>() : nullptr;
}

// The whole-material dressing of the session's model: each variation is the material its
// renderer's first slot holds (the robot's chest armour, the car's paint, the snake's head
// scales) in robot c's skin, so it agrees with what the manager sets.
void add_selected_player(GameObject& parent, const GameplayForms& f) {
    auto* selected = parent.add_component<Selected_Player>();
    // The three lists grow together, so index c is the same robot in each. The car gets no
    // texture, only the car entry of the robot's skin.
    for (int c = 0; c < robot_count; ++c) {
        const SkinTextures& t = skin_textures(c);
        selected->player_robot_variations.push_back(skin_material("Armour_robot", t.robot));
        selected->player_snake_variations.push_back(skin_material("Scales_snake", t.snake));
        selected->player_car_variations.push_back(
            skin_material("Body_car", nullptr, robot_skins()[static_cast<std::size_t>(c)].car));
    }
    // Used as an index into arrays of three, so the model has to be 0, 1 or 2.
    const auto m =
        static_cast<std::size_t>(GamePlayManager::model_of(GameManager::Instance().CurrentPlayer));
    constexpr std::string_view chest = "Hips/Spine/Chest";
    selected->Robot_Mesh = renderer_at(f.robots[m], chest);
    selected->Car_Mesh = renderer_at(f.cars[m], "");
    selected->Snake_Mesh = renderer_at(f.snake, "Head");
    // A transformation object holds both shapes, so these paths begin with the child for the
    // shape: "Robot", "Car" or "Snake".
    selected->Robo_robo_to_car = renderer_at(f.robot_to_car[m], "Robot/Hips/Spine/Chest");
    selected->Car_robo_to_car = {renderer_at(f.robot_to_car[m], "Car")};
    selected->snake_robo_to_snake = renderer_at(f.robot_to_snake[m], "Snake/Head");
    selected->Robo_robo_to_snake = renderer_at(f.robot_to_snake[m], "Robot/Hips/Spine/Chest");
}

Transformation_Handler* add_form_switcher(GameObject& parent, const GameplayForms& f) {
    auto* h = parent.add_component<Transformation_Handler>();
    // Entry m of both lists belongs to model m, the same order as the arrays in GameplayForms.
    for (std::size_t m = 0; m < f.robots.size(); ++m) {
        h->Robot_to_Car_anim.push_back(f.robot_to_car[m]);
        h->Robot_to_Snake_anim.push_back(f.robot_to_snake[m]);
    }
    h->Player_snake = f.snake;
    h->Player_robot_components = f.robot_container;
    h->Player_Car_components = f.car_container;
    h->Player_Snake_components = f.snake_container;
    h->GP = f.manager;
    GameObject* places = GameObject::create("SpawnPoints");
    for (const std::optional<SpawnPlace>& p : player_spawn_places()) {
        // A place without a value still adds a null entry, so list positions keep matching
        // player_spawn_places(): if the second of three is empty, the third stays at index 2.
        GameObject* point = p ? GameObject::create(p->name, places) : nullptr;
        if (point)
            point->transform().set_position(p->position);
        h->spawnpoints.push_back(point);
    }
    return h;
}

}  // namespace

GameplayForms build_gameplay_forms(GameObject* robot_container,
                                   const std::array<GameObject*, 3>& robots,
                                   const eng::Vector3& position) {
    GameplayForms f;
    f.robots = robots;
    f.robot_container = robot_container;
    f.car_container = GameObject::create("Player_Car_components");
    f.snake_container = GameObject::create("Player_Snake_components");
    GameObject* transformations = GameObject::create("Transformations");
    // Names count from one while indexes count from zero: model 0 gives "Car1", "RobotToCar1" and
    // "RobotToSnake1". The arrays have three places, so robot_models must not exceed 3.
    for (int m = 0; m < robot_models; ++m) {
        const auto i = static_cast<std::size_t>(m);
        const std::string n = std::to_string(m + 1);
        f.cars[i] = hidden_form(build_robot_car(m, "Car" + n, f.car_container), position);
        // Enemy fire hurts every form, or changing form would make the player invincible.
        f.cars[i]->add_component<Damage_Script_Player>();
        // All the cars get the figures of the session's robot; only the model index differs
        // between them.
        add_car_driving(*f.cars[i], car_handling(m, session_robot()));
        f.robot_to_car[i] =
            hidden_form(build_robot_to_car(m, "RobotToCar" + n, transformations), position);
        f.robot_to_snake[i] =
            hidden_form(build_robot_to_snake(m, "RobotToSnake" + n, transformations), position);
    }
    f.snake = hidden_form(build_robot_snake("Snake", f.snake_container), position);
    f.snake->add_component<Damage_Script_Player>();
    // Only these two containers are hidden; the robot container stays as the caller left it.
    f.car_container->set_active(false);
    f.snake_container->set_active(false);

    GameObject* parent = GameObject::create("Player");
    auto* manager = parent->add_component<GamePlayManager>();
    // Only the robot at index 1 has its head handed over; if the path is missing, player2_Head is
    // left unset.
    if (eng::Transform* head = robots[1]->transform().find("Hips/Spine/Chest/Head"))
        manager->player2_Head = &head->game_object();
    for (std::size_t i = 0; i < 3; ++i) {
        manager->Player.push_back(robots[i]);
        manager->PlayerCar.push_back(f.cars[i]);
    }
    manager->PlayerSnake = f.snake;
    // Each list holds the car transformation first and the snake one second.
    manager->Transformations1 = {f.robot_to_car[0], f.robot_to_snake[0]};
    manager->Transformations2 = {f.robot_to_car[1], f.robot_to_snake[1]};
    manager->Transformations3 = {f.robot_to_car[2], f.robot_to_snake[2]};
    fill_skins(*manager);

    GameObject* setups = GameObject::create("Sky Setups");
    // One set-up per preset in the order of sky_presets(), so a position in the manager's list is
    // also the preset's position.
    for (const SkyPreset& p : sky_presets()) {
        GameObject* setup = GameObject::create(p.name, setups);
        setup->add_component<SkySetup>()->Preset = p.name;
        setup->set_active(false);
        manager->directionalLights_skyBox.push_back(setup);
    }
    // Must be set before add_form_switcher, which copies it into the switcher's GP; set later, the
    // switcher would keep a null manager.
    f.manager = manager;
    add_selected_player(*parent, f);
    f.switcher = add_form_switcher(*parent, f);
    return f;
}
