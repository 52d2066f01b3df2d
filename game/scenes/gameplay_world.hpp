#pragma once
// The gameplay scene's world around the player: ground and buildings on the environment layer,
// the player's robots (one per model) and other forms at the spawn place, and the follow-camera
// rig behind the session's robot.
#include <array>
#include <vector>

#include <string>
#include "engine/math/rect.hpp"

#include "engine/math/color.hpp"
#include "engine/render/material.hpp"

#include "engine/math/vector.hpp"
#include "game/scenes/gameplay_forms.hpp"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

inline constexpr eng::Vector3 player_spawn_position{0.0f, 0.0f, -50.0f};

struct GameplayWorld {
    std::array<eng::GameObject*, 3> robots{};  // the robot form of each model
    eng::GameObject* robot = nullptr;          // the session's model's robot
    eng::GameObject* camera_rig = nullptr;     // FollowCamera, ShakeObject, CamStats
    eng::GameObject* camera = nullptr;         // "Main Camera", two levels below the rig
    GameplayForms forms;                       // with the form switcher
};

// Robot model `model` ("Robot<model + 1>") with its body, capsule, rotation-frozen rigid body,
// animator, locomotion components and weapons, standing at `position` and steering relative to
// `cam` (none: world axes).
eng::GameObject* build_player_robot(eng::GameObject* parent, const eng::Vector3& position,
                                    eng::Transform* cam, int model = 0);
// "CameraRig" / "Pivot" / "Main Camera" following `target`, its line of sight blocked by the
// environment layer.
eng::GameObject* build_camera_rig(eng::GameObject* target);
// A flat strip lying on the ground (a road, a pavement, a path), drawn over it and casting no
// shadow; `size` is across and along its yaw.
void ground_strip(const std::string& name, eng::GameObject* parent, const eng::Vector3& centre,
                  const eng::Vector2& size, eng::MaterialPtr m, float yaw = 0.0f);
// A static bevelled building standing on the ground with its footprint centred on `base`: a
// facade of that tint with windows, a concrete roof, on the environment layer.
eng::GameObject* build_building(const std::string& name, const eng::Vector3& base,
                                const eng::Vector3& size, const eng::Color& color);
// The grass ground (2.4 km square, a static collider on the environment layer), drawn open
// where `covered` (rectangles of X and Z) lies under something else.
eng::GameObject* build_ground(const std::vector<eng::Rect>& covered = {});
// Ground, the street with its pavements and kerb, buildings and props, all static colliders on
// the environment layer; the ground is also left open under `also_covered`.
void build_town(const std::vector<eng::Rect>& also_covered = {});
// The on-screen joystick ("Horizontal", "Vertical"), the look pad ("Mouse X", "Mouse Y") and
// the jump button, beneath the HUD.
void build_touch_controls();
// Everything above: town, touch controls, the forms at the spawn place (gameplay_forms.hpp),
// the camera rig on the player's current form.
GameplayWorld build_gameplay_world(const std::vector<eng::Rect>& also_covered = {});
