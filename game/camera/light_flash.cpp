/*
 * Start finds the light and sets it to its peak; update adds up game time and dims it until
 * nothing is left. Disabling the light also makes later updates return early.
 */
#include "game/camera/light_flash.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/light.hpp"

void LightFlash::describe(eng::ClassDescriber& d) {
    d.field("peak", &LightFlash::peak);
    d.field("duration", &LightFlash::duration);
}

void LightFlash::start() {
    light_ = game_object().get_component<eng::Light>();
    if (eng::Light* light = light_.get())
        light->intensity = peak;
}

void LightFlash::update() {
    eng::Light* light = light_.get();
    if (light == nullptr || !light->enabled())
        return;
    elapsed_ += eng::Time::delta_time();
    // Halfway through, 0.5 is left and a peak of 3 gives 0.75. A duration of zero or less skips
    // the division and ends the flash on the first update.
    const float left = duration > 0.0f ? 1.0f - elapsed_ / duration : 0.0f;
    // Quadratic fall-off: bright at once, gone quickly.
    light->intensity = peak * std::max(left, 0.0f) * std::max(left, 0.0f);
    if (left <= 0.0f)
        light->set_enabled(false);
}
