#pragma once
// The game's physics layers (bit i of a layer mask is layer i).
#include <cstdint>

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int Player = 8;
// The level's static geometry: ground and buildings. The robot stands on it and it blocks the
// follow camera's line of sight.
inline constexpr int Environment = 9;
inline constexpr int Enemy = 10;

constexpr std::uint32_t mask(int layer) {
    return std::uint32_t{1} << layer;
}
}  // namespace Layers
