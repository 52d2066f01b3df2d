/*
 * Turns a robot's figures into handling numbers and fits a car with the physics that uses them.
 * car_handling works out the tuning; add_car_driving takes the body mesh and the four wheel
 * children, sizes a box from them, then adds collider, rigid body, controller and sounds. The mesh
 * and wheel checks come before the first component is added, so a refused car is logged, gives
 * null and gains no components.
 */
#include "game/content/car_driving.hpp"

#include <algorithm>
#include <array>

#include "engine/addons/vehicle_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "game/content/robot_skins.hpp"
#include "game/core/layers.hpp"
#include "game/player/engine_sound.hpp"
#include "game/player/skid_sound.hpp"

namespace {

constexpr std::array<const char*, 4> wheel_names = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};

}  // namespace

// For model 0 and a robot with all three figures at 50: mass 1200, top speed 70 + 55 = 125 km/h,
// engine force 1200 x 6.5 = 7800, steering 24 + 8 = 32 and grip 1.4 + 1 = 2.4.
CarHandling car_handling(int model, const RobotSkin& robot) {
    // The coupe, the armoured truck, the light racer.
    constexpr std::array<float, 3> masses = {1200.0f, 2000.0f, 950.0f};
    // A model outside 0..2 takes the nearest entry, so 7 gets the last mass, 950.
    const float mass = masses[static_cast<std::size_t>(std::clamp(model, 0, 2))];
    const float accel = 4.0f + static_cast<float>(robot.Acceleration) / 20.0f;  // m/s² at launch
    return {mass, 70.0f + 1.1f * static_cast<float>(robot.Speed), mass * accel,
            24.0f + 0.16f * static_cast<float>(robot.Handling),
            1.4f + static_cast<float>(robot.Handling) / 50.0f};
}

eng::VehicleController* add_car_driving(eng::GameObject& car, const CarHandling& handling) {
    // The body's box: the painted shell above the wheels' centres.
    const auto* filter = car.get_component<eng::MeshFilter>();
    if (!filter || !filter->mesh()) {
        eng::log::errorf("Car '{}': no body mesh to drive", car.name());
        return nullptr;
    }
    std::vector<eng::VehicleController::Wheel> wheels;
    float lowest_axle = 1.0e9f;
    for (const char* name : wheel_names) {
        eng::Transform* w = car.transform().find(name);
        if (!w) {
            eng::log::errorf("Car '{}': no wheel '{}'", car.name(), name);
            return nullptr;
        }
        // The wheel centre's height above the car's origin serves as its radius, which holds while
        // the origin lies at the level where the wheels touch the ground.
        const float radius = w->local_position().y;
        lowest_axle = std::min(lowest_axle, radius);
        // The seventh character of the name is F for the front pair and R for the rear, so the
        // names must keep this form.
        wheels.push_back({w, radius, name[6] == 'F'});
    }
    const eng::Bounds shell = filter->mesh()->bounds();
    // The box starts no lower than the lowest axle, leaving the wheels room below it. A shell from
    // 0.2 to 1.4 over axles at 0.35 gives a height of 1.05 centred at 0.875.
    const float bottom = std::max(shell.min().y, lowest_axle);
    auto* box = car.add_component<eng::BoxCollider>();
    box->set_size({shell.size().x, shell.max().y - bottom, shell.size().z});
    box->set_center({shell.center.x, (shell.max().y + bottom) / 2.0f, shell.center.z});
    auto* body = car.add_component<eng::Rigidbody>();
    body->set_mass(handling.mass);
    body->set_angular_drag(0.5f);

    auto* drive = car.add_component<eng::VehicleController>();
    drive->wheels = std::move(wheels);
    drive->top_speed_kmh = handling.top_speed_kmh;
    drive->engine_force = handling.engine_force;
    // Scaling by mass makes braking alike on every model: force over mass is 8 here and 5 for the
    // hand brake.
    drive->brake_force = handling.mass * 8.0f;
    drive->hand_brake_force = handling.mass * 5.0f;
    drive->max_steer = handling.max_steer;
    drive->grip = handling.grip;
    drive->ground_mask = Layers::mask(Layers::Environment);
    add_engine_sound(car, *drive);
    add_skid_sound(car, *drive);
    return drive;
}
