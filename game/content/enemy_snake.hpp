#pragma once
// The snake-type enemy "EnemySnake": a blood-red serpent with a black belly, yellow glowing eyes
// and a spiked crest, on the snake body of robot_snake.hpp. Its animator plays the controller
// "EnemySnake": bool "IsMoving"; states "Coiled" (the head swaying, the body still) and "Crawl"
// (a wave running down the body). Its Enemy_Melee bites the form it has closed in on. Parts of
// every enemy: enemy_parts.hpp.
#include <memory>

#include "engine/animation/animator_controller.hpp"

namespace eng {
class GameObject;
}

inline constexpr const char* enemy_snake_prefab = "EnemySnake";

std::shared_ptr<const eng::AnimatorController> enemy_snake_controller();

eng::GameObject* build_enemy_snake();
