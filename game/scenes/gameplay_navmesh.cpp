/*
 * Marks the environment's colliders as navigation geometry, takes the buildings out of the
 * walkable area and bakes the mesh. Marking has to come first, since both the area change and the
 * bake work from the marks.
 */
#include "game/scenes/gameplay_navmesh.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation_static.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/physics/collider.hpp"
#include "game/core/layers.hpp"

bool build_gameplay_navmesh() {
    eng::World::current().for_each_object(
        [](eng::GameObject& obj) {
            // An object that already carries a mark keeps it, with whatever area it was given.
            if (obj.layer() == Layers::Environment && obj.get_component<eng::Collider>() &&
                !obj.get_component<eng::NavigationStatic>())
                obj.add_component<eng::NavigationStatic>();
        },
        false);
    // Roofs are no place to walk: an enemy placed up there could never reach the player.
    if (eng::GameObject* town = eng::GameObject::find("Buildings"))
        for (eng::Transform* building : town->transform().children())
            if (auto* mark = building->game_object().get_component<eng::NavigationStatic>())
                mark->set_area(eng::area_not_walkable);
    // The bounds span 140 by 180 units, so cells of 0.25 make a grid of 560 by 720; halving the
    // cell size would give four times as many.
    eng::NavMeshBuildSettings settings;
    settings.cell_size = 0.25f;
    settings.bounds_min = gameplay_navmesh_min;
    settings.bounds_max = gameplay_navmesh_max;
    return eng::NavMesh::build(settings);
}
