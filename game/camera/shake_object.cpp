/*
 * ShakeCamera stores a duration and a strength, and late_update spends them, adding a fresh random
 * jolt per frame until the timer falls below zero.
 */
#include "game/camera/shake_object.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "game/core/game_settings.hpp"

void ShakeObject::describe(eng::ClassDescriber& d) {
    d.field("shakeTimer", &ShakeObject::shakeTimer);
    d.field("shakeAmount", &ShakeObject::shakeAmount);
}

void ShakeObject::late_update() {
    // Zero still passes, so even a request of 0 seconds gives a jolt.
    if (shakeTimer < 0.0f)
        return;
    const eng::Vector2 jolt = eng::Random::global().inside_unit_circle() * shakeAmount;
    eng::Transform& t = transform();
    t.set_position(t.position() + eng::Vector3(jolt.x, jolt.y, 0.0f));
    shakeTimer -= eng::Time::delta_time();
}

void ShakeObject::ShakeCamera(float shakePower, float shakeDuration) {
    // The player may ask for a gentler camera.
    const bool reduced = GameSettings::Instance().on(GameSettings::ReduceShake);
    shakeTimer = shakeDuration;
    // Only the strength is reduced, not the duration: a power of 0.4 becomes 0.1.
    shakeAmount = reduced ? shakePower * reduced_shake : shakePower;
}
