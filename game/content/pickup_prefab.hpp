#pragma once
// What the coin and health pickups share: a trigger, its sound, the CollisionDetector and a dot
// of `map_color` on the minimap, tagged with the pickup's kind. The pickup's look is a child that
// spins (the pickup itself stays where the level put it).
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/math/color.hpp"

namespace eng {
class GameObject;
}

eng::GameObject* build_pickup(const std::string& tag, const std::string& name,
                              const eng::AudioClipPtr& sound, const eng::Color& map_color);
