#include "game/content/robot_transformations.hpp"

#include <memory>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "game/content/part_mesh.hpp"
#include "game/content/robot_car.hpp"
#include "game/content/robot_model.hpp"
#include "game/content/robot_skins.hpp"
#include "game/content/robot_snake.hpp"

using eng::Vector3;

namespace {

struct Move {
    const char* path;
    Vector3 from, to;            // positions
    Vector3 turn_from, turn_to;  // Euler angles
};

// A clip playing `moves` once, from their start to their end, or backwards.
std::shared_ptr<eng::AnimationClip> transformation_clip(const std::string& name,
                                                        std::initializer_list<Move> moves,
                                                        bool backwards) {
    auto clip = std::make_shared<eng::AnimationClip>(name, transformation_seconds, false);
    constexpr int steps = 6;
    for (const Move& m : moves)
        for (int i = 0; i <= steps; ++i) {
            const float k = static_cast<float>(i) / steps;
            // Eased, so the pieces settle into place.
            const float e = k * k * (3.0f - 2.0f * k);
            const float f = backwards ? 1.0f - e : e;
            const float t = k * transformation_seconds;
            clip->add_position_key(m.path, t, m.from + (m.to - m.from) * f);
            clip->add_rotation_key(m.path, t,
                                   eng::euler(m.turn_from + (m.turn_to - m.turn_from) * f));
        }
    return clip;
}

// The states `there` (moves forwards) and `back` (backwards); the form switcher plays one by
// name each time it shows the object.
std::shared_ptr<eng::AnimatorController> transformation_controller(
    const std::string& name, const std::string& there, const std::string& back,
    std::initializer_list<Move> moves) {
    auto c = std::make_shared<eng::AnimatorController>(name);
    c->add_state(there, transformation_clip(there, moves, false));
    c->add_state(back, transformation_clip(back, moves, true));
    return c;
}

}  // namespace

eng::GameObject* build_robot_to_car(int model, const std::string& name, eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::create(name, parent);
    eng::GameObject* robot = build_robot_body(model, "Robot", root);
    eng::GameObject* chest = &robot->transform().find("Hips/Spine/Chest")->game_object();
    eng::GameObject* hull = eng::GameObject::create("Hull", chest);
    const eng::Color car = robot_skins()[static_cast<std::size_t>(model)].car;
    dress_parts(
        *hull,
        {{ShapePart::box, 0, {0.0f, 0.3f, -0.3f}, {0.9f, 0.08f, 0.8f}, {-15, 0, 0}},
         {ShapePart::box, 0, {0.0f, 0.0f, -0.3f}, {0.9f, 0.5f, 0.08f}}},
        {{skin_material("Hull_car_robot", skin_textures(model).robot, car), SkinZone::armour}},
        "Hull_car_robot");
    build_car_body(model, "Car", root);
    const auto controller =
        transformation_controller("RobotToCar", "Robo_to_Car", "Car_to_Robo",
                                  {{"Robot", {0, 0, 0}, {0, 0.2f, -0.6f}, {0, 0, 0}, {80, 0, 0}},
                                   {"Car", {0, -1.4f, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
    root->add_component<eng::Animator>()->set_controller(controller);
    return root;
}

eng::GameObject* build_robot_to_snake(int model, const std::string& name, eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::create(name, parent);
    build_robot_body(model, "Robot", root);
    build_snake_body("Snake", root);
    const auto controller =
        transformation_controller("RobotToSnake", "Robo_to_Snake", "Snake_to_Robo",
                                  {{"Robot", {0, 0, 0}, {0, -2.4f, 0}, {0, 0, 0}, {0, 180, 0}},
                                   {"Snake", {0, -0.9f, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
    root->add_component<eng::Animator>()->set_controller(controller);
    return root;
}
