/*
 * Combines the canvas groups on an object and its ancestors into one effect, walking upward until
 * a group cuts off its parents.
 */
#include "engine/ui/canvas_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"

namespace eng {

void CanvasGroup::describe(ClassDescriber& d) {
    d.property("alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha);
    d.field("interactable", &CanvasGroup::interactable);
    d.field("blocks_raycasts", &CanvasGroup::blocks_raycasts);
    d.field("ignore_parent_groups", &CanvasGroup::ignore_parent_groups);
}

void CanvasGroup::set_alpha(float a) {
    // clamp would pass NaN through, so it becomes 0 first.
    alpha_ = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f);
}

GroupEffect group_effect(const GameObject& obj) {
    GroupEffect e;
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->game_object().get_components<CanvasGroup>()) {
            // A disabled group neither fades nor stops the walk.
            if (!g->enabled())
                continue;
            e.alpha *= g->alpha();
            e.interactable = e.interactable && g->interactable;
            e.blocks_raycasts = e.blocks_raycasts && g->blocks_raycasts;
            // The object's other groups still count before the walk stops. With alpha 0.5 here and
            // on the parent, the result is 0.25, or 0.5 if this group ignores parents.
            stop = stop || g->ignore_parent_groups;
        }
        if (stop)
            break;
    }
    return e;
}

}  // namespace eng
