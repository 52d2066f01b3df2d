/*
 * Adds a small yaw each frame, scaled by the frame time.
 */
#include "game/frontend/turntable.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/rotation.hpp"

void Turntable::describe(eng::ClassDescriber& d) {
    d.field("DegreesPerSecond", &Turntable::DegreesPerSecond);
}

void Turntable::update() {
    eng::Transform& t = game_object().transform();
    // The step multiplies from the left, so a tilted object still turns about the world's axis,
    // not its own.
    t.set_rotation(eng::euler(0.0f, DegreesPerSecond * eng::Time::delta_time(), 0.0f) *
                   t.rotation());
}
