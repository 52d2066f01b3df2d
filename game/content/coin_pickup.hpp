#pragma once
// The prefab "coin": a gold coin standing on its edge, spinning above the ground.
namespace eng {
class GameObject;
}

inline constexpr const char* coin_prefab = "coin";
eng::GameObject* build_coin_pickup();
