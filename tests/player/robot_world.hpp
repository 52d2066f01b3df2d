#pragma once
// The game's robot standing on a ground box at the origin, facing +z, with a plain camera object
// (no follow camera) 5 m behind it at `camera_yaw` degrees, in a world of its own.
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/player/third_person_character.hpp"
#include "game/player/third_person_user_control.hpp"

namespace test {

inline constexpr float frame_seconds = 1.0f / 60.0f;

struct RobotWorld {
    explicit RobotWorld(float camera_yaw = 0.0f);

    void frames(int n);
    eng::Input& input() { return eng::Input::current(); }
    eng::Vector3 position() const { return robot->transform().position(); }
    float yaw() const;  // -180..180
    // A static box on the environment layer.
    eng::GameObject* block(const std::string& name, const eng::Vector3& center,
                           const eng::Vector3& size);
    std::vector<std::string> errors_since(std::uint64_t seq) const;

    eng::World world;
    eng::GameObject* camera = nullptr;
    eng::GameObject* robot = nullptr;
    ThirdPersonCharacter* character = nullptr;
    ThirdPersonUserControl* control = nullptr;
    eng::Rigidbody* body = nullptr;
    eng::Animator* animator = nullptr;
    eng::CapsuleCollider* capsule = nullptr;
};

}  // namespace test
