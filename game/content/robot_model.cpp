#include "game/content/robot_model.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/content/robot_attack_animation.hpp"
#include "game/content/sound_bank.hpp"
#include "game/content/surface_library.hpp"
#include "game/player/robot_sounds.hpp"

using eng::AnimationClip;
using eng::Vector3;

namespace {

// ---------------------------------------------------------------------------------------------
// Body

enum Finish { armour, frame, visor, finish_count };

struct Part {
    enum Shape { box, sphere, cylinder } shape = box;
    Finish finish = armour;
    Vector3 center{0.0f};
    Vector3 size{1.0f};
};

struct BoneDef {
    const char* name;
    int parent;  // index into the table, -1 for the robot object
    Vector3 position;
    std::vector<Part> parts;
};

// Left is -x. Arms and legs hang down from their joints.
const std::vector<BoneDef>& skeleton() {
    using S = Part::Shape;
    static const std::vector<BoneDef> bones = [] {
        std::vector<BoneDef> b;
        b.push_back({"Hips", -1, {0.0f, 1.0f, 0.0f}, {{S::box, armour, {}, {0.5f, 0.22f, 0.32f}}}});
        b.push_back({"Spine",
                     0,
                     {0.0f, 0.1f, 0.0f},
                     {{S::cylinder, frame, {0.0f, 0.15f, 0.0f}, {0.3f, 0.3f, 0.3f}}}});
        b.push_back({"Chest",
                     1,
                     {0.0f, 0.3f, 0.0f},
                     {{S::box, armour, {0.0f, 0.25f, 0.0f}, {0.72f, 0.5f, 0.42f}},
                      {S::box, visor, {0.0f, 0.3f, 0.215f}, {0.22f, 0.12f, 0.04f}}}});
        b.push_back({"Head",
                     2,
                     {0.0f, 0.5f, 0.0f},
                     {{S::box, armour, {0.0f, 0.16f, 0.0f}, {0.34f, 0.3f, 0.34f}},
                      {S::box, visor, {0.0f, 0.19f, 0.175f}, {0.28f, 0.08f, 0.03f}},
                      {S::cylinder, frame, {0.0f, 0.38f, 0.0f}, {0.04f, 0.16f, 0.04f}}}});
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? -1.0f : 1.0f;
            const bool left = side == 0;
            const int chest = 2;
            const int upper_arm = static_cast<int>(b.size());
            b.push_back({left ? "LeftUpperArm" : "RightUpperArm",
                         chest,
                         {0.46f * x, 0.42f, 0.0f},
                         {{S::sphere, armour, {}, {0.3f, 0.3f, 0.3f}},
                          {S::box, frame, {0.0f, -0.18f, 0.0f}, {0.15f, 0.34f, 0.15f}}}});
            b.push_back({left ? "LeftLowerArm" : "RightLowerArm",
                         upper_arm,
                         {0.0f, -0.35f, 0.0f},
                         {{S::box, armour, {0.0f, -0.15f, 0.0f}, {0.19f, 0.3f, 0.19f}}}});
            b.push_back({left ? "LeftHand" : "RightHand",
                         upper_arm + 1,
                         {0.0f, -0.3f, 0.0f},
                         {{S::box, frame, {0.0f, -0.07f, 0.0f}, {0.14f, 0.14f, 0.14f}}}});
        }
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? -1.0f : 1.0f;
            const bool left = side == 0;
            const int upper_leg = static_cast<int>(b.size());
            b.push_back({left ? "LeftUpperLeg" : "RightUpperLeg",
                         0,
                         {0.15f * x, 0.0f, 0.0f},
                         {{S::box, frame, {0.0f, -0.22f, 0.0f}, {0.2f, 0.44f, 0.22f}}}});
            b.push_back({left ? "LeftLowerLeg" : "RightLowerLeg",
                         upper_leg,
                         {0.0f, -0.45f, 0.0f},
                         {{S::box, armour, {0.0f, -0.2f, 0.0f}, {0.23f, 0.4f, 0.25f}}}});
            b.push_back({left ? "LeftFoot" : "RightFoot",
                         upper_leg + 1,
                         {0.0f, -0.45f, 0.0f},
                         {{S::box, frame, {0.0f, -0.05f, 0.06f}, {0.22f, 0.1f, 0.34f}}}});
        }
        return b;
    }();
    return bones;
}

const eng::MeshPtr& primitive(Part::Shape shape) {
    static const std::array<eng::MeshPtr, 3> meshes = {
        eng::make_box(), eng::make_sphere(0.5f, 16, 10), eng::make_cylinder(0.5f, 1.0f, 16)};
    return meshes[static_cast<std::size_t>(shape)];
}

std::array<eng::MaterialPtr, finish_count> robot_materials() {
    const std::array<std::pair<const char*, eng::Color>, finish_count> looks = {{
        {"Armour_robot", {0.16f, 0.36f, 0.82f, 1.0f}},
        {"Frame_robot", {0.22f, 0.23f, 0.26f, 1.0f}},
        {"Visor_robot", {0.3f, 0.95f, 1.0f, 1.0f}},
    }};
    std::array<eng::MaterialPtr, finish_count> out;
    for (std::size_t i = 0; i < looks.size(); ++i)
        out[i] = surface_material("PaintedMetal", looks[i].first, looks[i].second);
    // The visor glows: lit from within, it reads in shade and at night.
    out[visor]->set_main_texture(nullptr);
    out[visor]->set_color("_EmissionColor", {0.15f, 0.6f, 0.7f, 1.0f});
    out[visor]->set_float("_Glossiness", 0.8f);
    return out;
}

// One mesh per bone, one sub-mesh per finish it uses.
void dress_bone(eng::GameObject& bone, const BoneDef& def,
                const std::array<eng::MaterialPtr, finish_count>& materials) {
    eng::MeshBuilder builder;
    std::vector<eng::MaterialPtr> slots;
    for (int f = 0; f < finish_count; ++f) {
        bool used = false;
        for (const Part& p : def.parts) {
            if (p.finish != f)
                continue;
            glm::mat4 m = glm::translate(glm::mat4(1.0f), p.center);
            if (p.shape == Part::box) {
                // Chamfered plates catch the light along their edges.
                const float smallest = std::min({p.size.x, p.size.y, p.size.z});
                builder.append(
                    *eng::make_bevelled_box(p.size, {.bevel = std::min(0.03f, smallest * 0.2f)}),
                    m);
            } else {
                builder.append(*primitive(p.shape), glm::scale(m, p.size));
            }
            used = true;
        }
        if (used) {
            builder.next_submesh();
            slots.push_back(materials[static_cast<std::size_t>(f)]);
        }
    }
    bone.add_component<eng::MeshFilter>()->set_mesh(
        builder.build(std::string(def.name) + "_robot"));
    bone.add_component<eng::MeshRenderer>()->set_shared_materials(std::move(slots));
}

// ---------------------------------------------------------------------------------------------
// Clips

// Pitch angles in degrees per bone, index 0 left, 1 right; positive pitch swings a hanging limb
// backwards.
struct Pose {
    float hips_y = 1.0f;
    float spine = 0.0f;
    float upper_leg[2] = {0.0f, 0.0f};
    float lower_leg[2] = {0.0f, 0.0f};
    float upper_arm[2] = {0.0f, 0.0f};
    float lower_arm[2] = {0.0f, 0.0f};
};

void key_pose(AnimationClip& clip, float t, const Pose& p) {
    static const char* const legs[2][3] = {
        {"Hips/LeftUpperLeg", "Hips/LeftUpperLeg/LeftLowerLeg",
         "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot"},
        {"Hips/RightUpperLeg", "Hips/RightUpperLeg/RightLowerLeg",
         "Hips/RightUpperLeg/RightLowerLeg/RightFoot"}};
    static const char* const arms[2][2] = {
        {"Hips/Spine/Chest/LeftUpperArm", "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm"},
        {"Hips/Spine/Chest/RightUpperArm", "Hips/Spine/Chest/RightUpperArm/RightLowerArm"}};
    clip.add_position_key("Hips", t, {0.0f, p.hips_y, 0.0f});
    clip.add_rotation_key("Hips/Spine", t, eng::euler(p.spine, 0.0f, 0.0f));
    for (int s = 0; s < 2; ++s) {
        clip.add_rotation_key(legs[s][0], t, eng::euler(p.upper_leg[s], 0.0f, 0.0f));
        clip.add_rotation_key(legs[s][1], t, eng::euler(p.lower_leg[s], 0.0f, 0.0f));
        // Feet stay level with the ground.
        clip.add_rotation_key(legs[s][2], t,
                              eng::euler(-(p.upper_leg[s] + p.lower_leg[s]), 0.0f, 0.0f));
        clip.add_rotation_key(arms[s][0], t, eng::euler(p.upper_arm[s], 0.0f, 0.0f));
        clip.add_rotation_key(arms[s][1], t, eng::euler(p.lower_arm[s], 0.0f, 0.0f));
    }
}

// A looping clip sampled from a pose of the cycle's phase (0..1), with a steady forward root
// motion of `speed` metres per second.
std::shared_ptr<AnimationClip> cycle_clip(const std::string& name, float length, float speed,
                                          const std::function<Pose(float)>& pose) {
    auto clip = std::make_shared<AnimationClip>(name, length, true);
    constexpr int samples = 16;
    for (int i = 0; i <= samples; ++i) {
        const float phase = static_cast<float>(i) / samples;
        key_pose(*clip, phase * length, pose(phase));
    }
    if (speed > 0.0f) {
        clip->add_root_position_key(0.0f, Vector3(0.0f));
        clip->add_root_position_key(length, Vector3(0.0f, 0.0f, speed * length));
    }
    return clip;
}

struct Gait {
    float hips_y, bob, lean, leg_swing, knee, arm_swing, elbow;
};

Pose gait_pose(const Gait& g, float phase) {
    const float a = 2.0f * std::numbers::pi_v<float> * phase;
    const float s = std::sin(a);
    Pose p;
    p.hips_y = g.hips_y + g.bob * std::abs(std::cos(a));
    p.spine = g.lean;
    // Left leg forward in the first half of the cycle; the arms swing against the legs.
    p.upper_leg[0] = -g.leg_swing * s;
    p.upper_leg[1] = g.leg_swing * s;
    p.lower_leg[0] = g.knee * std::max(0.0f, -std::cos(a - 0.5f));
    p.lower_leg[1] = g.knee * std::max(0.0f, std::cos(a - 0.5f));
    p.upper_arm[0] = g.arm_swing * s;
    p.upper_arm[1] = -g.arm_swing * s;
    p.lower_arm[0] = p.lower_arm[1] = -g.elbow;
    return p;
}

// Crouching: thighs forward and shins back by twice as much keep the feet under the hips.
Pose crouch_pose(float swing, float phase) {
    const float s = std::sin(2.0f * std::numbers::pi_v<float> * phase);
    Pose p;
    p.hips_y = 0.62f;
    p.spine = 25.0f;
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        p.upper_leg[side] = -55.0f - sign * swing * s;
        p.lower_leg[side] = 105.0f;
        p.upper_arm[side] = -30.0f + sign * swing * s;
        p.lower_arm[side] = -45.0f;
    }
    return p;
}

// In the air: knees drawn up while rising, legs reaching down while falling; `lead` is the
// leg in front (0 left, 1 right).
Pose air_pose(bool rising, int lead) {
    Pose p;
    p.spine = rising ? 10.0f : -5.0f;
    const int trail = 1 - lead;
    p.upper_leg[lead] = rising ? -70.0f : -25.0f;
    p.lower_leg[lead] = rising ? 90.0f : 20.0f;
    p.upper_leg[trail] = rising ? 10.0f : 15.0f;
    p.lower_leg[trail] = rising ? 60.0f : 25.0f;
    p.upper_arm[lead] = rising ? 30.0f : -60.0f;
    p.upper_arm[trail] = rising ? -40.0f : -70.0f;
    p.lower_arm[0] = p.lower_arm[1] = -40.0f;
    return p;
}

std::shared_ptr<AnimationClip> held_clip(const std::string& name, const Pose& pose) {
    return cycle_clip(name, 0.5f, 0.0f, [pose](float) { return pose; });
}

std::shared_ptr<eng::AnimatorController> make_controller() {
    using R = RobotLocomotion;
    using eng::AnimatorParameterType;
    using eng::ConditionMode;
    const float L = R::cycle_length;
    auto idle = cycle_clip("Idle", L, 0.0f, [](float ph) {
        Pose p;
        const float breath = std::sin(2.0f * std::numbers::pi_v<float> * ph);
        p.hips_y = 1.0f - 0.01f * (1.0f + breath);
        p.spine = 2.0f * breath;
        p.upper_arm[0] = p.upper_arm[1] = 4.0f;
        p.lower_arm[0] = p.lower_arm[1] = -10.0f;
        return p;
    });
    // Ground clips share one length, so their blended root motion is the blend of their speeds.
    auto walk = cycle_clip("Walk", L, R::walk_speed, [](float ph) {
        return gait_pose({1.0f, 0.03f, 5.0f, 25.0f, 35.0f, 20.0f, 15.0f}, ph);
    });
    auto run = cycle_clip("Run", L, R::run_speed, [](float ph) {
        return gait_pose({0.95f, 0.07f, 15.0f, 45.0f, 80.0f, 45.0f, 75.0f}, ph);
    });
    // A foot strikes where the hips are lowest: the left at a quarter of the cycle, the right
    // at three quarters.
    for (const auto& clip : {walk, run}) {
        clip->add_event(0.25f * L, "LeftFoot");
        clip->add_event(0.75f * L, "RightFoot");
    }
    auto crouch_idle =
        cycle_clip("CrouchIdle", L, 0.0f, [](float ph) { return crouch_pose(0.0f, ph); });
    auto crouch_walk = cycle_clip("CrouchWalk", L, R::crouch_speed,
                                  [](float ph) { return crouch_pose(15.0f, ph); });

    auto c = std::make_shared<eng::AnimatorController>("RobotLocomotion");
    c->add_parameter("Forward", AnimatorParameterType::Float);
    c->add_parameter("Turn", AnimatorParameterType::Float);
    c->add_parameter("Jump", AnimatorParameterType::Float);
    c->add_parameter("JumpLeg", AnimatorParameterType::Float);
    c->add_parameter("OnGround", AnimatorParameterType::Bool, 1.0f);
    c->add_parameter("Crouch", AnimatorParameterType::Bool);
    c->add_blend_state("Grounded", "Forward", {{idle, 0.0f}, {walk, 0.5f}, {run, 1.0f}});
    c->add_blend_state("Crouching", "Forward", {{crouch_idle, 0.0f}, {crouch_walk, 1.0f}});
    const char* const airborne[2] = {"Airborne", "Airborne Right"};
    for (int lead = 0; lead < 2; ++lead)
        c->add_blend_state(
            airborne[lead], "Jump",
            {{held_clip(std::string(airborne[lead]) + " Fall", air_pose(false, lead)), -6.0f},
             {held_clip(std::string(airborne[lead]) + " Rise", air_pose(true, lead)), 6.0f}});

    const float fade = 0.15f;
    c->add_transition("Grounded", "Crouching").when("Crouch", ConditionMode::If).blend(fade);
    c->add_transition("Crouching", "Grounded").when("Crouch", ConditionMode::IfNot).blend(fade);
    for (const char* from : {"Grounded", "Crouching"}) {
        // JumpLeg is frozen at take-off: its sign says which leg leads the jump.
        c->add_transition(from, airborne[0])
            .when("OnGround", ConditionMode::IfNot)
            .when("JumpLeg", ConditionMode::Greater, -0.001f)
            .blend(fade);
        c->add_transition(from, airborne[1])
            .when("OnGround", ConditionMode::IfNot)
            .when("JumpLeg", ConditionMode::Less, -0.001f)
            .blend(fade);
    }
    for (const char* from : airborne)
        c->add_transition(from, "Grounded").when("OnGround", ConditionMode::If).blend(fade);
    add_robot_attack_states(*c);
    c->set_default_state("Grounded");
    return c;
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> robot_locomotion_controller() {
    static const std::shared_ptr<const eng::AnimatorController> controller = make_controller();
    return controller;
}

eng::GameObject* build_robot_model(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* robot = eng::GameObject::create(name, parent);
    const auto materials = robot_materials();
    std::vector<eng::GameObject*> made;
    for (const BoneDef& def : skeleton()) {
        eng::GameObject* up = def.parent < 0 ? robot : made[static_cast<std::size_t>(def.parent)];
        eng::GameObject* bone = eng::GameObject::create(def.name, up);
        bone->transform().set_local_position(def.position);
        dress_bone(*bone, def, materials);
        made.push_back(bone);
    }
    robot->add_component<eng::Animator>()->set_controller(robot_locomotion_controller());
    auto* voice = robot->add_component<eng::AudioSource>();
    voice->play_on_awake = false;
    voice->set_priority(160);  // below music and interface sounds
    auto* sounds = robot->add_component<RobotSounds>();
    sounds->leftFootStep = game_sound("FootstepLeft");
    sounds->rightFootStep = game_sound("FootstepRight");
    sounds->jumpSound = game_sound("Jump");
    sounds->landSound = game_sound("Land");
    return robot;
}
