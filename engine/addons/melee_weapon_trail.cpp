/*
 * Runs the TrailRenderer on its own object as the ribbon of a swing. awake finds or adds that
 * renderer and dresses it, and set_emit dresses it again when a swing begins, so changed settings
 * show from the next swing. The emission flag is also held here, so it is kept while there is no
 * renderer to pass it to.
 */
#include "engine/addons/melee_weapon_trail.hpp"

#include "engine/addons/weapon_effects.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/render/material.hpp"
#include "engine/render/trail_renderer.hpp"

namespace eng {

void MeleeWeaponTrail::describe(ClassDescriber& d) {
    d.op("SetEmit", &MeleeWeaponTrail::set_emit);
    d.property("Emit", &MeleeWeaponTrail::emit, &MeleeWeaponTrail::set_emit);
    d.field("life_time", &MeleeWeaponTrail::life_time);
    d.field("width", &MeleeWeaponTrail::width);
    d.field("color", &MeleeWeaponTrail::color);
}

void MeleeWeaponTrail::awake() {
    TrailRenderer* t = game_object().get_component<TrailRenderer>();
    if (!t)
        t = game_object().add_component<TrailRenderer>();
    trail_ = t;
    dress();
}

void MeleeWeaponTrail::dress() {
    TrailRenderer* t = trail_.get();
    if (!t)
        return;
    t->time = life_time;
    t->start_width = width;
    t->end_width = 0.0f;
    t->start_color = color;
    t->end_color = Color(color.r, color.g, color.b, 0.0f);
    t->min_vertex_distance = 0.02f;
    // A material already set on the renderer is kept.
    if (!t->shared_material())
        t->set_shared_material(additive_effect_material());
    t->emitting = emit_;
}

TrailRenderer* MeleeWeaponTrail::trail() const {
    return trail_.get();
}

void MeleeWeaponTrail::set_emit(bool on) {
    // Only the step from off to on clears the ribbon, so a repeated call in mid-swing does not cut
    // it short.
    if (on && !emit_ && trail_) {
        dress();
        trail_->clear();
    }
    emit_ = on;
    if (trail_)
        trail_->emitting = on;
}

}  // namespace eng
