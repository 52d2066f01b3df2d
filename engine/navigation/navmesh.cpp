/*
 * Static front for game code that passes each call to the navigation system of the world current
 * at that moment. load() and build() first obtain mesh data, from a file or by baking, and go on
 * to set_data() only when there is some, so a failed load or bake leaves the present mesh in
 * place.
 */
#include "engine/navigation/navmesh.hpp"

#include "engine/core/world.hpp"
#include "engine/navigation/navigation_system.hpp"

namespace eng {

std::optional<Vector3> NavMesh::sample_position(const Vector3& point, float max_distance,
                                                int area_mask) {
    return World::current().system<NavigationSystem>().sample_position(point, max_distance,
                                                                       area_mask);
}

bool NavMesh::load(const std::filesystem::path& path) {
    std::optional<NavMeshData> data = NavMeshData::load(path);
    return data && World::current().system<NavigationSystem>().set_data(*data);
}

bool NavMesh::build(const NavMeshBuildSettings& settings,
                    const std::vector<NavMeshBuildSource>& extra) {
    World& world = World::current();
    std::vector<NavMeshBuildSource> sources = collect_navmesh_sources(world);
    // The extras join the scene's own sources in a single bake.
    sources.insert(sources.end(), extra.begin(), extra.end());
    std::optional<NavMeshData> data = bake_navmesh(sources, settings);
    return data && world.system<NavigationSystem>().set_data(*data);
}

void NavMesh::clear() {
    World::current().system<NavigationSystem>().clear();
}

bool NavMesh::loaded() {
    return World::current().system<NavigationSystem>().has_mesh();
}

}  // namespace eng
