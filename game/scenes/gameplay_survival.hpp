#pragma once
// Survival mode's piece of the gameplay scene: the "Enemy_Wave_Spawner" object with the authored
// waves (content/survival_waves), centred on the form switcher's current form and counting in
// the survival panel's "ScoreText".
namespace eng {
class GameObject;
}
class Enemy_Wave_Spawner;
class Transformation_Handler;

Enemy_Wave_Spawner* build_survival_waves(Transformation_Handler* forms,
                                         eng::GameObject& survival_panel);
