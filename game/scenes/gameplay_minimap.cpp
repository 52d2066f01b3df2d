#include "game/scenes/gameplay_minimap.hpp"

#include "engine/addons/minimap.hpp"
#include "engine/addons/minimap_marker.hpp"
#include "engine/core/game_object.hpp"

eng::Minimap* build_gameplay_minimap(eng::GameObject* player_forms, eng::GameObject* robot) {
    auto* map = eng::GameObject::create("MiniMap")->add_component<eng::Minimap>();
    map->target = &robot->transform();
    map->view_size = 90.0f;
    // Left of the coin count and the pause and exit buttons, clear of the fighting controls.
    map->screen_anchor = {1.0f, 1.0f};
    map->offset = {0.3f, 0.02f};
    map->size = 0.27f;
    auto* arrow = player_forms->add_component<eng::MinimapMarker>();
    arrow->icon = eng::Minimap::arrow_icon();
    arrow->color = {0.3f, 0.85f, 1.0f, 1.0f};
    arrow->icon_size = 0.12f;
    arrow->follow_map_target = true;
    arrow->turns_with_object = true;
    return map;
}
