#include "app/bench_combat.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/driver_dummy_enemy.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/math/rotation.hpp"
#include "game/core/game_manager.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/scenes/gameplay_world.hpp"

namespace {

// Plays the robot's attacks by the clock: two seconds of punches, two of aimed shots (one a
// tenth of a second), and an energy ball each second throughout.
class BenchFighter final : public eng::Behaviour {
    ENG_COMPONENT(BenchFighter)

    void update() override {
        auto* pc = game_object().get_component<PlayerController>();
        if (!pc)
            return;
        ++frame_;
        ++frames_fought;
        const bool aiming_phase = (frame_ / 120) % 2 == 1;
        if (aiming_phase != pc->shootingMode)
            pc->GroundShootingMode();
        eng::Input::current().set_button("FireBullets", !aiming_phase || frame_ % 6 < 3);
        if (aiming_phase && frame_ % 6 == 0)
            pc->ShootBullet();
        if (frame_ % 60 == 0)
            pc->Hadookin_attack();
    }

    // Frames it played (added after the setup's frames: the run's, so the check's proof that
    // it fought throughout).
    std::int64_t frames_fought = 0;

  private:
    int frame_ = 0;
};

// A second of punches lands on the dummies around it.
constexpr std::int64_t fight_proof_frames = 60;

std::size_t dummy_hits() {
    std::size_t hits = 0;
    for (eng::GameObject* dummy : eng::GameObject::find_objects_with_tag("Enemy"))
        hits += damage_received(*dummy);
    return hits;
}

// The robot the player plays now, the one the fighter must drive.
eng::GameObject* active_robot() {
    eng::GameObject* forms = eng::GameObject::find("Player");
    auto* handler = forms ? forms->get_component<Transformation_Handler>() : nullptr;
    return handler ? handler->CurrentPlayer.get() : nullptr;
}

std::string check_fighter(std::int64_t frames_run) {
    eng::GameObject* robot = active_robot();
    if (!robot)
        return "no current player";
    if (!robot->active_in_hierarchy())
        return "the current player '" + robot->name() + "' is inactive";
    auto* fighter = robot->get_component<BenchFighter>();
    if (!fighter)
        return "no fighter on the current player '" + robot->name() + "'";
    if (!robot->get_component<PlayerController>())
        return "the current player '" + robot->name() + "' has no PlayerController";
    if (fighter->frames_fought < frames_run)
        return "the fighter played " + std::to_string(fighter->frames_fought) + " of " +
               std::to_string(frames_run) + " frames";
    if (frames_run >= fight_proof_frames && dummy_hits() == 0)
        return "the robot fought " + std::to_string(frames_run) + " frames and hit nothing";
    return {};
}

// The mode flags and level are set before the scene loads, so that the scene is built with them
// and not with values left from elsewhere.
void start_gameplay(eng::World& world) {
    GameManager& gm = GameManager::Instance();
    gm.freeMode = false;
    gm.survivalMode = false;
    gm.fpsMode = false;
    gm.CurrentLevel = 1;
    world.load_scene_now("GamePlay");
}

void start_fighting(eng::World& world) {
    start_gameplay(world);
    {
        eng::Construction batch;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.785398f;
            world.instantiate(
                "DummyEnemy",
                player_spawn_position + eng::Vector3(4.0f * std::sin(a), 0.0f, 4.0f * std::cos(a)),
                eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    // The robot is chosen by the scene's first frame.
    world.frame(eng::TimeState::fixed_delta);
    if (eng::GameObject* robot = active_robot())
        robot->add_component<BenchFighter>();
}

}  // namespace

BenchScenario gameplay_idle_bench() {
    return {"gameplay-idle", 600, start_gameplay};
}

BenchScenario gameplay_combat_bench() {
    return {"gameplay-combat", 600, start_fighting,
            [](eng::World&, nlohmann::ordered_json& out) { out["hits"] = dummy_hits(); },
            [](eng::World&, std::int64_t frames_run) { return check_fighter(frames_run); }};
}
