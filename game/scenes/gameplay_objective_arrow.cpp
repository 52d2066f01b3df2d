/*
 * Creates the object that runs ObjectiveArrow and hands it what it works with: the level, the
 * HUD's panel, arrow and distance text, a pin for the map, and the map itself. HUD pieces that are
 * missing are logged and left out, and the rest is still connected.
 */
#include "game/scenes/gameplay_objective_arrow.hpp"

#include "engine/addons/minimap.hpp"
#include "engine/addons/minimap_marker.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/direction_arrows.hpp"
#include "game/content/hud_icons.hpp"
#include "game/level/objective_arrow.hpp"
#include "game/level/zorva_game_controller.hpp"

using eng::GameObject;

void build_objective_arrow(Zorva_GameController& level, GameObject& hud) {
    auto* pointer = GameObject::create("ObjectivePointer")->add_component<ObjectiveArrow>();
    pointer->Level = &level;
    // Laid out with the HUD, right of the objective's text.
    const auto part = [&hud](const char* path) -> GameObject* {
        // Paths start at the HUD object, not at the canvas.
        eng::Transform* t = hud.transform().find(path);
        if (!t)
            eng::log::errorf("GamePlay: the HUD has no {}; the objective arrow goes without it",
                             path);
        return t ? &t->game_object() : nullptr;
    };
    pointer->Panel = part("ObjectiveArrow");
    if (GameObject* arrow = part("ObjectiveArrow/Arrow")) {
        pointer->Arrow = arrow->get_component<eng::Image>();
        // The object may exist without an Image, so the handle is tested before its first sprite
        // is set.
        if (eng::Image* image = pointer->Arrow.get())
            image->sprite = direction_arrows::towards(90.0f);
    }
    if (GameObject* distance = part("ObjectiveArrow/Distance"))
        pointer->Distance = distance->get_component<eng::Text>();

    // On the map's rim toward an objective beyond it; white, unlike every other mark there.
    GameObject* pin = GameObject::create("ObjectivePin");
    auto* marker = pin->add_component<eng::MinimapMarker>();
    marker->icon = hud_icons::get("Pin");
    marker->color = eng::colors::white;
    marker->icon_size = 0.13f;
    // The pin starts hidden; the pointer holds it from here on.
    pin->set_active(false);
    pointer->Pin = pin;
    // Found by name, so the map has to be built before this call; otherwise Map stays unset, with
    // no message.
    if (GameObject* map = GameObject::find("MiniMap"))
        pointer->Map = map->get_component<eng::Minimap>();
}
