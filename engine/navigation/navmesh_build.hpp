#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.hpp"

namespace eng {

class World;

// Area types of the mesh: 0 walkable (the default), 1 not walkable (geometry that only blocks);
// 2..15 are walkable areas of the game's own meaning. Area masks select areas by bit.
inline constexpr int area_walkable = 0;
inline constexpr int area_not_walkable = 1;
inline constexpr int area_count = 16;
inline constexpr int all_areas = -1;

struct NavMeshBuildSettings {
    float agent_radius = 0.5f;
    float agent_height = 2.0f;
    float agent_max_climb = 0.4f;
    float agent_max_slope = 45.0f;  // degrees
    float cell_size = 0.2f;         // horizontal voxel size
    float cell_height = 0.1f;
    float tile_size = 48.0f;  // metres; large scenes bake as a grid of tiles
    // The x/z rectangle to bake, for geometry reaching far beyond where agents go (a ground to
    // the horizon); an empty one (min not below max) bakes the geometry's whole extent.
    Vector2 bounds_min{0.0f};
    Vector2 bounds_max{0.0f};
};

// Triangles in world space with one area type.
struct NavMeshBuildSource {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
    int area = area_walkable;
};

// A baked mesh: its tiles as Detour data plus the grid they sit on. Saved and loaded as one file.
struct NavMeshData {
    Vector3 origin{0.0f};
    float tile_width = 0.0f;
    float tile_height = 0.0f;
    int max_tiles = 0;
    int max_polys = 0;
    std::vector<std::vector<std::uint8_t>> tiles;

    bool save(const std::filesystem::path& path) const;
    // Nothing (after an error naming the file) when the file is missing or damaged.
    static std::optional<NavMeshData> load(const std::filesystem::path& path);
    // The same from the file's bytes; nothing, with `problem` saying why, when they are damaged.
    // Every tile is checked before it can reach Detour.
    static std::optional<NavMeshData> parse(std::string_view bytes, std::string& problem);
};

// The flagged static geometry of the loaded scenes (see NavigationStatic).
std::vector<NavMeshBuildSource> collect_navmesh_sources(const World& world);
// Bakes the sources; nothing (after an error) when there is nothing walkable to bake.
std::optional<NavMeshData> bake_navmesh(const std::vector<NavMeshBuildSource>& sources,
                                        const NavMeshBuildSettings& settings = {});

}  // namespace eng
