#include "game/content/traffic_car.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/content/opponent_damage.hpp"
#include "game/content/robot_car.hpp"
#include "game/core/layers.hpp"
#include "game/enemies/enemy_health_bar.hpp"

namespace {

eng::GameObject* traffic_car(int model) {
    eng::GameObject* car = build_car_body(model, traffic_car_prefab);
    car->set_tag("car");
    // On the enemies' layer, so the robot's fists and feet strike it.
    car->set_layer(Layers::Enemy);
    auto* box = car->add_component<eng::BoxCollider>();
    box->set_size({1.9f, 1.3f, 4.0f});
    box->set_center({0.0f, 0.65f, 0.0f});
    car->add_component<eng::Rigidbody>()->set_mass(traffic_car_mass);
    Enemy_HealthBar* bar = add_enemy_health_bar(*car, 2.0f);
    bar->hidden_while_full = true;
    bar->set_fill_amount(bar->fill_amount());
    add_opponent_damage(*car, traffic_car_prefab, bar, true);
    return car;
}

struct Parking {
    eng::Vector3 at;
    float yaw;
    int model;
};

// Along both kerbs of the street, clear of the spawn place.
constexpr Parking parked[] = {
    {{1.1f, 0.0f, -22.0f}, 0.0f, 0},
    {{-2.6f, 0.0f, -4.0f}, 180.0f, 2},
    {{1.1f, 0.0f, 18.0f}, 0.0f, 1},
    {{-2.6f, 0.0f, -74.0f}, 180.0f, 0},
};

}  // namespace

eng::GameObject* build_traffic_car() {
    return traffic_car(0);
}

eng::GameObject* park_traffic_car(int model, const eng::Vector3& at, float yaw,
                                  eng::GameObject& traffic) {
    // The place holds the whole car (a wreck is taken away with it); the car rests on it facing
    // its way.
    eng::GameObject* place = eng::GameObject::create(
        "Traffic Car " + std::to_string(traffic.transform().child_count() + 1), &traffic);
    place->transform().set_position(at);
    eng::GameObject* heading = eng::GameObject::create("Parked", place);
    heading->transform().set_local_rotation(eng::euler(0.0f, yaw, 0.0f));
    eng::GameObject* car = traffic_car(model);
    car->transform().set_parent(&heading->transform(), false);
    return car;
}

void place_traffic_cars() {
    eng::GameObject* traffic = eng::GameObject::create("Traffic");
    for (const Parking& p : parked)
        park_traffic_car(p.model, p.at, p.yaw, *traffic);
}
