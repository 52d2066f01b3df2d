#pragma once
// The robot's fighting controls on the screen, bound to its PlayerController as a scene editor
// binds them, with a key and a game-controller button standing for each (README lists them):
// punch/fire, aim mode, missile, car, snake, stomp, the attack-kind dropdown, special, energy
// ball, and the crosshair. Also hands the controller its camera rig (with a mouse look) and the
// camera mounts.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng
class PlayerController;
class GamePlayManager;

struct RobotCombatControlRefs {
    PlayerController* controller = nullptr;
    GamePlayManager* weapons = nullptr;  // its PlayerMissile fires the robot's missiles
    eng::Transform* aim_mount = nullptr;
    eng::GameObject* camera_rig = nullptr;
    eng::GameObject* jump_button = nullptr;  // shown and hidden with the other controls
};

// The canvas "RobotControls" beneath the HUD; returns its panel of controls.
eng::GameObject* build_robot_combat_controls(const RobotCombatControlRefs& refs);

struct GameplayWorld;
// The gameplay robot's combat rig and its controls.
void build_gameplay_robot_combat(const GameplayWorld& world);
