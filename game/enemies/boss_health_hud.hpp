#pragma once
// The boss's health bar on the HUD: hidden until a boss that has seen the player shows its health
// on it, and hidden again in the first frame no boss does (the boss died or lost the player).
#include <cstdint>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Image;
class Text;
}  // namespace eng

class Boss_HealthHUD : public eng::Behaviour {
    ENG_COMPONENT(Boss_HealthHUD)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::GameObject> Panel;  // shown and hidden; a child of this component's object
    eng::Ref<eng::Image> Fill;        // its fill is the boss's health
    eng::Ref<eng::Text> Name;

    // This frame the bar shows `health` (0..1) under `name`.
    void show(const std::string& name, float health);
    void late_update() override;

  private:
    std::uint64_t shown_frame_ = 0;
    bool shown_ = false;
};
