#pragma once
// A pond: a water surface a little above the ground whose edge the player's form runs into,
// which loses the level (Water_Game_Over).
#include "engine/math/vector.hpp"

namespace eng {
class GameObject;
}

eng::GameObject* build_water_surface(const eng::Vector3& centre, const eng::Vector2& size);
