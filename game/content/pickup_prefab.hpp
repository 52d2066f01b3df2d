#pragma once
// What the coin and health pickups share: a trigger, its sound and the CollisionDetector, tagged
// with the pickup's kind. The pickup's look is a child that spins (the pickup itself stays where
// the level put it).
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace eng {
class GameObject;
}

eng::GameObject* build_pickup(const std::string& tag, const std::string& name,
                              const eng::AudioClipPtr& sound);
