#pragma once
// The prefab "EnergyBall": the robot's two-handed throw, a glowing ball that seeks the nearest
// enemy and bursts on what it hits.
namespace eng {
class GameObject;
}

inline constexpr const char* energy_ball_prefab = "EnergyBall";
eng::GameObject* build_energy_ball();
