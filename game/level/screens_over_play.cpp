/*
 * Compares whether a listed screen is active with the state last applied and acts only on a
 * change, so a second screen opening over the first does nothing and the last one closing brings
 * the play display back.
 */
#include "game/level/screens_over_play.hpp"

#include <algorithm>

#include "engine/addons/minimap.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"

void ScreensOverPlay::describe(eng::ClassDescriber& d) {
    d.field("Screens", &ScreensOverPlay::Screens);
    d.field("PlayLayers", &ScreensOverPlay::PlayLayers);
    d.field("Map", &ScreensOverPlay::Map);
    d.readonly("covered", &ScreensOverPlay::covered);
}

void ScreensOverPlay::late_update() {
    const bool up = std::any_of(Screens.begin(), Screens.end(), [](const auto& screen) {
        return screen && screen->active_in_hierarchy();
    });
    if (up != covered_)
        cover(up);
}

void ScreensOverPlay::cover(bool on) {
    covered_ = on;
    for (const eng::Ref<eng::CanvasGroup>& ref : PlayLayers)
        if (eng::CanvasGroup* layer = ref.get()) {
            // These are fixed values, not saved ones: an uncovered layer comes back at full alpha
            // and taking presses.
            layer->set_alpha(on ? 0.0f : 1.0f);
            layer->interactable = !on;
            layer->blocks_raycasts = !on;
        }
    eng::Minimap* map = Map.get();
    if (!map)
        return;
    // A map already off when covered is not marked, so uncovering leaves it off.
    if (on && map->enabled()) {
        map->set_enabled(false);
        map_hidden_ = true;
    } else if (!on && map_hidden_) {
        map->set_enabled(true);
        map_hidden_ = false;
    }
}
