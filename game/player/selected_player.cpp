/*
 * Looks up one material per form for the current player index and hands copies to the renderers
 * showing that form. The lookups come first and give null for an entry that cannot be used, so
 * dress can pass over one renderer without stopping the rest. The index is read afresh on each
 * application, so a later change of player shows only once ApplySelectedPlayer runs again.
 */
#include "game/player/selected_player.hpp"

#include <string>
#include <string_view>

#include "engine/core/field_codec.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/inspector_checks.hpp"

namespace {

constexpr std::string_view component = "Selected_Player";

const eng::MaterialPtr* variation(const std::vector<eng::MaterialPtr>& list, std::string_view field,
                                  int p) {
    return inspector_entry(list, component, field, p);
}

// `material` is either null, which leaves the renderer as it is, or points to a set handle, since
// it is dereferenced twice with no further check. An unset renderer is reported even when the
// material is null.
void dress(const eng::Ref<eng::Renderer>& renderer, std::string_view field,
           const eng::MaterialPtr* material) {
    if (!renderer) {
        eng::log::errorf("{}: {} is not set in the inspector !", component, field);
        return;
    }
    // A copy of its own, so a later change to one renderer's material stays on it.
    if (material)
        renderer->set_material((*material)->instantiate());
}

}  // namespace

void Selected_Player::describe(eng::ClassDescriber& d) {
    d.field("Car_Mesh", &Selected_Player::Car_Mesh);
    d.field("Robot_Mesh", &Selected_Player::Robot_Mesh);
    d.field("Snake_Mesh", &Selected_Player::Snake_Mesh);
    d.field("Car_robo_to_car", &Selected_Player::Car_robo_to_car);
    d.field("Robo_robo_to_car", &Selected_Player::Robo_robo_to_car);
    d.field("snake_robo_to_snake", &Selected_Player::snake_robo_to_snake);
    d.field("Robo_robo_to_snake", &Selected_Player::Robo_robo_to_snake);
    d.op("ApplySelectedPlayer", &Selected_Player::ApplySelectedPlayer);
}

void Selected_Player::start() {
    ApplySelectedPlayer();
}

void Selected_Player::ApplySelectedPlayer() {
    const int p = GameManager::Instance().CurrentPlayer;
    const eng::MaterialPtr* car = variation(player_car_variations, "player_car_variations", p);
    const eng::MaterialPtr* robot =
        variation(player_robot_variations, "player_robot_variations", p);
    const eng::MaterialPtr* snake =
        variation(player_snake_variations, "player_snake_variations", p);
    dress(Car_Mesh, "Car_Mesh", car);
    dress(Robot_Mesh, "Robot_Mesh", robot);
    dress(Snake_Mesh, "Snake_Mesh", snake);
    dress(Robo_robo_to_car, "Robo_robo_to_car", robot);
    dress(snake_robo_to_snake, "snake_robo_to_snake", snake);
    dress(Robo_robo_to_snake, "Robo_robo_to_snake", robot);
    // The index goes into the reported name, so an unset third slot reads "Car_robo_to_car[2]".
    // That string is a temporary that ends with the call, so dress must not keep the view.
    for (std::size_t i = 0; i < Car_robo_to_car.size(); ++i)
        dress(Car_robo_to_car[i], "Car_robo_to_car[" + std::to_string(i) + "]", car);
}
