#pragma once
// A parked traffic car: one of the car bodies, solid and light enough to be thrown by the
// robot's landing shock, tagged "car", on the enemies' layer with a health bar (shown once
// struck) and damage_script_enemy as a traffic car: it can be wrecked, and drops like an enemy.
// Registered as the prefab "TrafficCar"; the gameplay town parks a few along its street, each
// two levels below the place that holds the whole car ("Traffic/Traffic Car n/Parked").
namespace eng {
class GameObject;
}

inline constexpr const char* traffic_car_prefab = "TrafficCar";
inline constexpr float traffic_car_mass = 20.0f;

eng::GameObject* build_traffic_car();

// The town's parked cars, under "Traffic".
void place_traffic_cars();
