/*
 * Turns damage messages and property writes into health changes; both end in set_current_health,
 * the one place here that writes health_ and dead_ and calls the death listeners.
 */
#include "engine/addons/shooter_character.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"

namespace eng {

void ShooterCharacter::describe(ClassDescriber& d) {
    d.op("ApplyDamage", &ShooterCharacter::ApplyDamage);
    d.field("max_health", &ShooterCharacter::max_health);
    d.property("current_health", &ShooterCharacter::current_health,
               &ShooterCharacter::set_current_health);
    d.readonly("dead", &ShooterCharacter::dead);
}

void ShooterCharacter::set_current_health(float health) {
    health_ = std::isnan(health) ? 0.0f : std::clamp(health, 0.0f, std::max(max_health, 0.0f));
    if (health_ > 0.0f) {
        dead_ = false;
        return;
    }
    if (dead_)
        return;
    // Set before the listeners run, so one that sets the health to 0 again returns early instead
    // of calling them all a second time.
    dead_ = true;
    for (const auto& listener : on_death)
        listener();
}

void ShooterCharacter::ApplyDamage(const MessageArg& arg) {
    if (const auto* damage = std::get_if<DamageInfo>(&arg))
        set_current_health(health_ - damage->amount);
}

}  // namespace eng
