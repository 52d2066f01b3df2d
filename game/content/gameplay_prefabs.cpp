/*
 * Fills the world with the named templates that gameplay code creates objects from, and picks
 * between two effect prefabs by name. A single table pairs each name with its builder, so adding a
 * prefab means adding one row. Builders are only stored here, not run, by the loop over the table.
 */
#include "game/content/gameplay_prefabs.hpp"

#include "engine/addons/weapon_effects.hpp"
#include "engine/core/world.hpp"
#include "game/content/coin_pickup.hpp"
#include "game/content/enemy_boss.hpp"
#include "game/content/enemy_brute.hpp"
#include "game/content/enemy_gunner.hpp"
#include "game/content/enemy_robot.hpp"
#include "game/content/enemy_snake.hpp"
#include "game/content/enemy_structures.hpp"
#include "game/content/energy_ball.hpp"
#include "game/content/finish_point.hpp"
#include "game/content/form_weapons.hpp"
#include "game/content/health_pickup.hpp"
#include "game/content/missile.hpp"
#include "game/content/mission_marker.hpp"
#include "game/content/park_tree.hpp"
#include "game/content/traffic_car.hpp"

void register_gameplay_prefabs(eng::World& world) {
    eng::register_plain_weapon_effects(world);
    const std::pair<const char*, eng::PrefabBuilder> prefabs[] = {
        {coin_prefab, build_coin_pickup},
        {health_prefab, build_health_pickup},
        {energy_ball_prefab, build_energy_ball},
        {missile_prefab, build_missile},
        {bullet_prefab, build_bullet},
        {enemy_robot_prefab, build_enemy_robot},
        {enemy_snake_prefab, build_enemy_snake},
        {enemy_gunner_prefab, build_enemy_gunner},
        {enemy_brute_prefab, build_enemy_brute},
        {enemy_boss_prefab, build_enemy_boss},
        {enemy_turret_prefab, build_enemy_turret},
        {enemy_generator_prefab, build_enemy_generator},
        {traffic_car_prefab, build_traffic_car},
        {mission_marker_prefab, build_mission_marker},
        {finish_point_prefab, build_finish_point},
        {park_tree_prefab, [] { return build_park_tree(); }},
    };
    // A name the world already has is skipped, so an earlier registration wins over the table and
    // repeated calls leave it in place.
    for (const auto& [name, build] : prefabs)
        if (!world.has_prefab(name))
            world.register_prefab(name, build);
}

// Asks the current world at every call, so an effect registered later is picked up from then on.
// The plain name is returned without checking that it exists. The result is a copy, so it does not
// depend on the lifetime of the views passed in.
std::string effect_prefab(std::string_view polished, std::string_view plain) {
    return std::string(eng::World::current().has_prefab(polished) ? polished : plain);
}
