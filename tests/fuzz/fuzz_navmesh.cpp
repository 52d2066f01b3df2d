// Navigation mesh files: a damaged one is refused before Detour sees it; an accepted one loads
// into Detour and answers queries.
#include "engine/core/world.hpp"
#include "engine/navigation/navigation_system.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/navigation/navmesh_build.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch();
    std::string problem;
    std::optional<eng::NavMeshData> mesh =
        eng::NavMeshData::parse(fuzz::bytes(data, size), problem);
    if (!mesh)
        return 0;
    eng::World world;
    if (!world.system<eng::NavigationSystem>().set_data(*mesh))
        return 0;
    const eng::Vector3 o = mesh->origin;
    for (float d : {0.0f, 1.0f, 10.0f, 100.0f})
        (void)eng::NavMesh::sample_position(o + eng::Vector3(d, 0.0f, d), 5.0f);
    return 0;
}
