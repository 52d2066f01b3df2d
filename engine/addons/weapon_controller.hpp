#pragma once
// The weapons of one vehicle or character, in two lists fired together: the main guns and the
// missiles. Each call fires every launcher of its list once, in list order.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {

class WeaponLauncher;

class WeaponController : public Behaviour {
    ENG_COMPONENT(WeaponController)
    static void describe(ClassDescriber& d);

    std::vector<Ref<WeaponLauncher>> player_launchers;
    std::vector<Ref<WeaponLauncher>> missile_launchers;

    void fire_player_launchers() { fire(player_launchers, "player_launchers"); }
    void fire_missile_launchers() { fire(missile_launchers, "missile_launchers"); }

  private:
    void fire(const std::vector<Ref<WeaponLauncher>>& list, std::string_view field);
};

}  // namespace eng
