#pragma once
// A park tree of primitive shapes: a tapering trunk the robot bumps into (a static collider on
// the environment layer) under a crown of overlapping leafy balls. Registered as the prefab
// "ParkTree" (6 m tall); `build_park_tree` makes one of any height.
namespace eng {
class GameObject;
}

inline constexpr const char* park_tree_prefab = "ParkTree";

eng::GameObject* build_park_tree(float height = 6.0f);
