/*
 * Each late update turns the gap between the screen's top and the area's top edge into a fraction
 * of the screen's height and writes it, plus the margin, as the map's vertical offset.
 */
#include "game/camera/minimap_in_safe_area.hpp"

#include "engine/addons/minimap.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/rect_transform.hpp"

void MinimapInSafeArea::describe(eng::ClassDescriber& d) {
    d.field("Map", &MinimapInSafeArea::Map);
    d.field("Area", &MinimapInSafeArea::Area);
    d.field("Margin", &MinimapInSafeArea::Margin);
}

void MinimapInSafeArea::late_update() {
    eng::Minimap* map = Map.get();
    const eng::RectTransform* area = Area.get();
    const float height = static_cast<float>(eng::Screen::height());
    // The height test keeps a zero out of the division. On a screen 1000 high with the area's top
    // at 950, the default margin gives 0.05 + 0.02 = 0.07.
    if (!map || !area || height < 1.0f)
        return;
    // The map hangs from the screen's top (its anchor's y is 1).
    map->offset.y = (height - area->screen_rect().max().y) / height + Margin;
}
