#pragma once
// The shooter package's character: the health of a character that fights with guns, from 0 to
// `max_health`. Damage ("ApplyDamage" with a damage record) and a caller setting the health both
// go through set_current_health, which keeps it within range; reaching 0 marks the character
// dead and tells `on_death` (once, until the health rises again). A dead character keeps its
// object: what happens to it is the game's choice.
#include <functional>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/message_arg.hpp"

namespace eng {

class ShooterCharacter : public Behaviour {
    ENG_COMPONENT(ShooterCharacter)
    static void describe(ClassDescriber& d);

    float max_health = 100.0f;
    std::vector<std::function<void()>> on_death;

    float current_health() const { return health_; }
    // Clamped to 0..max_health; NaN counts as 0.
    void set_current_health(float health);
    bool dead() const { return dead_; }

    void ApplyDamage(const MessageArg& arg);

  private:
    float health_ = 100.0f;
    bool dead_ = false;
};

}  // namespace eng
