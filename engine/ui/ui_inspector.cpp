/*
 * Builds a JSON snapshot of the interface by walking the world's objects and their components.
 * Each component goes to describe_element(), which returns null for those that are not interface
 * elements; the rest get their object's path and rectangle added. Nothing is kept between calls,
 * so each list shows the state at that moment.
 */
#include "engine/ui/ui_inspector.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace eng {
namespace {

nlohmann::json rect_json(const RectTransform* rt) {
    // An object without a RectTransform still gets a "rect" key, holding JSON null.
    if (!rt)
        return nullptr;
    const Rect r = rt->screen_rect();
    // An array in the order x, y, width, height.
    return {r.x, r.y, r.width, r.height};
}

// The fields of one element, or null when the component is not an interface element.
nlohmann::json describe_element(Component& c) {
    nlohmann::json e;
    // The casts are tried in turn and the first match decides the kind, so a type deriving from
    // another listed here must be tested before its base.
    if (auto* t = dynamic_cast<Text*>(&c)) {
        e = {{"kind", "Text"}, {"text", t->displayed_text()}, {"color", t->color.to_hex()}};
    } else if (auto* img = dynamic_cast<Image*>(&c)) {
        e = {{"kind", "Image"},
             {"color", img->color.to_hex()},
             {"fill", img->fill_amount()},
             {"sprite", img->sprite_name()}};
    } else if (dynamic_cast<Button*>(&c)) {
        e = {{"kind", "Button"}};
    } else if (auto* s = dynamic_cast<Slider*>(&c)) {
        e = {{"kind", "Slider"}, {"value", s->value()}};
    } else if (auto* tg = dynamic_cast<Toggle*>(&c)) {
        e = {{"kind", "Toggle"}, {"value", tg->is_on()}};
    } else if (auto* dd = dynamic_cast<Dropdown*>(&c)) {
        e = {{"kind", "Dropdown"}, {"value", dd->value()}, {"text", dd->selected_text()}};
    } else if (auto* cg = dynamic_cast<CanvasGroup*>(&c)) {
        e = {{"kind", "CanvasGroup"},
             {"alpha", cg->alpha()},
             {"interactable", cg->interactable},
             {"blocks_raycasts", cg->blocks_raycasts}};
    } else if (auto* cv = dynamic_cast<Canvas*>(&c)) {
        e = {{"kind", "Canvas"}, {"sort_order", cv->sort_order}};
    } else {
        // JSON null, which list_ui_elements() tests for and skips.
        return nullptr;
    }
    // Runs for every kind derived from Selectable, such as Slider and Toggle, so a new selectable
    // kind needs no line of its own for this key. A CanvasGroup writes its own flag under the same
    // key above.
    if (auto* sel = dynamic_cast<Selectable*>(&c))
        e["interactable"] = sel->is_interactable();
    // A disabled component is still listed, with false here.
    e["enabled"] = c.enabled();
    return e;
}

}  // namespace

nlohmann::json list_ui_elements() {
    // Starts as an array so that a world without elements gives [] and not null.
    nlohmann::json out = nlohmann::json::array();
    World::current().for_each_object(
        [&](GameObject& obj) {
            if (obj.is_destroy_marked())
                return;
            for (const auto& c : obj.components()) {
                // Components marked for destruction can still be in the list; they are left out,
                // as marked objects are above.
                if (c->is_destroy_marked())
                    continue;
                nlohmann::json e = describe_element(*c);
                if (e.is_null())
                    continue;
                // Path and rectangle belong to the object, so two elements on one object give two
                // entries that share them.
                e["path"] = obj.path();
                e["rect"] = rect_json(obj.get_component<RectTransform>());
                out.push_back(std::move(e));
            }
        },
        false);
    return out;
}

}  // namespace eng
