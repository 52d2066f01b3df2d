/*
 * Turns pointer presses, moves and releases into calls on interface handlers. A press picks its
 * target from the topmost graphic hit and is kept in presses_ by pointer id; moves then go to that
 * target wherever the pointer is, and the release removes the press, notifies the target and adds
 * a click if the pointer is still over it. An open dropdown list takes precedence over the
 * raycast. Presses that miss the interface are not recorded, so their moves and releases do
 * nothing here.
 */
#include "engine/ui/event_system.hpp"

#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng {
namespace {

PointerHandler* as_handler(Component* c) {
    return dynamic_cast<PointerHandler*>(c);
}

// The first enabled pointer handler on the object or its parents.
Component* handler_above(GameObject& obj) {
    for (Transform* t = &obj.transform(); t; t = t->parent()) {
        for (const auto& c : t->game_object().components()) {
            // Passing over disabled or dying components lets the search go on to a parent, as it
            // does for a label inside a button.
            if (c->is_destroy_marked() || !c->is_active_and_enabled())
                continue;
            if (as_handler(c.get()))
                return c.get();
        }
    }
    return nullptr;
}

}  // namespace

EventSystem& EventSystem::current() {
    return UiSystem::current().events();
}

std::vector<Graphic*> EventSystem::raycast_all(const Vector2& p) const {
    std::vector<Graphic*> hits;
    const std::vector<DrawItem> items = UiSystem::current().draw_list();
    // Later items are drawn over earlier ones, so walking backwards puts the topmost graphic
    // first, which raycast relies on.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycast_target)
            continue;
        const RectTransform* rt = g->rect_transform();
        if (!rt || !rt->contains_screen_point(p))
            continue;
        if (!group_effect(g->game_object()).blocks_raycasts)
            continue;
        hits.push_back(g);
    }
    return hits;
}

Graphic* EventSystem::raycast(const Vector2& p) const {
    const auto hits = raycast_all(p);
    return hits.empty() ? nullptr : hits.front();
}

Dropdown* EventSystem::open_list() const {
    Dropdown* dd = open_dropdown_.get();
    // A list that other code closed or disabled no longer counts, even while open_dropdown_ still
    // refers to it.
    return dd && dd->is_expanded() && dd->is_active_and_enabled() ? dd : nullptr;
}

bool EventSystem::is_over_ui(const Vector2& p) const {
    return open_list() != nullptr || raycast(p) != nullptr;
}

bool EventSystem::is_pointer_held_on_ui(int pointer_id) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& pr) { return pr.pointer_id == pointer_id; });
}

Component* EventSystem::handler_at(const Vector2& p, bool& over_ui) const {
    over_ui = false;
    if (Dropdown* dd = open_list()) {
        over_ui = true;
        return dd;  // an open list takes every press: a row selects, elsewhere closes
    }
    Graphic* g = raycast(p);
    if (!g)
        return nullptr;
    over_ui = true;
    // This can be null while over_ui is true: a plain image still catches the press though nothing
    // handles it.
    return handler_above(g->game_object());
}

EventSystem::Press* EventSystem::find_press(int pointer_id) {
    for (Press& pr : presses_)
        if (pr.pointer_id == pointer_id)
            return &pr;
    return nullptr;
}

void EventSystem::pointer_down(int pointer_id, const Vector2& p) {
    // A full-screen overlay (an advertisement) takes every press while it is up.
    if (Input::current().blocked())
        return;
    if (find_press(pointer_id))
        pointer_up(pointer_id, p);  // a lost release: end the old press first
    bool over_ui = false;
    Component* target = handler_at(p, over_ui);
    if (!over_ui)
        return;
    // Recorded even with a null target, so is_pointer_held_on_ui also reports a press on a plain
    // image.
    presses_.push_back({pointer_id, target, p});
    if (target && target != open_list())
        as_handler(target)->on_pointer_down({pointer_id, p, p});
}

void EventSystem::pointer_move(int pointer_id, const Vector2& p) {
    Press* pr = find_press(pointer_id);
    if (!pr)
        return;
    if (Component* target = pr->handler.get(); target && target != open_list())
        as_handler(target)->on_drag({pointer_id, p, pr->position});
}

void EventSystem::pointer_up(int pointer_id, const Vector2& p) {
    Press* pr = find_press(pointer_id);
    if (!pr)
        return;
    // Copied and erased before any handler runs, because erasing invalidates pr and a handler may
    // change presses_ itself.
    const Press press = *pr;
    std::erase_if(presses_, [&](const Press& x) { return x.pointer_id == pointer_id; });

    if (Dropdown* dd = open_list(); dd && press.handler.get() == dd) {
        const int row = dd->item_at(p);
        // Closed before set_value, so listeners of the change find the list already shut.
        dd->hide();
        open_dropdown_.reset();
        if (row >= 0)
            dd->set_value(row);
        return;
    }
    Component* target = press.handler.get();
    if (!target)
        return;
    const PointerEvent e{pointer_id, p, press.position};
    as_handler(target)->on_pointer_up(e);
    // A full-screen overlay that came up during the press lets it end, but takes the click.
    if (Input::current().blocked())
        return;
    bool over_ui = false;
    // Tested again after on_pointer_up: a pointer that slid off the control, or a control that has
    // just been disabled, gives no click.
    if (handler_at(p, over_ui) == target && target->is_active_and_enabled()) {
        as_handler(target)->on_pointer_click(e);
        // A click that leaves a dropdown expanded makes it the open list that takes the next
        // press.
        if (auto* dd = dynamic_cast<Dropdown*>(target); dd && dd->is_expanded())
            open_dropdown_ = dd;
    }
}

void EventSystem::click(const Vector2& p, int pointer_id) {
    pointer_down(pointer_id, p);
    pointer_up(pointer_id, p);
}

}  // namespace eng
