#pragma once
// What makes a car form drive: a rigid body with a box over its body, and the car controller
// package (VehicleController over a RaycastVehicle) on its four wheel children, tuned from a
// robot's figures: Speed gives the top speed, Acceleration the engine, Handling the steering
// and the grip.
namespace eng {
class GameObject;
class VehicleController;
}  // namespace eng
struct RobotSkin;

struct CarHandling {
    float mass;
    float top_speed_kmh;
    float engine_force;
    float max_steer;
    float grip;
};

// The tuning of car model `model` (0..2) driven by a robot with these figures.
CarHandling car_handling(int model, const RobotSkin& robot);

// Adds the body, the collider and the controller to `car` (built by build_car_body), which
// drives on colliders of the environment layer.
eng::VehicleController* add_car_driving(eng::GameObject& car, const CarHandling& handling);
