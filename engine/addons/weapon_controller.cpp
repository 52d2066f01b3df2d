/*
 * Fires one list of launchers in a single pass; the two public calls choose the list and pass its
 * name, which is used only in the error message.
 */
#include "engine/addons/weapon_controller.hpp"

#include "engine/addons/weapon_launcher.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"

namespace eng {

void WeaponController::describe(ClassDescriber& d) {
    d.op("FirePlayerLaunchers", &WeaponController::fire_player_launchers);
    d.op("FireMissileLaunchers", &WeaponController::fire_missile_launchers);
    d.field("player_launchers", &WeaponController::player_launchers);
    d.field("missile_launchers", &WeaponController::missile_launchers);
}

void WeaponController::fire(const std::vector<Ref<WeaponLauncher>>& list, std::string_view field) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        WeaponLauncher* launcher = list[i].get();
        // An unset entry is logged with its index and skipped, so the launchers after it still
        // fire.
        if (!launcher) {
            log::errorf("WeaponController on {}: {}[{}] is not set", game_object().path(), field,
                        i);
            continue;
        }
        launcher->fire();
    }
}

}  // namespace eng
