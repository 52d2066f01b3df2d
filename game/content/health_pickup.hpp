#pragma once
// The prefab "health": a white box with a red cross, spinning above the ground.
namespace eng {
class GameObject;
}

inline constexpr const char* health_prefab = "health";
eng::GameObject* build_health_pickup();
