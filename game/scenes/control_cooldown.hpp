#pragma once
// A cooldown on a HUD control: a CountDown on the control's object with a dark disc over its
// face that sweeps round as the cooldown runs, the control locked meanwhile. Null, after an error
// naming `what`, when the object has no Button.
namespace eng {
class GameObject;
}
class CountDown;

CountDown* add_control_cooldown(eng::GameObject* control, const char* what);
