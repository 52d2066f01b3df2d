#pragma once
// The prefab "Missile": a small rocket with a smoke trail whose blast hurts everything near
// where it lands.
namespace eng {
class GameObject;
}

inline constexpr const char* missile_prefab = "Missile";
eng::GameObject* build_missile();
