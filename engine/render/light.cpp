/*
 * Describes a light's fields by name and ties its presence in the render system to being enabled:
 * on_enable adds it and on_disable withdraws it.
 */
#include "engine/render/light.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/render/render_system.hpp"

namespace eng {

void Light::describe(ClassDescriber& d) {
    d.field("type", &Light::type);
    d.field("color", &Light::color);
    d.field("intensity", &Light::intensity);
    d.field("range", &Light::range);
    d.field("spot_angle", &Light::spot_angle);
    d.field("shadows", &Light::shadows);
    d.field("shadow_strength", &Light::shadow_strength);
}

void Light::on_enable() {
    RenderSystem::current().add(this);
}

void Light::on_disable() {
    RenderSystem::withdraw(this);
}

// Read from the transform on each call, so there is no stored direction to update.
Vector3 Light::direction() const {
    return transform().forward();
}

}  // namespace eng
