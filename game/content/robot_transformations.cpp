/*
 * Builds the objects shown while a robot changes form: the robot body and the other form stand
 * together under one root, whose Animator plays a clip that shrinks one while the other grows. A
 * list of moves describes the change once, and transformation_clip samples it into keys forwards
 * and again backwards, so the two directions mirror each other. Moves reach their parts by path
 * below the root, so the object names given in the build functions and the paths in the move lists
 * must agree. The root's own name is in no path and is free.
 */
#include "game/content/robot_transformations.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// One part's way through the change, over a window of the clip (fractions 0..1), eased: from
// one place, turn and size to another. Parts without a place keep their own (bones).
struct Move {
    // The move lists fill these fields by position, so their order matters. Sizes left off the end
    // keep their default of 1, but an explicit {} in their place would bypass that default.
    std::string path;
    float start = 0.0f, end = 1.0f;
    std::optional<Vector3> from, to;         // local positions
    Vector3 turn_from{0.0f}, turn_to{0.0f};  // Euler angles
    Vector3 size_from{1.0f}, size_to{1.0f};
};

// A clip playing `moves` once, from their start to their end, or backwards.
std::shared_ptr<eng::AnimationClip> transformation_clip(const std::string& name,
                                                        const std::vector<Move>& moves,
                                                        bool backwards) {
    auto clip = std::make_shared<eng::AnimationClip>(name, transformation_seconds, false);
    constexpr int steps = 12;
    for (const Move& m : moves)
        for (int i = 0; i <= steps; ++i) {
            const float k = static_cast<float>(i) / steps;
            // k always runs forwards through the moves; only the key's time is mirrored. At i = 3
            // the pose for k = 0.25 lands a quarter of the way into the forward clip and three
            // quarters into the backward one, whose keys are therefore added latest first.
            const float t = (backwards ? 1.0f - k : k) * transformation_seconds;
            // The clamp holds a part at its start before its window and at its end after it. The
            // end must be greater than the start, or this divides by zero. For an upper arm
            // folding to -80 degrees over 0 to 0.4, k = 0.25 gives w = 0.625, e of about 0.68 and
            // a turn of about -55.
            const float w = std::clamp((k - m.start) / (m.end - m.start), 0.0f, 1.0f);
            // Eased, so the pieces settle into place.
            const float e = w * w * (3.0f - 2.0f * w);
            if (m.from && m.to)
                clip->add_position_key(m.path, t, *m.from + (*m.to - *m.from) * e);
            // Unlike position, turn and size are keyed for every move, so a listed part takes the
            // move's values, by default no turn and full size, in place of its own.
            clip->add_rotation_key(m.path, t,
                                   eng::euler(m.turn_from + (m.turn_to - m.turn_from) * e));
            clip->add_scale_key(m.path, t, m.size_from + (m.size_to - m.size_from) * e);
        }
    return clip;
}

// The states `there` (moves forwards) and `back` (backwards); the form switcher plays one by
// name each time it shows the object.
std::shared_ptr<eng::AnimatorController> transformation_controller(const std::string& name,
                                                                   const std::string& there,
                                                                   const std::string& back,
                                                                   const std::vector<Move>& moves) {
    auto c = std::make_shared<eng::AnimatorController>(name);
    c->add_state(there, transformation_clip(there, moves, false));
    c->add_state(back, transformation_clip(back, moves, true));
    return c;
}

// Small enough to be hidden, but not zero, since a zero scale cannot be inverted.
const Vector3 tiny{0.02f};

// The robot folds: arms in, knees up, then the whole body tips forward and shrinks into the car
// that grows around it, its wheels sliding out from under the chassis.
std::vector<Move> robot_to_car_moves(eng::GameObject& car) {
    // The windows overlap on purpose of the effect: the limbs are folded by 0.45, just as the car
    // starts to grow, and the robot goes on shrinking until 0.85. Limb turns are relative to the
    // parent, so a thigh at -95 and a shin at 120 leave the shin 25 degrees from the hips.
    std::vector<Move> moves = {
        {"Robot/Hips/Spine/Chest/LeftUpperArm", 0.0f, 0.4f, {}, {}, {}, {0, 0, -80}},
        {"Robot/Hips/Spine/Chest/RightUpperArm", 0.0f, 0.4f, {}, {}, {}, {0, 0, 80}},
        {"Robot/Hips/Spine/Chest/LeftUpperArm/LeftLowerArm", 0.1f, 0.45f, {}, {}, {}, {-110, 0, 0}},
        {"Robot/Hips/Spine/Chest/RightUpperArm/RightLowerArm",
         0.1f,
         0.45f,
         {},
         {},
         {},
         {-110, 0, 0}},
        {"Robot/Hips/LeftUpperLeg", 0.05f, 0.45f, {}, {}, {}, {-95, 0, 0}},
        {"Robot/Hips/RightUpperLeg", 0.05f, 0.45f, {}, {}, {}, {-95, 0, 0}},
        {"Robot/Hips/LeftUpperLeg/LeftLowerLeg", 0.05f, 0.45f, {}, {}, {}, {120, 0, 0}},
        {"Robot/Hips/RightUpperLeg/RightLowerLeg", 0.05f, 0.45f, {}, {}, {}, {120, 0, 0}},
        {"Robot/Hips/Spine/Chest/Hull", 0.2f, 0.6f, {}, {}, {}, {}, {1, 1, 1}, {1.6f, 1.6f, 1.6f}},
        {"Robot",
         0.25f,
         0.85f,
         Vector3(0.0f),
         Vector3(0.0f, 0.3f, 0.4f),
         {},
         {85, 0, 0},
         {1, 1, 1},
         tiny},
        {"Car",
         0.45f,
         1.0f,
         Vector3(0.0f, 0.4f, 0.0f),
         Vector3(0.0f),
         {},
         {},
         {0.3f, 0.2f, 0.5f},
         {1, 1, 1}},
    };
    for (const char* wheel : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"})
        if (eng::Transform* w = car.transform().find(wheel)) {
            // The resting place is read from the built car, so the wheels end where that model has
            // them. One resting at x = 0.8 starts at 0.16, close to the middle. A wheel that is
            // not found simply gets no move.
            const Vector3 at = w->local_position();
            moves.push_back({std::string("Car/") + wheel,
                             0.6f,
                             1.0f,
                             Vector3(at.x * 0.2f, at.y + 0.3f, at.z * 0.6f),
                             at,
                             {0, 0, 0},
                             {720, 0, 0},
                             tiny,
                             {1, 1, 1}});
        }
    return moves;
}

// The robot spins down into the ground while the snake grows out of it and stretches back.
std::vector<Move> robot_to_snake_moves() {
    std::vector<Move> moves = {
        {"Robot/Hips/Spine/Chest/LeftUpperArm", 0.0f, 0.35f, {}, {}, {}, {0, 0, -160}},
        {"Robot/Hips/Spine/Chest/RightUpperArm", 0.0f, 0.35f, {}, {}, {}, {0, 0, 160}},
        {"Robot",
         0.15f,
         0.8f,
         Vector3(0.0f),
         Vector3(0.0f, -0.2f, 0.0f),
         {},
         {0, 360, 0},
         {1, 1, 1},
         tiny},
        {"Snake",
         0.35f,
         1.0f,
         Vector3(0.0f, 0.6f, 0.0f),
         Vector3(0.0f),
         {-60, 0, 0},
         {},
         {0.2f, 0.2f, 0.2f},
         {1, 1, 1}},
    };
    // Each segment unfolds after the one before it.
    for (int i = 1; i <= snake_segments; ++i) {
        // Segments are nested, so the path must name every ancestor: the third is
        // "Snake/Segment1/Segment2/Segment3".
        std::string path = "Snake";
        for (int j = 1; j <= i; ++j)
            path += "/Segment" + std::to_string(j);
        // The first segment runs from 0.4 to 0.7, the ninth from 0.8 to 1.0, cut short by the min.
        // A thirteenth would start at about 1.0 and leave no window to divide by. Sizes multiply
        // down the chain, so the tail stays tiny until the segments before it have grown.
        const float start = 0.4f + 0.05f * static_cast<float>(i - 1);
        moves.push_back(
            {path, start, std::min(start + 0.3f, 1.0f), {}, {}, {0, 35, 0}, {}, tiny, {1, 1, 1}});
    }
    return moves;
}

}  // namespace

eng::GameObject* build_robot_to_car(int model, const std::string& name, eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::create(name, parent);
    eng::GameObject* robot = build_robot_body(model, "Robot", root);
    // The result is used unchecked, so the skeleton must keep this path. Hanging from the chest,
    // the hull plates follow the robot as it tips and shrinks, while their own move enlarges them.
    eng::GameObject* chest = &robot->transform().find("Hips/Spine/Chest")->game_object();
    eng::GameObject* hull = eng::GameObject::create("Hull", chest);
    // The index is unchecked too; `model` must be a valid robot index.
    const eng::Color car = robot_skins()[static_cast<std::size_t>(model)].car;
    dress_parts(
        *hull,
        {{ShapePart::box, 0, {0.0f, 0.3f, -0.3f}, {0.9f, 0.08f, 0.8f}, {-15, 0, 0}},
         {ShapePart::box, 0, {0.0f, 0.0f, -0.3f}, {0.9f, 0.5f, 0.08f}}},
        {{skin_material("Hull_car_robot", skin_textures(model).robot, car), SkinZone::armour}},
        "Hull_car_robot");
    // The car has to exist before the moves are made, because they read its wheel positions.
    eng::GameObject* body = build_car_body(model, "Car", root);
    const auto controller = transformation_controller("RobotToCar", "Robo_to_Car", "Car_to_Robo",
                                                      robot_to_car_moves(*body));
    root->add_component<eng::Animator>()->set_controller(controller);
    return root;
}

eng::GameObject* build_robot_to_snake(int model, const std::string& name, eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::create(name, parent);
    build_robot_body(model, "Robot", root);
    // The bare body is enough here, without weapons or drive. It takes the default segment count,
    // the same snake_segments that robot_to_snake_moves loops over.
    build_snake_body("Snake", root);
    const auto controller = transformation_controller("RobotToSnake", "Robo_to_Snake",
                                                      "Snake_to_Robo", robot_to_snake_moves());
    root->add_component<eng::Animator>()->set_controller(controller);
    return root;
}
