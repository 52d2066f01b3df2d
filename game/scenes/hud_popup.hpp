#pragma once
// A HUD message played as an animation state: the object carries an Animator whose state
// `state` shows the object's children for `seconds` and then hides them again (a state machine
// must run, so the object itself stays active and only its content comes and goes).
namespace eng {
class GameObject;
}

void add_popup_animation(eng::GameObject& message, const char* state, float seconds);
