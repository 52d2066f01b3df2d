#pragma once
// The HUD's cues of the fight: the red edges that show where a hit came from, the low-health
// frame and warning (Damage_Cues) on a canvas of their own over the whole screen, and the boss's
// health bar (Boss_HealthHUD) on the `hud`.
namespace eng {
class GameObject;
class Image;
}  // namespace eng

void build_damage_hud(eng::GameObject& hud, eng::Image& player_health);
