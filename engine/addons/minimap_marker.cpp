/*
 * Keeps a flat quad on the map's marker layer and moves it over the object each frame. show, hide
 * and destroy_item mostly just set flags and alpha; late_update then creates the quad when first
 * needed, advances the fade, finishes a removal and places, turns, scales and tints the icon. The
 * quad is a separate object, so enabling, disabling and destroying the component must be passed on
 * to it by hand.
 */
#include "engine/addons/minimap_marker.hpp"

#include <algorithm>

#include "engine/addons/minimap.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"

namespace eng {

void MinimapMarker::describe(ClassDescriber& d) {
    d.field("color", &MinimapMarker::color);
    d.field("icon_size", &MinimapMarker::icon_size);
    d.field("turns_with_object", &MinimapMarker::turns_with_object);
    d.field("follow_map_target", &MinimapMarker::follow_map_target);
    d.field("fade_seconds", &MinimapMarker::fade_seconds);
    d.readonly("shown", &MinimapMarker::shown);
    d.readonly("drawn", &MinimapMarker::drawn);
    d.op("Show", &MinimapMarker::Show);
    d.op("Hide", &MinimapMarker::Hide);
    d.op("HideNow", &MinimapMarker::HideNow);
    d.op("DestroyItem", &MinimapMarker::DestroyItem);
    d.op("DestroyItemNow", &MinimapMarker::DestroyItemNow);
}

void MinimapMarker::on_enable() {
    if (GameObject* q = quad_.get())
        q->set_active(alpha_ > 0.0f);
}

void MinimapMarker::on_disable() {
    if (GameObject* q = quad_.get())
        q->set_active(false);
}

void MinimapMarker::on_destroy() {
    if (GameObject* q = quad_.get())
        destroy(q);
}

bool MinimapMarker::drawn() const {
    const GameObject* q = quad_.get();
    return q && q->active_self() && game_object().active_in_hierarchy() && enabled();
}

// Returns to full alpha at once, even in mid-fade; a removal already begun cannot be called back.
void MinimapMarker::show() {
    if (removing_)
        return;
    shown_ = true;
    alpha_ = 1.0f;
}

void MinimapMarker::hide(bool immediate) {
    shown_ = false;
    if (immediate)
        alpha_ = 0.0f;
}

// Without immediate, late_update finishes the removal once alpha has run out, which for a marker
// already hidden is its next pass there.
void MinimapMarker::destroy_item(bool immediate) {
    removing_ = true;
    shown_ = false;
    if (immediate)
        finish();
}

void MinimapMarker::finish() {
    alpha_ = 0.0f;
    if (GameObject* q = quad_.get())
        destroy(q);
    destroy(this);
}

void MinimapMarker::make_icon(const Minimap& map) {
    // The mesh is shared by all markers, but each gets its own material, since colour and texture
    // differ between them.
    static const MeshPtr quad = make_quad();
    GameObject* obj = GameObject::create("Minimap marker " + game_object().name());
    obj->set_layer(map.marker_layer);
    obj->add_component<MeshFilter>()->set_mesh(quad);
    auto* r = obj->add_component<MeshRenderer>();
    r->cast_shadows = false;
    r->receive_shadows = false;
    auto m = std::make_shared<Material>("Minimap marker", "Unlit/Transparent");
    m->set_transparent(true);
    r->set_material(m);
    quad_ = obj;
    apply_icon();
}

void MinimapMarker::apply_icon() {
    const SpritePtr& sprite = icon ? icon : Minimap::disc_icon();
    Material& m = *quad_->get_component<MeshRenderer>()->material();
    m.set_main_texture(sprite->texture());
    // The sprite may cover only part of its texture, so the material is limited to that part.
    const Rect uv = sprite->uv_rect();
    m.set_main_texture_offset({uv.x, uv.y});
    m.set_main_texture_scale({uv.width, uv.height});
    drawn_icon_ = sprite;
}

void MinimapMarker::late_update() {
    const Minimap* map = Minimap::current();
    if (!map) {
        if (GameObject* q = quad_.get())
            q->set_active(false);
        return;
    }
    if (!quad_)
        make_icon(*map);
    // With fade_seconds 0.3 and a frame of 0.015 s, alpha drops by 0.05, so the fade takes about
    // 20 frames. The last step may go below zero, hence the <= tests and the clamp further down.
    if (!shown_ && alpha_ > 0.0f)
        alpha_ = fade_seconds > 0.0f ? alpha_ - Time::delta_time() / fade_seconds : 0.0f;
    // Tested after the fade step, so a removal ends in the very frame its alpha runs out.
    if (removing_ && alpha_ <= 0.0f) {
        finish();
        return;
    }
    GameObject& q = *quad_;
    q.set_active(alpha_ > 0.0f);
    if (alpha_ <= 0.0f)
        return;
    const Transform* followed = follow_map_target && map->target ? map->target.get() : &transform();
    const Vector3 at = followed->position();
    float yaw = 0.0f;
    if (turns_with_object)
        yaw = followed->euler_angles().y;
    else if (map->rotate_with_target && map->target)
        yaw = map->target->euler_angles().y;
    q.transform().set_position_and_rotation({at.x, map->marker_altitude(), at.z},
                                            euler(90.0f, yaw, 0.0f));
    // Scaling with view_size keeps the icon's share of the map constant: 0.07 of 80 metres is 5.6.
    q.transform().set_local_scale(Vector3(icon_size * map->view_size));
    // Compared each frame, so assigning a new icon is enough to change the picture.
    if (drawn_icon_ != (icon ? icon : Minimap::disc_icon()))
        apply_icon();
    Color c = color;
    c.a *= std::clamp(alpha_, 0.0f, 1.0f);
    q.get_component<MeshRenderer>()->material()->set_color(c);
}

}  // namespace eng
