#pragma once
// Survival mode's piece of the gameplay scene: the "Enemy_Wave_Spawner" object with the authored
// waves (content/survival_waves), centred on the form switcher's current form and counting in
// the survival panel's "ScoreText".
namespace eng {
class GameObject;
}
class Enemy_Wave_Spawner;
class Transformation_Handler;

// In survival mode, the arena's wall round the baked play area: the player stays where the
// navigation mesh offers spawn places 70 to 160 m away. Before the bake, which it joins.
void build_survival_arena();

Enemy_Wave_Spawner* build_survival_waves(Transformation_Handler* forms,
                                         eng::GameObject& survival_panel);
