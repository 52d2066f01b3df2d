#pragma once
// The special attack's cooldown: a CountDown on the robot's special control, started by every
// press, darkens the control with a filling sweep and keeps it locked for
// `special_cooldown_seconds`.
inline constexpr float special_cooldown_seconds = 10.0f;

// On "RobotControls/CombatButtons/SpecialButton"; an error when the control is not there.
void add_special_cooldown();
