/*
 * Scales the turn by the frame's duration, so 120 degrees per second adds 2 degrees in a 1/60
 * second frame, whatever the frame rate.
 */
#include "game/level/spinner.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/rotation.hpp"

void Spinner::describe(eng::ClassDescriber& d) {
    d.field("degrees_per_second", &Spinner::degrees_per_second);
}

void Spinner::update() {
    eng::Transform& t = transform();
    // The step multiplies from the left, which keeps the axis vertical even for a tilted object.
    t.set_rotation(eng::angle_axis(degrees_per_second * eng::Time::delta_time(), eng::vec_up) *
                   t.rotation());
}
