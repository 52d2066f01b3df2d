/*
 * Registers the UI component types ahead of loading a prefab, so that a file naming them can be
 * read whichever caller comes first.
 */
#include "game/content/prefab_components.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

void register_prefab_components() {
    // The initialiser of a function-local static runs once, on the first call.
    static const bool registered = [] {
        eng::register_component_type<eng::RectTransform>();
        eng::register_component_type<eng::Canvas>();
        eng::register_component_type<eng::Image>();
        eng::register_component_type<eng::Text>();
        return true;
    }();
    (void)registered;
}

eng::Prefab load_game_prefab(std::string_view resource) {
    register_prefab_components();
    return eng::Prefab::load(resource);
}
