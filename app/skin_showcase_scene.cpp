/*
 * Lays out the robots, one car and the snake in front of a fixed camera. The three robot models
 * are built first and handed to build_gameplay_forms, which returns the cars and the snake with
 * their containers. The current player's number then picks the car to place and switch on.
 */
#include "app/skin_showcase_scene.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "game/content/gameplay_prefabs.hpp"
#include "game/content/robot_model.hpp"
#include "game/core/game_manager.hpp"
#include "game/player/game_play_manager.hpp"
#include "game/scenes/gameplay_forms.hpp"

namespace {

using namespace eng;

void build_showcase() {
    Construction batch;
    GameObject* cam = GameObject::create("Main Camera");
    cam->set_tag("MainCamera");
    // A yaw of 184 degrees looks back along -z from z = 6.2, towards the origin where the robots
    // stand.
    cam->transform().set_position_and_rotation({0.4f, 2.2f, 6.2f}, euler(12.0f, 184.0f, 0.0f));
    cam->add_component<Camera>()->field_of_view = 50.0f;
    GameObject* sun = GameObject::create("Sun");
    RenderSettings::current().sun = Ref<Light>(sun->add_component<Light>());

    GameObject* ground = GameObject::create("Ground");
    ground->add_component<MeshFilter>()->set_mesh(make_plane(Vector2{60.0f}, 4));
    auto ground_mat = std::make_shared<Material>("Ground");
    ground_mat->set_color({0.42f, 0.46f, 0.4f, 1.0f});
    ground->add_component<MeshRenderer>()->set_shared_material(ground_mat);

    // Done before the forms are built; keep this ahead of build_gameplay_forms.
    register_gameplay_prefabs(World::current());
    GameObject* forms = GameObject::create("Player_robot_components");
    std::array<GameObject*, 3> robots{};
    for (int m = 0; m < 3; ++m) {
        robots[static_cast<std::size_t>(m)] =
            build_robot_model(m, "Robot" + std::to_string(m + 1), forms);
        robots[static_cast<std::size_t>(m)]->transform().set_local_rotation(euler(0, -15, 0));
    }
    const GameplayForms f = build_gameplay_forms(forms, robots, Vector3(0.0f));
    // Maps the session's player to a model index, which must stay within the range of f.cars.
    const auto m =
        static_cast<std::size_t>(GamePlayManager::model_of(GameManager::Instance().CurrentPlayer));
    f.cars[m]->transform().set_position_and_rotation({-3.4f, 0.0f, -1.8f}, euler(0, -35, 0));
    // The container and the car inside it are switched on separately, and likewise for the snake
    // below.
    f.car_container->set_active(true);
    f.cars[m]->set_active(true);
    f.snake->transform().set_position_and_rotation({1.6f, 0.0f, 0.6f}, euler(0, -70, 0));
    f.snake_container->set_active(true);
    f.snake->set_active(true);
}

}  // namespace

void register_skin_showcase_scene(World& world) {
    world.register_scene("SkinShowcase", 123, [](Scene&) { build_showcase(); });
}
