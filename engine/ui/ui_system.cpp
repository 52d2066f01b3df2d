/*
 * Registers canvases and builds the draw list from them. Only root canvases are walked; each
 * contributes the graphics beneath it, which are then sorted by the order of the canvas they
 * belong to. The list holds raw pointers, so a canvas must be removed before it dies.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

UiSystem& UiSystem::current() {
    return World::current().system<UiSystem>();
}

UiSystem* UiSystem::find() {
    World* w = World::current_or_null();
    // Null when there is no current world or it has no interface system.
    return w ? w->find_system<UiSystem>() : nullptr;
}

void UiSystem::add_canvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end())
        canvases_.push_back(c);
}

void UiSystem::remove_canvas(Canvas* c) {
    std::erase(canvases_, c);
}

std::vector<DrawItem> UiSystem::draw_list() const {
    std::vector<DrawItem> items;
    for (Canvas* c : canvases_) {
        if (!c->is_root_canvas())
            continue;  // drawn with its root
        for (Graphic* g : c->game_object().get_components_in_children<Graphic>()) {
            if (!g->enabled())
                continue;
            // A graphic under a nested canvas takes that canvas's order; the root's serves only
            // when it has none.
            const Canvas* own = g->canvas();
            items.push_back({g, own ? own->effective_sort_order() : c->sort_order});
        }
    }
    // Stability matters: equal orders must keep the order gathered above, so orders 0, 5, 0 become
    // 0, 0, 5 with the two zeros unswapped.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.sort_order < b.sort_order;
    });
    return items;
}

}  // namespace eng
