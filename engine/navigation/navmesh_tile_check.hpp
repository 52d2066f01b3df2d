#pragma once
// Detour trusts the tile data it is given: a wrong count in a tile header makes it read and write
// outside the tile. Every tile of a file is checked here before it reaches Detour.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// What is wrong with one baked tile (header, counts against the data's length, indices between
// its parts), or empty when Detour may take it. `max_polys` is the grid's polygon budget.
std::string navmesh_tile_problem(const std::vector<std::uint8_t>& tile, int max_polys);

// Whether a coordinate of the file (origin, vertex, bound) is finite and within 1000 km.
bool navmesh_coordinate_in_range(float v);

// What is wrong with a tile grid (sizes, tile and polygon budgets Detour can address), or empty.
std::string navmesh_grid_problem(float tile_width, float tile_height, int max_tiles, int max_polys);

}  // namespace eng
