#pragma once
// The animator parameters the game's code sets and reads, by graph: the names stay as the graphs
// in assets/animators/ write them, once here. A graph is checked against its list when it is set
// up (see load_animator), so a renamed parameter is an error naming the file, not a silent no-op.
#include <array>
#include <string_view>

#include "engine/animation/animator_controller.hpp"

struct AnimatorParameterName {
    const char* name;
    eng::AnimatorParameterType type;
    constexpr operator std::string_view() const { return name; }
};

namespace robot_parameters {
using enum eng::AnimatorParameterType;
inline constexpr AnimatorParameterName Forward{"Forward", Float};
inline constexpr AnimatorParameterName Turn{"Turn", Float};
inline constexpr AnimatorParameterName Jump{"Jump", Float};
inline constexpr AnimatorParameterName JumpLeg{"JumpLeg", Float};
inline constexpr AnimatorParameterName OnGround{"OnGround", Bool};
inline constexpr AnimatorParameterName Crouch{"Crouch", Bool};
inline constexpr AnimatorParameterName Special{"Special", Int};
inline constexpr AnimatorParameterName Melee{"Melee", Bool};
inline constexpr AnimatorParameterName Sword{"Sword", Bool};
inline constexpr AnimatorParameterName Shoot{"Shoot", Bool};
inline constexpr AnimatorParameterName Aim{"Aim", Bool};
inline constexpr AnimatorParameterName SpecialBase{"SpecialBase", Int};
inline constexpr AnimatorParameterName hadookin{"hadookin", Bool};
inline constexpr AnimatorParameterName Dead{"Dead", Trigger};
inline constexpr std::array all{Forward, Turn,  Jump,  JumpLeg, OnGround,    Crouch,   Special,
                                Melee,   Sword, Shoot, Aim,     SpecialBase, hadookin, Dead};
}  // namespace robot_parameters

namespace enemy_robot_parameters {
using enum eng::AnimatorParameterType;
inline constexpr AnimatorParameterName Run{"Run", Bool};
inline constexpr AnimatorParameterName Shoot{"Shoot", Bool};
inline constexpr AnimatorParameterName Speed{"Speed", Float};
inline constexpr std::array all{Run, Shoot, Speed};
}  // namespace enemy_robot_parameters

// The player's snake and the enemy snakes.
namespace snake_parameters {
inline constexpr AnimatorParameterName IsMoving{"IsMoving", eng::AnimatorParameterType::Bool};
inline constexpr std::array all{IsMoving};
}  // namespace snake_parameters

namespace fish_parameters {
inline constexpr AnimatorParameterName Reversed{"Reversed", eng::AnimatorParameterType::Bool};
inline constexpr std::array all{Reversed};
}  // namespace fish_parameters
