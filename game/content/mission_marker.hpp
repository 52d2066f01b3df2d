#pragma once
// A free-mode mission marker: a green flare over a glowing ring on the ground, a trigger the
// player walks into (LevelStartPoint) and a flag on the minimap. Registered as the prefab
// "MissionMarker"; the open world sets its mission number and instruction box.
namespace eng {
class GameObject;
}

inline constexpr const char* mission_marker_prefab = "MissionMarker";
inline constexpr float mission_marker_radius = 2.0f;

eng::GameObject* build_mission_marker();
