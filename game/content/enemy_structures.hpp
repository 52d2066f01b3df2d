#pragma once
// The structures a level sets out to destroy, enemies that never walk: the turret
// "EnemyTurret", a squat olive gun tower whose head swings round to the player and fires while it
// has a line (tuning: kind "turret"), and the generator "EnemyGenerator", a humming block of
// coils with an amber core that does not fight back (kind "generator"). Both carry the parts of
// every enemy (tag, capsule, health bar, marker, damage), so a shot, a blow or a blast brings them
// down and their fall counts as a defeat. Their animator plays "EnemyStructure": bools "Run" and
// "Shoot" (set by Robot_AI), one state spinning the "Spinner" child.
namespace eng {
class GameObject;
}

inline constexpr const char* enemy_turret_prefab = "EnemyTurret";
inline constexpr const char* enemy_generator_prefab = "EnemyGenerator";

eng::GameObject* build_enemy_turret();
eng::GameObject* build_enemy_generator();
