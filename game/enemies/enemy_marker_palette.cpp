/*
 * Copies a colour, icon and size onto the enemy's MinimapMarker in each update, picked by the
 * colour-blind setting. add_enemy_marker attaches both components and gives the marker its plain
 * look, which holds until the first update.
 */
#include "game/enemies/enemy_marker_palette.hpp"

#include "engine/addons/minimap_marker.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/color_codec.hpp"
#include "game/content/hud_icons.hpp"
#include "game/core/game_settings.hpp"

void Enemy_MarkerPalette::describe(eng::ClassDescriber& d) {
    d.field("Plain", &Enemy_MarkerPalette::Plain);
    d.field("Safe", &Enemy_MarkerPalette::Safe);
    d.field("PlainSize", &Enemy_MarkerPalette::PlainSize);
    d.field("SafeSize", &Enemy_MarkerPalette::SafeSize);
}

void Enemy_MarkerPalette::update() {
    // Looked up again while the reference is empty, so a marker added after this component is
    // still found.
    if (!marker_.get())
        marker_ = game_object().get_component<eng::MinimapMarker>();
    eng::MinimapMarker* marker = marker_.get();
    if (!marker)
        return;
    const bool safe = GameSettings::Instance().on(GameSettings::ColourBlindPalette);
    marker->color = safe ? Safe : Plain;
    // Null puts the map's own disc back when the setting is turned off.
    marker->icon = safe ? SafeIcon : nullptr;
    marker->icon_size = safe ? SafeSize : PlainSize;
}

void add_enemy_marker(eng::GameObject& enemy) {
    auto* marker = enemy.add_component<eng::MinimapMarker>();
    auto* palette = enemy.add_component<Enemy_MarkerPalette>();
    palette->SafeIcon = hud_icons::get("Diamond");
    marker->color = palette->Plain;
    marker->icon_size = palette->PlainSize;
}
