#include "game/scenes/gameplay_objective_arrow.hpp"

#include "engine/addons/minimap.hpp"
#include "engine/addons/minimap_marker.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/direction_arrows.hpp"
#include "game/content/hud_icons.hpp"
#include "game/level/objective_arrow.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/scenes/frontend_ui.hpp"
#include "game/scenes/ui_build.hpp"

using eng::GameObject;

void build_objective_arrow(Zorva_GameController& level, GameObject& hud) {
    auto* pointer = GameObject::create("ObjectivePointer")->add_component<ObjectiveArrow>();
    pointer->Level = &level;
    // Right of the objective's text, on the same dark backing.
    GameObject* panel = ui_build::panel("ObjectiveArrow", &hud, true,
                                        {{0.0f, 1.0f}, {580.0f, -150.0f}, {140.0f, 140.0f}});
    ui_build::image("Backing", panel, {0.03f, 0.04f, 0.08f, 0.72f}, {})->raycast_target = false;
    eng::Image* arrow = ui_build::image("Arrow", panel, frontend_ui::gold,
                                        {{0.5f, 1.0f}, {0.0f, -50.0f}, {84.0f, 84.0f}});
    arrow->sprite = direction_arrows::towards(90.0f);
    arrow->raycast_target = false;
    eng::Text* distance =
        ui_build::text("Distance", panel, "", {{0.5f, 0.0f}, {0.0f, 26.0f}, {140.0f, 44.0f}}, 30);
    distance->font_style = eng::FontStyle::bold;
    distance->raycast_target = false;
    pointer->Panel = panel;
    pointer->Arrow = arrow;
    pointer->Distance = distance;

    // On the map's rim toward an objective beyond it; white, unlike every other mark there.
    GameObject* pin = GameObject::create("ObjectivePin");
    auto* marker = pin->add_component<eng::MinimapMarker>();
    marker->icon = hud_icons::get("Pin");
    marker->color = eng::colors::white;
    marker->icon_size = 0.13f;
    pin->set_active(false);
    pointer->Pin = pin;
    if (GameObject* map = GameObject::find("MiniMap"))
        pointer->Map = map->get_component<eng::Minimap>();
}
