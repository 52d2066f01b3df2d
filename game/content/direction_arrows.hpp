#pragma once
// The HUD's objective arrow, drawn once per process at `headings` evenly spaced headings into one
// atlas (the interface draws images upright, so each heading has its own picture): a white arrow
// on a clear ground, tinted by its image's colour.
#include "engine/render/sprite.hpp"

namespace direction_arrows {

inline constexpr int headings = 64;

// The arrow nearest to `degrees`, counter-clockwise from pointing right (90: up the screen).
eng::SpritePtr towards(float degrees);

}  // namespace direction_arrows
