#pragma once
// A career objective's finish point: a column of violet light rising from a glowing pool on the
// ground, a diamond turning over it, a pin on the minimap, and a trigger the player's form enters
// to complete the objective (FinishPointTrigger). Registered as the prefab "FinishPoint"; the
// level controller shows it while its objective is current.
namespace eng {
class GameObject;
}

inline constexpr const char* finish_point_prefab = "FinishPoint";
// Half the width of the area that counts as reached, metres.
inline constexpr float finish_point_radius = 1.5f;

eng::GameObject* build_finish_point();
