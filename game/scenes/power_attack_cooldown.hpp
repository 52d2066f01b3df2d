#pragma once
// The power attack's cooldown: a CountDown on the robot's power-attack control (the HUD's
// SpecialButton), started by every special attack that begins (not by a press that is refused),
// darkens the control with a filling sweep and keeps it locked for
// `power_attack_cooldown_seconds`.
class PlayerController;

inline constexpr float power_attack_cooldown_seconds = 10.0f;

// On "RobotControls/CombatButtons/SpecialButton"; an error when the control is not there.
void add_power_attack_cooldown(PlayerController& controller);
