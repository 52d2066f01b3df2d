#pragma once
// A parked traffic car: one of the car bodies, solid and light enough to be thrown by the
// robot's landing shock, tagged "car", on the enemies' layer with a health bar (shown once
// struck) and damage_script_enemy as a traffic car: it can be wrecked, and drops like an enemy.
// Registered as the prefab "TrafficCar"; the gameplay town parks a few along its street, each
// two levels below the place that holds the whole car ("Traffic/Traffic Car n/Parked").
#include "engine/math/vector.hpp"

namespace eng {
class GameObject;
}

inline constexpr const char* traffic_car_prefab = "TrafficCar";
inline constexpr float traffic_car_mass = 20.0f;

eng::GameObject* build_traffic_car();

// A traffic car of robot model `model`'s car body (0..2) parked at `at`, turned `yaw` degrees,
// as the next "Traffic Car n/Parked/TrafficCar" under `traffic`.
eng::GameObject* park_traffic_car(int model, const eng::Vector3& at, float yaw,
                                  eng::GameObject& traffic);
// The town's parked cars, under "Traffic".
void place_traffic_cars();
