#pragma once
// A HUD message played as an animation state: the object carries an Animator of the graph
// `graph` (assets/animators/), whose shown state plays the timer clip `clip` of `seconds` and
// shows the object's children meanwhile (hook "ShowChildrenWhileRunning"), then hides them again
// (a state machine must run, so the object itself stays active and only its content comes and
// goes).
#include <string_view>

namespace eng {
class GameObject;
}

void add_popup_animation(eng::GameObject& message, std::string_view graph, const char* clip,
                         float seconds);
