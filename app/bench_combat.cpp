/*
 * Sets up the gameplay scene in two variants that share start_gameplay(), so they differ only by
 * what the combat one adds. That one places a ring of dummies and attaches a behaviour to the
 * robot which drives its attacks by counting frames. Counting frames instead of time makes each
 * run issue the same attacks on the same frames.
 */
#include "app/bench_combat.hpp"

#include <cmath>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/math/rotation.hpp"
#include "game/core/game_manager.hpp"
#include "game/player/player_controller.hpp"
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
        // Counted only while the controller is present, so the attack pattern starts with the
        // first frame that can use it.
        ++frame_;
        // Frames 1 to 119 punch, 120 to 239 aim, 240 to 359 punch again, and so on.
        const bool aiming_phase = (frame_ / 120) % 2 == 1;
        // Called only when the controller's mode differs from the phase, so normally just at a
        // phase change.
        if (aiming_phase != pc->shootingMode)
            pc->GroundShootingMode();
        // While punching the button stays down. While aiming it is down for three frames and up
        // for three, so frames 120 to 122 hold it, 123 to 125 release it, and the shots fall on
        // 120, 126 and so on.
        eng::Input::current().set_button("FireBullets", !aiming_phase || frame_ % 6 < 3);
        if (aiming_phase && frame_ % 6 == 0)
            pc->ShootBullet();
        if (frame_ % 60 == 0)
            pc->Hadookin_attack();
    }

  private:
    int frame_ = 0;
};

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

}  // namespace

BenchScenario gameplay_idle_bench() {
    return {"gameplay-idle", 600, start_gameplay};
}

BenchScenario gameplay_combat_bench() {
    return {
        "gameplay-combat", 600, [](eng::World& world) {
            start_gameplay(world);
            eng::Construction batch;
            for (int i = 0; i < 8; ++i) {
                // An eighth of a turn per dummy, in radians: number 2 is at about 1.57, which puts
                // it 4 units along x from the spawn point.
                const float a = static_cast<float>(i) * 0.785398f;
                world.instantiate("DummyEnemy",
                                  player_spawn_position +
                                      eng::Vector3(4.0f * std::sin(a), 0.0f, 4.0f * std::cos(a)),
                                  eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
            }
            if (eng::GameObject* robot = eng::GameObject::find("Player_robot_components/Robot1"))
                robot->add_component<BenchFighter>();
        }};
}
