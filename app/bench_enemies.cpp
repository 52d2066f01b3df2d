/*
 * Builds the crowded gameplay scene that several benches share. start_with_enemies loads the
 * level, runs one frame, places the enemies in rings and then sends the player's robot round a
 * circle by attaching BenchCircler to it. The still variant goes through the same steps and
 * differs only in the components it disables, which keeps the two comparable.
 */
#include "app/bench_enemies.hpp"

#include <cmath>

#include "engine/addons/weapon_launcher.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "game/content/enemy_parts.hpp"
#include "game/content/enemy_robot.hpp"
#include "game/core/game_manager.hpp"
#include "game/enemies/enemy_gun.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/player/damage_script_player.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/scenes/gameplay_world.hpp"

namespace {

constexpr int enemy_count = 50;
// The robot runs round this circle, so the enemies keep chasing it and those in range shoot.
constexpr float circle_radius = 18.0f;
// Together with the radius this gives 3 / 18, or one sixth of a radian per second, so a full round
// takes about 38 seconds.
constexpr float circle_speed = 3.0f;  // metres per second
const eng::Vector3 circle_centre{0.0f, 0.0f, 0.0f};

class BenchCircler final : public eng::Behaviour {
    ENG_COMPONENT(BenchCircler)

    void update() override {
        angle_ += circle_speed / circle_radius * eng::Time::delta_time();
        // Writes the position outright from the angle, with height 0, so movement made by other
        // code does not accumulate. The first update jumps the robot to near z = 18, wherever it
        // stood.
        transform().set_position(circle_centre + eng::Vector3(circle_radius * std::sin(angle_),
                                                              0.0f,
                                                              circle_radius * std::cos(angle_)));
    }

  private:
    float angle_ = 0.0f;
};

}  // namespace

void start_with_enemies(eng::World& world, bool moving) {
    GameManager& gm = GameManager::Instance();
    gm.freeMode = gm.survivalMode = gm.fpsMode = false;
    gm.CurrentLevel = 1;
    world.load_scene_now("GamePlay");
    // The scene's first frame chooses the current robot, which run_player_in_circle looks up at
    // the end.
    world.frame(eng::TimeState::fixed_delta);
    eng::Construction batch;
    for (int i = 0; i < enemy_count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / enemy_count;
        // Five rings at 6, 13, 20, 27 and 34 metres, ten enemies on each, while the angle moves on
        // by a fiftieth of a turn per enemy. Enemy 7 stands at 20 metres.
        const float r = 6.0f + static_cast<float>(i % 5) * 7.0f;
        eng::GameObject* enemy =
            world.instantiate(enemy_robot_prefab,
                              circle_centre + eng::Vector3(r * std::sin(a), 0.0f, r * std::cos(a)),
                              eng::quat_identity());
        if (!enemy)
            continue;
        // The outermost enemy is at most 34 + 18 = 52 metres from the running robot, so a
        // detection radius of 80 covers every starting place.
        tune_enemy(*enemy, {.Detection_Radius = 80.0f,
                            .Attack_Radius = 12.0f,
                            .wanderRadius = 10.0f,
                            .wanderTimer = 3.0f});
        if (!moving) {
            // Disabled rather than removed, so the objects stay in the scene. The lookups are used
            // unchecked: the prefab must carry all three components.
            enemy->get_component<Robot_AI>()->set_enabled(false);
            enemy->get_component<Enemy_Gun>()->set_enabled(false);
            enemy->get_component<eng::NavMeshAgent>()->set_enabled(false);
        }
    }
    run_player_in_circle();
}

void run_player_in_circle() {
    // Does nothing when the player, its handler or the current robot is absent, so callers must
    // have loaded the scene and run a frame first.
    if (eng::GameObject* forms = eng::GameObject::find("Player"))
        if (auto* h = forms->get_component<Transformation_Handler>())
            if (eng::GameObject* robot = h->CurrentPlayer.get()) {
                robot->add_component<BenchCircler>();
                // It takes the hits but never dies, so the chase lasts the whole run.
                if (auto* health = robot->get_component<Damage_Script_Player>())
                    eng::destroy(health);
            }
}

BenchScenario gameplay_enemies_bench() {
    return {"gameplay-enemies", 600, [](eng::World& w) { start_with_enemies(w, true); }};
}

BenchScenario gameplay_enemies_still_bench() {
    return {"gameplay-enemies-still", 600, [](eng::World& w) { start_with_enemies(w, false); }};
}
