/*
 * Casts a ray each late update from the camera to a point above the followed form's position, and
 * eases the alpha of the bodies it strikes towards fadedAlpha and of the others back to 1. bodies_
 * is the state carried between frames: its marks are cleared, set again from the hits, used to
 * step and show each alpha, and entries that are solid or whose object is gone are then dropped.
 * Disabling the component restores the looks at once.
 */
#include "game/camera/occluder_fade.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "game/camera/follow_camera.hpp"

void OccluderFade::describe(eng::ClassDescriber& d) {
    d.field("fadingLayers", &OccluderFade::fadingLayers);
    d.field("fadedAlpha", &OccluderFade::fadedAlpha);
    d.field("fadeSpeed", &OccluderFade::fadeSpeed);
    d.field("targetHeight", &OccluderFade::targetHeight);
    d.readonly("fading", &OccluderFade::fading);
}

// Finds the object's entry or makes one, recording each material's own alpha and transparency
// before a fade changes them. The pointer holds only until bodies_ next changes size, so use it at
// once.
OccluderFade::Body* OccluderFade::body_for(eng::GameObject& obj) {
    for (Body& b : bodies_)
        if (b.object.get() == &obj)
            return &b;
    Body b;
    b.object = &obj;
    for (eng::Renderer* r : obj.get_components_in_children<eng::Renderer>())
        for (const eng::MaterialPtr& m : r->materials())
            if (m)
                b.looks.push_back({m, m->color().a, m->transparent()});
    bodies_.push_back(std::move(b));
    return &bodies_.back();
}

void OccluderFade::show(Body& b) {
    for (const Look& l : b.looks) {
        eng::Color c = l.material->color();
        // The fade scales the material's own alpha: glass at 0.5 in a body at 0.3 shows at 0.15.
        c.a = l.alpha * b.alpha;
        l.material->set_color(c);
        l.material->set_transparent(l.transparent || b.alpha < 1.0f);
    }
}

void OccluderFade::late_update() {
    const FollowCamera* follow = game_object().get_component<FollowCamera>();
    const eng::Transform* form = follow ? follow->target.get() : nullptr;
    const eng::Camera* camera = game_object().get_component_in_children<eng::Camera>();
    // Done even without a form or camera, so that bodies already faded then come back to solid.
    for (Body& b : bodies_)
        b.in_the_way = false;
    if (form && camera) {
        const eng::Vector3 from = camera->transform().position();
        const eng::Vector3 to = form->position() + eng::Vector3(0.0f, targetHeight, 0.0f);
        const float length = glm::length(to - from);
        // With the camera on the aimed point there is no direction to divide out, so no ray is
        // cast.
        if (length > 1e-3f)
            for (const eng::RaycastHit& hit :
                 eng::Physics::raycast_all(from, (to - from) / length, length, fadingLayers,
                                           eng::QueryTriggerInteraction::ignore)) {
                // The whole body the collider belongs to, not the part struck.
                eng::Rigidbody* rb = hit.collider->attached_rigidbody();
                eng::GameObject& obj = rb ? rb->game_object() : hit.collider->game_object();
                if (&obj != &form->game_object() && !obj.transform().is_child_of(*form))
                    body_for(obj)->in_the_way = true;
            }
    }
    // Unscaled time keeps a fade moving while game time is slowed or stopped. At the default
    // speed, 1 down to 0.3 takes about 0.12 s.
    const float step = fadeSpeed * eng::Time::unscaled_delta_time();
    for (Body& b : bodies_) {
        if (!b.object)
            continue;
        b.alpha = eng::move_towards(b.alpha, b.in_the_way ? fadedAlpha : 1.0f, step);
        // Shown before the erase below, so the step that reaches 1 still writes the recorded look
        // back.
        show(b);
    }
    // Solid again (or gone): forgotten.
    std::erase_if(bodies_,
                  [](const Body& b) { return !b.object || (!b.in_the_way && b.alpha >= 1.0f); });
}

void OccluderFade::on_disable() {
    for (Body& b : bodies_)
        if (b.object) {
            b.alpha = 1.0f;
            show(b);
        }
    // Cleared last, since the recorded looks that show needs go with the entries.
    bodies_.clear();
}
