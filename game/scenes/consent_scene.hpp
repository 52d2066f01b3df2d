#pragma once
// The consent scene: the first scene of a launch, outside the Scenes enumeration. It asks for the
// player's agreement once and goes on to the splash scene (which it therefore cannot be).
namespace eng {
class Scene;
class World;
}  // namespace eng

inline constexpr const char* consent_scene_name = "Consent";
inline constexpr int consent_build_index = 6;

void build_Consent(eng::Scene& scene);
void register_Consent(eng::World& world);
