/*
 * Turns the shared snake body into a hostile enemy: its materials are swapped, an animator with
 * two looping wave clips is added, then the enemy parts and the melee attack. The hostile
 * materials and the controller are made on first use and shared by the snakes built here.
 * Recolouring comes before the enemy parts are added, so only the body's own renderers are
 * visited, and the kind's tuning is applied last, once the attack is in place.
 */
#include "game/content/enemy_snake.hpp"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/content/animator_files.hpp"
#include "game/content/enemy_kinds.hpp"
#include "game/content/enemy_parts.hpp"
#include "game/content/part_mesh.hpp"
#include "game/content/robot_snake.hpp"
#include "game/enemies/enemy_melee.hpp"

namespace {

// The hostile finish of each of the snake body's materials.
eng::MaterialPtr hostile(const eng::MaterialPtr& m) {
    static const std::map<std::string, eng::MaterialPtr> by_name = [] {
        std::map<std::string, eng::MaterialPtr> out = {
            {"Scales_snake", skin_material("Scales_enemy", nullptr, {0.5f, 0.06f, 0.05f, 1.0f})},
            {"Belly_gurv", skin_material("Belly_enemy", nullptr, {0.07f, 0.07f, 0.08f, 1.0f})},
            {"Crest_snake_gurv",
             skin_material("Crest_enemy", nullptr, {0.15f, 0.15f, 0.16f, 1.0f})},
            {"Eyes_snake", skin_material("Eyes_enemy", nullptr, {1.0f, 0.85f, 0.1f, 1.0f})},
        };
        out["Eyes_snake"]->set_color("_EmissionColor", {1.0f, 0.8f, 0.1f, 1.0f});
        return out;
    }();
    // A null material, or one whose name is not in the table, comes back unchanged, so a new
    // material on the snake body keeps its own finish until it gets an entry here.
    auto it = m ? by_name.find(m->name()) : by_name.end();
    return it != by_name.end() ? it->second : m;
}

// Yaw of each segment (degrees) as a wave travelling from head to tail.
std::shared_ptr<eng::AnimationClip> wave_clip(const char* name, float length, float head_sway,
                                              float body_wave) {
    auto clip = std::make_shared<eng::AnimationClip>(name, length, true);
    constexpr int samples = 12;
    const float tau = 2.0f * std::numbers::pi_v<float>;
    // Thirteen keys cover both ends of the clip; the sines at t = 0 and t = 1 are equal, so the
    // loop closes without a jerk.
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / samples;
        clip->add_rotation_key("Head", t * length,
                               eng::euler(0.0f, head_sway * std::sin(tau * t), 0.0f));
        std::string path;
        for (int s = 1; s <= snake_segments; ++s) {
            // The path gains one level per pass ("Segment1", then "Segment1/Segment2"), because
            // each segment is addressed as a child of the one before it.
            path += (s > 1 ? "/Segment" : "Segment") + std::to_string(s);
            // Each segment lags the one ahead by 0.12 of a cycle. In "Crawl" at t = 0, segment 1
            // gets 16 * sin(-43.2 degrees), about -11 degrees.
            const float yaw = body_wave * std::sin(tau * (t - 0.12f * static_cast<float>(s)));
            clip->add_rotation_key(path, t * length, eng::euler(0.0f, yaw, 0.0f));
        }
    }
    return clip;
}

std::shared_ptr<eng::AnimatorController> make_snake_controller() {
    return load_animator("animators/enemy_snake",
                         clips_by_name({wave_clip("Coiled", 2.0f, 12.0f, 3.0f),
                                        wave_clip("Crawl", 0.8f, 6.0f, 16.0f)}),
                         snake_parameters::all);
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> enemy_snake_controller() {
    static const std::shared_ptr<const eng::AnimatorController> controller =
        make_snake_controller();
    return controller;
}

eng::GameObject* build_enemy_snake() {
    eng::GameObject* snake = build_snake_body("EnemySnake");
    for (eng::MeshRenderer* r : snake->get_components_in_children<eng::MeshRenderer>(true)) {
        // This works on a copied list of slots and puts other materials in them; the body's
        // original material objects are not modified.
        std::vector<eng::MaterialPtr> ms = r->shared_materials();
        for (eng::MaterialPtr& m : ms)
            m = hostile(m);
        r->set_shared_materials(std::move(ms));
    }
    snake->add_component<eng::Animator>()->set_controller(enemy_snake_controller());
    add_enemy_parts(*snake, {.prefab = enemy_snake_prefab,
                             .is_snake = true,
                             .radius = 0.5f,
                             .height = 1.0f,
                             .bar_height = 1.5f});
    // It closes in and bites.
    snake->add_component<Enemy_Melee>();
    apply_enemy_kind(*snake, enemy_kind("snake"), level_difficulty());
    return snake;
}
