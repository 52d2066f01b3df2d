#pragma once
// The tutorial of career mode's first level: its messages on a panel at the top of the screen
// and, under that level's root (so it starts when the level does), the GameTutorial with the
// TutorialSteps that watch the player. Built only when a career level is played.
namespace eng {
class GameObject;
}
class Transformation_Handler;
class Zorva_GameController;

void build_tutorial(Zorva_GameController& controller, eng::GameObject& canvas,
                    Transformation_Handler* forms);
