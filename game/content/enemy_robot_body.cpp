/*
 * Builds the jointed robot that the grunt, gunner, brute and boss share, along with its animation
 * and its cannon. A table of bone paths becomes a tree of objects dressed in simple shapes, and
 * the clips are computed from sine swings that address the same paths. Finishes, skeleton and
 * controller are made once and reused by later robots. build_enemy_robot_body must run before
 * add_enemy_cannon, which hangs the launcher on a bone of the finished tree.
 */
#include "game/content/enemy_robot_body.hpp"

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/addons/weapon_effects.hpp"
#include "engine/addons/weapon_launcher.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "game/content/animator_files.hpp"
#include "game/content/enemy_parts.hpp"
#include "game/content/form_weapons.hpp"
#include "game/content/part_mesh.hpp"
#include "game/core/layers.hpp"
#include "game/enemies/agent_speed_animation.hpp"
#include "game/enemies/enemy_gun.hpp"

using eng::Vector3;

namespace {

// The values index the vector from enemy_finishes, and the shapes in bones() name their finish by
// them, so the order here and there must stay the same.
enum EnemyFinishSlot { hull, joint, eye, spike };

// The look's finish name is appended to each material name, as in Hull_boss, which keeps the
// materials of different looks apart.
std::vector<Finish> enemy_finishes(const EnemyRobotLook& look) {
    const std::string n = look.finish;
    std::vector<Finish> f = {
        {skin_material("Hull_" + n, nullptr, look.hull), SkinZone::armour},
        {skin_material("Joint_" + n, nullptr, look.joint), SkinZone::frame},
        {skin_material("Eye_" + n, nullptr, look.eye), SkinZone::glow},
        {skin_material("Spike_" + n, nullptr, look.spike), SkinZone::armour},
    };
    // The eye's own colour is also its emission, so it glows in the colour of the look.
    f[eye].material->set_color("_EmissionColor", look.eye);
    f[hull].material->set_float("_Glossiness", 0.6f);
    return f;
}

// One joint of the skeleton; a bone without parts is a bare attachment point.
struct Bone {
    std::string path;  // below the robot object
    Vector3 position;  // in its parent
    std::vector<ShapePart> parts;
};

// A parent must stand before its children, because the builder finds it by path among the bones
// already created. Positions add up down the chain: hips at 1.0, knee 0.45 lower and ankle another
// 0.45 lower put the ankle 0.1 above the robot's origin.
std::vector<Bone> bones() {
    using S = ShapePart::Shape;
    std::vector<Bone> b = {
        {"Hips", {0.0f, 1.0f, 0.0f}, {{S::box, joint, {}, {0.52f, 0.24f, 0.34f}}}},
        {"Hips/Spine",
         {0.0f, 0.12f, 0.0f},
         {{S::cylinder, joint, {0.0f, 0.14f, 0.0f}, {0.32f, 0.28f, 0.32f}}}},
        {"Hips/Spine/Chest",
         {0.0f, 0.28f, 0.0f},
         {{S::box, hull, {0.0f, 0.26f, 0.04f}, {0.86f, 0.54f, 0.5f}, {12, 0, 0}},
          {S::box, spike, {0.0f, 0.22f, 0.3f}, {0.5f, 0.08f, 0.04f}},
          {S::box, hull, {0.0f, 0.4f, -0.3f}, {0.5f, 0.4f, 0.2f}}}},
        {"Hips/Spine/Chest/Head",
         {0.0f, 0.56f, 0.1f},
         {{S::box, hull, {0.0f, 0.14f, 0.02f}, {0.38f, 0.26f, 0.4f}},
          {S::box, eye, {0.0f, 0.16f, 0.225f}, {0.3f, 0.05f, 0.03f}},
          {S::box, joint, {0.0f, 0.04f, 0.2f}, {0.26f, 0.08f, 0.06f}},
          {S::box, spike, {-0.17f, 0.34f, -0.02f}, {0.06f, 0.26f, 0.06f}, {-20, 0, 30}},
          {S::box, spike, {0.17f, 0.34f, -0.02f}, {0.06f, 0.26f, 0.06f}, {-20, 0, -30}}}},
    };
    for (int side = 0; side < 2; ++side) {
        // Mirrors one description to both sides: the shoulder sits at -0.52 on the left and 0.52
        // on the right, and the shoulder spike's roll of -25 * x flips sign with it.
        const float x = side == 0 ? -1.0f : 1.0f;
        const std::string upper =
            std::string("Hips/Spine/Chest/") + (side ? "Right" : "Left") + "UpperArm";
        b.push_back(
            {upper,
             {0.52f * x, 0.42f, 0.0f},
             {{S::box, hull, {0.06f * x, 0.04f, 0.0f}, {0.36f, 0.22f, 0.38f}},
              {S::box, spike, {0.16f * x, 0.2f, 0.0f}, {0.08f, 0.26f, 0.08f}, {0, 0, -25 * x}},
              {S::box, joint, {0.0f, -0.2f, 0.0f}, {0.16f, 0.34f, 0.16f}}}});
        // Only the left arm gets a forearm here, which is why the clips have a path for the left
        // forearm and none for a right one.
        if (side == 0) {
            b.push_back({upper + "/LeftLowerArm",
                         {0.0f, -0.38f, 0.0f},
                         {{S::box, hull, {0.0f, -0.16f, 0.0f}, {0.2f, 0.32f, 0.2f}},
                          {S::box, spike, {0.0f, -0.36f, 0.06f}, {0.16f, 0.1f, 0.2f}}}});
        }
    }
    // The right forearm is the cannon: it hangs down with the arm and points ahead once raised.
    b.push_back({"Hips/Spine/Chest/RightUpperArm/Cannon",
                 {0.0f, -0.38f, 0.0f},
                 {{S::cylinder, joint, {0.0f, -0.22f, 0.0f}, {0.2f, 0.44f, 0.2f}},
                  {S::cylinder, hull, {0.0f, -0.12f, 0.0f}, {0.26f, 0.16f, 0.26f}},
                  {S::cylinder, spike, {0.0f, -0.46f, 0.0f}, {0.14f, 0.06f, 0.14f}}}});
    // An empty bone just beyond the cannon's tip, where add_enemy_cannon can mount the launcher.
    // Its path must lead through a bone listed above it.
    b.push_back({enemy_robot_muzzle, {0.0f, -0.52f, 0.0f}, {}});
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        const std::string name = side ? "Right" : "Left";
        const std::string upper = "Hips/" + name + "UpperLeg";
        const std::string lower = upper + "/" + name + "LowerLeg";
        b.push_back({upper,
                     {0.17f * x, 0.0f, 0.0f},
                     {{S::box, joint, {0.0f, -0.22f, 0.0f}, {0.2f, 0.44f, 0.22f}}}});
        b.push_back({lower,
                     {0.0f, -0.45f, 0.0f},
                     {{S::box, hull, {0.0f, -0.2f, 0.03f}, {0.26f, 0.42f, 0.28f}},
                      {S::box, spike, {0.0f, -0.06f, 0.17f}, {0.08f, 0.16f, 0.08f}, {30, 0, 0}}}});
        b.push_back({lower + "/" + name + "Foot",
                     {0.0f, -0.45f, 0.0f},
                     {{S::box, joint, {0.0f, -0.05f, 0.08f}, {0.26f, 0.1f, 0.4f}}}});
    }
    return b;
}

// ---------------------------------------------------------------------------------------------
// Clips: each bone's pitch (degrees; positive swings a hanging limb back) as a function of the
// cycle's phase, sampled into a looping clip.

struct Swing {
    const char* bone;
    // The phase counts in whole cycles, not radians: 0.5 puts a limb exactly opposite one with
    // phase 0, and 0.25 starts it at its peak.
    float base, amplitude, phase;  // pitch = base + amplitude * sin(2 pi (t + phase))
};

// These paths must match those in bones() letter for letter, since the clips address bones by
// them; renaming a bone means changing both.
constexpr const char* left_leg = "Hips/LeftUpperLeg";
constexpr const char* right_leg = "Hips/RightUpperLeg";
constexpr const char* left_knee = "Hips/LeftUpperLeg/LeftLowerLeg";
constexpr const char* right_knee = "Hips/RightUpperLeg/RightLowerLeg";
constexpr const char* left_arm = "Hips/Spine/Chest/LeftUpperArm";
constexpr const char* right_arm = "Hips/Spine/Chest/RightUpperArm";
constexpr const char* left_forearm = "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm";
constexpr const char* spine = "Hips/Spine";

// Samples the swings into keys at even steps over `length` seconds, pitch only. Bones not named in
// `swings` get no rotation keys, while the hips get position keys in each clip.
std::shared_ptr<eng::AnimationClip> swing_clip(const char* name, float length, float hips_bob,
                                               const std::vector<Swing>& swings) {
    auto clip = std::make_shared<eng::AnimationClip>(name, length, true);
    constexpr int samples = 12;
    const float tau = 2.0f * std::numbers::pi_v<float>;
    // Runs to 12 inclusive, giving 13 keys: the last, at t = 1, repeats the pose of the first, so
    // the loop closes without a jump.
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / samples;
        // The doubled angle makes the hips dip twice a cycle, once for each step. With a bob of
        // 0.07 they are at 0.93 for t = 0 and 0.5, and back at 1.0 for t = 0.25 and 0.75. The 1.0
        // must agree with the rest height of "Hips" in bones().
        clip->add_position_key(
            "Hips", t * length,
            {0.0f, 1.0f - hips_bob * (0.5f + 0.5f * std::cos(2.0f * tau * t)), 0.0f});
        for (const Swing& s : swings)
            clip->add_rotation_key(
                s.bone, t * length,
                eng::euler(s.base + s.amplitude * std::sin(tau * (t + s.phase)), 0.0f, 0.0f));
    }
    return clip;
}

// A gait: legs opposite, knees bending as the leg comes through, the left arm against the legs.
std::vector<Swing> gait(float legs, float knees, float lean, float arm, float cannon) {
    // Each knee has the same base and amplitude, so it bends from 0 to twice that and never the
    // wrong way: 20 gives 0 to 40 degrees. The cannon arm takes just 0.3 of the arm swing, so a
    // walk with arm 18 moves it 5.4 degrees around its base and keeps it steady.
    return {{spine, lean, 2.0f, 0.0f},          {left_leg, -5.0f, legs, 0.0f},
            {right_leg, -5.0f, legs, 0.5f},     {left_knee, knees, knees, 0.25f},
            {right_knee, knees, knees, 0.75f},  {left_arm, 0.0f, arm, 0.5f},
            {left_forearm, -30.0f, 0.0f, 0.0f}, {right_arm, cannon, arm * 0.3f, 0.0f}};
}

std::shared_ptr<eng::AnimatorController> make_enemy_robot_controller() {
    // Standing still, the legs and knees have no amplitude and hold a slight crouch, while the
    // spine, the left forearm and the cannon sway over two seconds.
    auto idle = swing_clip("Idle", 2.0f, 0.015f,
                           {{spine, 8.0f, 3.0f, 0.0f},
                            {left_knee, 10.0f, 0.0f, 0.0f},
                            {right_knee, 10.0f, 0.0f, 0.0f},
                            {left_leg, -8.0f, 0.0f, 0.0f},
                            {right_leg, -8.0f, 0.0f, 0.0f},
                            {left_forearm, -35.0f, 5.0f, 0.25f},
                            {right_arm, -20.0f, 4.0f, 0.0f}});
    auto walk = swing_clip("Walk", 1.0f, 0.03f, gait(25.0f, 20.0f, 10.0f, 18.0f, -20.0f));
    // Run uses the same gait with wider swings, a deeper lean and a shorter cycle: the legs go
    // from -50 to 40 degrees in 0.6 seconds, against -30 to 20 in one second for Walk.
    auto run = swing_clip("Run", 0.6f, 0.07f, gait(45.0f, 40.0f, 22.0f, 40.0f, -35.0f));
    // Braced, the cannon held level at the target and kicking back with each shot.
    auto shoot = swing_clip("Shoot", 0.4f, 0.0f,
                            {{spine, 4.0f, 1.5f, 0.0f},
                             {left_leg, -20.0f, 0.0f, 0.0f},
                             {right_leg, 12.0f, 0.0f, 0.0f},
                             {left_knee, 25.0f, 0.0f, 0.0f},
                             {right_knee, 10.0f, 0.0f, 0.0f},
                             {left_arm, -30.0f, 0.0f, 0.0f},
                             {left_forearm, -60.0f, 0.0f, 0.0f},
                             {right_arm, -86.0f, 5.0f, 0.25f}});

    // The clips are passed along with the parameter list, so states in the animator file can refer
    // to them by the names given above.
    return load_animator("animators/enemy_robot", clips_by_name({idle, walk, run, shoot}),
                         enemy_robot_parameters::all);
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> enemy_robot_controller() {
    // Initialised on the first call and then shared by every robot; it is handed out as const
    // because a change would reach them all.
    static const std::shared_ptr<const eng::AnimatorController> controller =
        make_enemy_robot_controller();
    return controller;
}

eng::GameObject* build_enemy_robot_body(const EnemyRobotLook& look) {
    eng::GameObject* robot = eng::GameObject::create(look.name);
    // Built once a look: every spawned enemy of a kind shares its finishes and the bone table.
    static std::map<std::string, std::vector<Finish>> finishes_by_look;
    // The cache is keyed by the finish name alone, so looks with different colours need different
    // names; a second look under a used name would get the first one's colours.
    auto [it, fresh] = finishes_by_look.try_emplace(look.finish);
    if (fresh)
        it->second = enemy_finishes(look);
    const std::vector<Finish>& finishes = it->second;
    static const std::vector<Bone> skeleton = bones();
    for (const Bone& def : skeleton) {
        const std::string& path = def.path;
        const std::size_t slash = path.rfind('/');
        // A path without a slash hangs directly on the robot object; otherwise the text before the
        // last slash is looked up, "Hips/Spine" for "Hips/Spine/Chest".
        eng::Transform* parent = slash == std::string::npos
                                     ? &robot->transform()
                                     : robot->transform().find(path.substr(0, slash));
        // For "Hips" rfind gives npos, and npos + 1 wraps around to 0, so substr returns the whole
        // name and needs no special case.
        eng::GameObject* bone =
            eng::GameObject::create(path.substr(slash + 1), &parent->game_object());
        bone->transform().set_local_position(def.position);
        if (!def.parts.empty())
            dress_parts(*bone, def.parts, finishes, bone->name() + "_" + look.finish);
    }
    // The scale has to be set before add_enemy_parts, which reads it once to size the navigation
    // agent; set later, the agent would keep the unscaled size.
    robot->transform().set_local_scale(eng::Vector3(look.scale));
    robot->add_component<eng::Animator>()->set_controller(enemy_robot_controller());
    // The sizes are those of the unscaled body. The robot's name doubles as the key to its damage
    // amounts.
    add_enemy_parts(*robot, {.prefab = look.name,
                             .is_snake = false,
                             .radius = 0.5f,
                             .height = 2.0f,
                             .bar_height = 2.7f});
    robot->add_component<AgentSpeedAnimation>();
    return robot;
}

// `muzzle` must be the path of an existing bone, as the result of find is used directly. Call it
// before apply_enemy_kind, which supplies the fire rate, spread and damage that are not set here.
Enemy_Gun* add_enemy_cannon(eng::GameObject& robot, const char* muzzle) {
    eng::Transform* mouth = robot.transform().find(muzzle);
    eng::GameObject* obj = eng::GameObject::create("Launcher", &mouth->game_object());
    auto* launcher = obj->add_component<eng::WeaponLauncher>();
    launcher->projectile = bullet_prefab;
    launcher->owner = &robot;
    launcher->speed = 45.0f;
    // At 45 metres a second, 1.5 seconds of life let a shot travel about 67 metres before it
    // expires.
    launcher->lifetime = 1.5f;
    // Enemies do not shoot each other.
    launcher->hit_mask = ~Layers::mask(Layers::Enemy);
    launcher->muzzle_flash = eng::plain_muzzle_flash;
    launcher->muzzle_flash_lifetime = 0.1f;
    auto* gun = robot.add_component<Enemy_Gun>();
    // This link is how apply_enemy_kind reaches the launcher to set its damage; without it only
    // the gun's own values would be tuned.
    gun->launcher = launcher;
    return gun;
}
