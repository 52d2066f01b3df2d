#pragma once
// Every robot form's JumpEffect: the landing shock, with the dust, the thud and the robot's two
// transform controls it hides while airborne; the HUD's stomp control slams the session's robot
// and then rests for `stomp_cooldown_seconds`.
struct GameplayWorld;

inline constexpr float stomp_cooldown_seconds = 6.0f;

void add_landing_shock(const GameplayWorld& world);
