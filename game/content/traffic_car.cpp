#include "game/content/traffic_car.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/content/robot_car.hpp"

namespace {

eng::GameObject* traffic_car(int model) {
    eng::GameObject* car = build_car_body(model, traffic_car_prefab);
    car->set_tag("car");
    auto* box = car->add_component<eng::BoxCollider>();
    box->set_size({1.9f, 1.3f, 4.0f});
    box->set_center({0.0f, 0.65f, 0.0f});
    car->add_component<eng::Rigidbody>()->set_mass(traffic_car_mass);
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
                                  eng::GameObject* parent) {
    eng::GameObject* car = traffic_car(model);
    if (parent)
        car->transform().set_parent(&parent->transform());
    car->transform().set_position_and_rotation(at, eng::euler(0.0f, yaw, 0.0f));
    return car;
}

void place_traffic_cars() {
    eng::GameObject* traffic = eng::GameObject::create("Traffic");
    for (const Parking& p : parked)
        park_traffic_car(p.model, p.at, p.yaw, traffic);
}
