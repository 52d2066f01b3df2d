#pragma once
// A small picture of a sky preset for the menus: its sky from zenith to horizon, the sun (or
// moon) at the preset's height and bearing, and the ground below in the preset's light.
#include "engine/render/sprite.hpp"

struct SkyPreset;

// Drawn afresh at each call; the sprite is named like the preset.
eng::SpritePtr sky_preview(const SkyPreset& preset, int width = 192, int height = 120);
