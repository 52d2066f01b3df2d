#pragma once
// A parked traffic car: one of the car bodies, solid and light enough to be thrown by the
// robot's landing shock, tagged "car". Registered as the prefab "TrafficCar"; the gameplay town
// parks a few along its street.
namespace eng {
class GameObject;
}

inline constexpr const char* traffic_car_prefab = "TrafficCar";
inline constexpr float traffic_car_mass = 20.0f;

eng::GameObject* build_traffic_car();

// The town's parked cars, under "Traffic".
void place_traffic_cars();
