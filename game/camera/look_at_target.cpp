/*
 * Each update moves a stored look point part of the way to the target and faces that point, so the
 * turn lags behind a moving target.
 */
#include "game/camera/look_at_target.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/math_util.hpp"

void LookAtTarget::describe(eng::ClassDescriber& d) {
    d.field("_target", &LookAtTarget::_target);
    d.field("_speed", &LookAtTarget::_speed);
    d.field("_lookAtTarget", &LookAtTarget::_lookAtTarget);
}

void LookAtTarget::update() {
    eng::Transform* t = _target.get();
    if (!checks_.require(t != nullptr, "LookAtTarget", "_target"))
        return;
    // The clamp keeps a long frame from overshooting the target.
    const float step = eng::clamp01(eng::Time::delta_time() * _speed);
    _lookAtTarget += (t->position() - _lookAtTarget) * step;
    transform().look_at(_lookAtTarget);
}
