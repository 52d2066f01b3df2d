#pragma once
// The gameplay scene's navigation mesh, baked when the scene loads from its static geometry
// (the objects on the environment layer: ground, buildings, kerbs, props), so it always matches
// what the level stands on. It covers the play area round the spawn place and the levels.
#include "engine/math/vector.hpp"

inline constexpr eng::Vector2 gameplay_navmesh_min{-70.0f, -90.0f};
inline constexpr eng::Vector2 gameplay_navmesh_max{70.0f, 90.0f};

// Marks the environment for the bake and bakes; false (after an error) when nothing is walkable.
bool build_gameplay_navmesh();
