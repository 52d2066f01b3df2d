#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/math/vector.hpp"
#include "engine/navigation/navmesh_build.hpp"

namespace eng {

// The current world's navigation mesh.
class NavMesh {
  public:
    // The mesh point nearest `point` within `max_distance` on an area of `area_mask`, if any.
    static std::optional<Vector3> sample_position(const Vector3& point, float max_distance,
                                                  int area_mask = all_areas);
    // Loads a mesh baked by the navmesh_bake tool; false (after an error) and the old mesh stays.
    static bool load(const std::filesystem::path& path);
    // Bakes the flagged static geometry of the loaded scenes, and any extra sources, and uses it.
    static bool build(const NavMeshBuildSettings& settings = {},
                      const std::vector<NavMeshBuildSource>& extra = {});
    static void clear();
    static bool loaded();
};

}  // namespace eng
