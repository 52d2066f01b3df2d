/*
 * Builds the car form of a robot as a small hierarchy of primitive parts. design() supplies the
 * table of body parts, wheel dimensions and weapon points for a model number, and car_finishes()
 * the list of looks those parts refer to by index. build_car_body() dresses the root object with
 * the body and hangs four wheel objects below it; build_robot_car() calls it and then mounts the
 * weapons. Both tables are rebuilt from the model number on each call, so the number is what keeps
 * shape, paint and guns in step.
 */
#include "game/content/robot_car.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "game/content/form_weapons.hpp"
#include "game/content/part_mesh.hpp"
#include "game/content/robot_skins.hpp"

using eng::Vector3;

namespace {

// Index of a part's look in the list from car_finishes(). The order here and the order of that
// list have to change together, or parts take each other's materials.
enum CarFinishSlot { paint, glass, tyre, lights, trim };

// Lengths are in the car's local space, with +z forward and y = 0 at the ground. `track` is the
// distance from the centre line to a wheel, so the wheels stand twice that apart: 1.72 for the
// coupe's 0.86.
struct CarDesign {
    std::vector<ShapePart> body;
    float wheel_radius, wheel_width, track, front_axle, rear_axle;
    FormWeaponMounts weapons;
};

// Numbers other than 1 and 2 fall to the coupe here, but car_finishes() indexes the skins with the
// same number unchecked, so callers must still pass a valid model.
CarDesign design(int model) {
    using S = ShapePart::Shape;
    CarDesign d;
    switch (model) {
        default:  // coupe
            // Each row gives shape, look, centre, size and, for tilted parts, angles in degrees.
            // Small parts straddle the face they sit on so that they show: the hull is 4.1 long,
            // its front face is at z = 2.05, and the lamps centred there with depth 0.04 stand out
            // by 0.02.
            d.body = {{S::box, paint, {0.0f, 0.55f, 0.0f}, {1.84f, 0.46f, 4.1f}},
                      {S::box, paint, {0.0f, 0.95f, -0.3f}, {1.5f, 0.4f, 1.9f}},
                      {S::box, glass, {0.0f, 0.97f, 0.0f}, {1.42f, 0.34f, 1.5f}, {-8, 0, 0}},
                      {S::box, paint, {0.0f, 1.02f, -1.85f}, {1.7f, 0.06f, 0.34f}},
                      {S::box, trim, {-0.7f, 0.88f, -1.85f}, {0.06f, 0.28f, 0.2f}},
                      {S::box, trim, {0.7f, 0.88f, -1.85f}, {0.06f, 0.28f, 0.2f}},
                      {S::box, lights, {-0.62f, 0.6f, 2.05f}, {0.4f, 0.12f, 0.04f}},
                      {S::box, lights, {0.62f, 0.6f, 2.05f}, {0.4f, 0.12f, 0.04f}},
                      {S::box, trim, {0.0f, 0.4f, 2.06f}, {1.2f, 0.16f, 0.06f}}};
            d.wheel_radius = 0.36f;
            d.wheel_width = 0.28f;
            d.track = 0.86f;
            d.front_axle = 1.3f;
            d.rear_axle = -1.3f;
            // The first list holds the bonnet gun points, mirrored in x, and the second the
            // missile points. They are fixed coordinates above the bodywork, so a change to the
            // body's height means moving them too.
            d.weapons = {{{-0.55f, 0.85f, 1.6f}, {0.55f, 0.85f, 1.6f}}, {{0.0f, 1.3f, -0.6f}}};
            break;
        case 1:  // armoured truck
            d.body = {{S::box, paint, {0.0f, 0.9f, 0.0f}, {2.2f, 0.8f, 4.6f}},
                      {S::box, paint, {0.0f, 1.65f, 0.7f}, {2.0f, 0.7f, 1.8f}},
                      {S::box, glass, {0.0f, 1.72f, 1.61f}, {1.8f, 0.42f, 0.04f}},
                      {S::box, trim, {0.0f, 0.75f, 2.42f}, {2.0f, 0.5f, 0.2f}},
                      {S::box, trim, {0.0f, 1.36f, -1.2f}, {2.1f, 0.12f, 2.0f}},
                      {S::box, lights, {-0.8f, 1.1f, 2.31f}, {0.3f, 0.2f, 0.04f}},
                      {S::box, lights, {0.8f, 1.1f, 2.31f}, {0.3f, 0.2f, 0.04f}},
                      {S::box, lights, {0.0f, 2.04f, 1.0f}, {1.4f, 0.1f, 0.12f}}};
            d.wheel_radius = 0.52f;
            d.wheel_width = 0.4f;
            d.track = 1.0f;
            d.front_axle = 1.5f;
            d.rear_axle = -1.5f;
            // The truck has two missile points over its rear bed, where the other models have one
            // on the centre line.
            d.weapons = {{{-0.7f, 1.4f, 2.0f}, {0.7f, 1.4f, 2.0f}},
                         {{-0.6f, 1.6f, -1.2f}, {0.6f, 1.6f, -1.2f}}};
            break;
        case 2:  // wedge racer
            d.body = {{S::box, paint, {0.0f, 0.42f, -0.2f}, {1.8f, 0.34f, 3.6f}},
                      {S::box, paint, {0.0f, 0.4f, 1.9f}, {1.6f, 0.16f, 1.2f}, {-8, 0, 0}},
                      {S::sphere, glass, {0.0f, 0.7f, 0.1f}, {0.9f, 0.5f, 1.6f}},
                      {S::box, paint, {-0.7f, 0.8f, -1.9f}, {0.06f, 0.6f, 0.6f}, {-20, 0, 0}},
                      {S::box, paint, {0.7f, 0.8f, -1.9f}, {0.06f, 0.6f, 0.6f}, {-20, 0, 0}},
                      {S::box, trim, {0.0f, 1.08f, -2.0f}, {1.7f, 0.05f, 0.4f}},
                      {S::box, lights, {-0.6f, 0.45f, 2.46f}, {0.36f, 0.06f, 0.04f}},
                      {S::box, lights, {0.6f, 0.45f, 2.46f}, {0.36f, 0.06f, 0.04f}}};
            d.wheel_radius = 0.34f;
            d.wheel_width = 0.34f;
            d.track = 0.9f;
            d.front_axle = 1.5f;
            d.rear_axle = -1.4f;
            d.weapons = {{{-0.5f, 0.62f, 2.1f}, {0.5f, 0.62f, 2.1f}}, {{0.0f, 1.2f, -2.0f}}};
            break;
    }
    return d;
}

// Returns the looks in the order of CarFinishSlot. Only the paint depends on the model; `model`
// must be a valid index into robot_skins(), since a negative value would turn into a huge one in
// the cast.
std::vector<Finish> car_finishes(int model) {
    auto plain = [](const char* name, const eng::Color& c) {
        return Finish{skin_material(name, nullptr, c), SkinZone::armour};
    };
    return {plain("Body_car", robot_skins()[static_cast<std::size_t>(model)].car),
            plain("Glass", {0.12f, 0.16f, 0.22f, 1.0f}), plain("Tyre", {0.08f, 0.08f, 0.09f, 1.0f}),
            plain("Lights", {1.0f, 0.95f, 0.75f, 1.0f}), plain("Trim", {0.3f, 0.31f, 0.33f, 1.0f})};
}

}  // namespace

eng::GameObject* build_car_body(int model, const std::string& name, eng::GameObject* parent) {
    using S = ShapePart::Shape;
    const CarDesign d = design(model);
    const std::vector<Finish> finishes = car_finishes(model);
    eng::GameObject* car = eng::GameObject::create(name, parent);
    dress_parts(*car, d.body, finishes, name + "_car");
    // `side` is the sign of x, with -1 for left, and is multiplied by the track below. The names
    // are what a vehicle finds the wheels by.
    const struct {
        const char* name;
        float side, axle;
    } wheels[] = {{"Wheel FL", -1.0f, d.front_axle},
                  {"Wheel FR", 1.0f, d.front_axle},
                  {"Wheel RL", -1.0f, d.rear_axle},
                  {"Wheel RR", 1.0f, d.rear_axle}};
    // A tyre round a hub, its axis along x.
    const std::vector<ShapePart> wheel = {{S::cylinder,
                                           tyre,
                                           {},
                                           {2 * d.wheel_radius, d.wheel_width, 2 * d.wheel_radius},
                                           {0, 0, 90}},
                                          {S::cylinder,
                                           trim,
                                           {0.0f, 0.0f, 0.0f},
                                           {d.wheel_radius, d.wheel_width + 0.02f, d.wheel_radius},
                                           {0, 0, 90}}};
    // The four wheels share one part list. The hub has half the tyre's diameter and is 0.02 wider,
    // so it shows 0.01 beyond the tyre on either side.
    for (const auto& w : wheels) {
        eng::GameObject* obj = eng::GameObject::create(w.name, car);
        // Raising the centre by the radius puts the tyre's lowest point at y = 0. The coupe's
        // front left wheel lands at (-0.86, 0.36, 1.3).
        obj->transform().set_local_position({w.side * d.track, d.wheel_radius, w.axle});
        dress_parts(*obj, wheel, finishes, std::string(w.name) + "_car");
    }
    return car;
}

eng::GameObject* build_robot_car(int model, const std::string& name, eng::GameObject* parent) {
    eng::GameObject* car = build_car_body(model, name, parent);
    // The weapon points are in the car's local space, so they go on the root object, not on a
    // wheel. The design is looked up again because build_car_body() returns only the object.
    add_form_weapons(*car, design(model).weapons);
    return car;
}
