/*
 * Walks the root canvases of the active scene, adds an AdSafeArea to each direct child that
 * qualifies, then creates the manager object.
 */
#include "game/scenes/ad_safe_area_ui.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/services/ad_safe_area.hpp"
#include "game/services/ad_safe_area_manager.hpp"

namespace {

// Anchors at 0 and 1 with zero size and offset mean the rectangle matches its parent exactly. The
// comparison is exact, so a panel inset by even one unit is left out.
bool full_screen_panel(const eng::GameObject& obj) {
    const auto* r = obj.get_component<eng::RectTransform>();
    return r != nullptr && obj.get_component<eng::Graphic>() == nullptr &&
           r->anchor_min == eng::Vector2{0.0f} && r->anchor_max == eng::Vector2{1.0f} &&
           r->size_delta == eng::Vector2{0.0f} && r->anchored_position == eng::Vector2{0.0f};
}

}  // namespace

void place_ad_safe_area() {
    for (eng::GameObject* root : eng::World::current().active_scene().roots()) {
        if (root->get_component<eng::Canvas>() == nullptr)
            continue;
        for (eng::Transform* child : root->transform().children()) {
            eng::GameObject& panel = child->game_object();
            // A panel that already has the component is skipped, so it never gets a second one
            // from here.
            if (!full_screen_panel(panel) || panel.get_component<AdSafeArea>() != nullptr)
                continue;
            auto* fit = panel.add_component<AdSafeArea>();
            // The backdrop is optional and is looked up by name, so renaming that child would
            // leave Backdrops without it.
            if (eng::Transform* backdrop = panel.transform().find("Backdrop"))
                fit->Backdrops.push_back(
                    backdrop->game_object().get_component<eng::RectTransform>());
        }
    }
    eng::GameObject::create("AdSafeAreaManager")->add_component<AdSafeAreaManager>();
}
