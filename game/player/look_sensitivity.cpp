/*
 * Turns a look speed in degrees into the input's drag scale. Values pass through clamped both when
 * read from the preferences and when stored, and apply then works out the scale from the
 * rotationSpeed of the control on the same object.
 */
#include "game/player/look_sensitivity.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/prefs.hpp"
#include "game/player/third_person_user_control.hpp"

namespace {

float clamped(float degrees) {
    // Tested first because std::clamp would hand a NaN straight back. Finite values are limited: 5
    // becomes 10 and 2000 becomes 1080.
    if (!std::isfinite(degrees))
        return LookSensitivity::default_degrees;
    return std::clamp(degrees, LookSensitivity::min_degrees, LookSensitivity::max_degrees);
}

}  // namespace

void LookSensitivity::describe(eng::ClassDescriber& d) {
    d.field("DegreesPerHalfWidth", &LookSensitivity::DegreesPerHalfWidth);
    d.op("SetDegreesPerHalfWidth", &LookSensitivity::SetDegreesPerHalfWidth);
}

float LookSensitivity::Saved() {
    return clamped(eng::Prefs::global().get_float(pref_key, default_degrees));
}

void LookSensitivity::on_enable() {
    // The saved choice replaces whatever the field held, each time the component is enabled.
    DegreesPerHalfWidth = Saved();
    apply();
}

float LookSensitivity::Save(float degrees) {
    const float chosen = clamped(degrees);
    eng::Prefs::global().set_float(pref_key, chosen);
    eng::Prefs::global().save();
    return chosen;
}

void LookSensitivity::SetDegreesPerHalfWidth(float degrees) {
    // Takes the value Save returns, so the field matches what was stored after clamping.
    DegreesPerHalfWidth = Save(degrees);
    apply();
}

void LookSensitivity::apply() {
    const auto* control = game_object().get_component<ThirdPersonUserControl>();
    // rotationSpeed is the divisor below, so it must be above 0; otherwise the drag scale is left
    // as it was. With 90 degrees and a choice of 180 the scale is 4, and half a width gives 0.5 *
    // 4 * 90 = 180.
    const bool turns = control != nullptr && control->rotationSpeed > 0.0f;
    if (!checks_.require(turns, "LookSensitivity", "ThirdPersonUserControl.rotationSpeed"))
        return;
    // Half a width of drag is 0.5 of the axis's integral over time; times rotationSpeed it
    // must come to the chosen degrees.
    eng::Input::current().set_drag_scale(2.0f * DegreesPerHalfWidth / control->rotationSpeed);
}
