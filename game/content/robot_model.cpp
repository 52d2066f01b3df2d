/*
 * Builds a robot as a tree of bone objects dressed with primitive shapes, together with the
 * animator controller that moves it. A model number selects shape tables in figure(), skeleton()
 * hangs them on one fixed list of bones, and build_robot_body() turns that list into objects,
 * parents before children. The clips address bones by path, so the names and nesting in skeleton()
 * must agree with the paths in key_pose(). Pose functions turn a cycle phase into angles,
 * cycle_clip() samples them into keys, and make_robot_controller() collects the clips by name for
 * the animator file.
 */
#include "game/content/robot_model.hpp"

#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "game/content/animator_files.hpp"
#include "game/content/part_mesh.hpp"
#include "game/content/robot_attack_animation.hpp"
#include "game/content/sound_bank.hpp"
#include "game/core/game_names.hpp"
#include "game/player/robot_sounds.hpp"

using eng::AnimationClip;
using eng::Vector3;

namespace {

// ---------------------------------------------------------------------------------------------
// Body

// What a part is made of: one material slot each.
enum RobotFinishSlot { armour, frame, visor, plates, helmet };

using Part = ShapePart;

// One row of the skeleton table. A parent has to stand earlier in the table than its children,
// because build_robot_body() looks up the parent object while it is still creating the rest.
struct BoneDef {
    const char* name;
    int parent;  // index into the table, -1 for the robot object
    // The joint's offset from the parent's joint in metres, applied as a local position.
    Vector3 position;
    std::vector<Part> parts;
};

// The proportions that set the models apart; every model has the same bones, so the
// locomotion and attack clips and the combat rig fit each of them.
struct Figure {
    // Only the shapes and the shoulder joint vary by model. The other joint offsets are fixed in
    // skeleton(), so limb shapes must be sized to them: 0.35 from shoulder to elbow, 0.45 from hip
    // to knee and again from knee to ankle.
    std::vector<Part> hips, spine, chest, head;
    float shoulder_x, shoulder_y;
    std::vector<Part> upper_arm, lower_arm, hand;
    std::vector<Part> upper_leg, lower_leg, foot;
};

// Parts are placed in their bone's own space, with the joint at the origin: shape, finish slot,
// centre, size, then optional angles in degrees. Model 0 and any number without a case of its own
// take the default figure.
Figure figure(int model) {
    using S = Part::Shape;
    Figure f;
    switch (model) {
        default:  // the all-rounder
            f.hips = {{S::box, armour, {}, {0.5f, 0.22f, 0.32f}}};
            f.spine = {{S::cylinder, frame, {0.0f, 0.15f, 0.0f}, {0.3f, 0.3f, 0.3f}}};
            // The visor box sits at z 0.215 with depth 0.04, so its front is at 0.235 while the
            // chest ends at 0.21; the 0.025 it stands out keeps it visible.
            f.chest = {{S::box, armour, {0.0f, 0.25f, 0.0f}, {0.72f, 0.5f, 0.42f}},
                       {S::box, visor, {0.0f, 0.3f, 0.215f}, {0.22f, 0.12f, 0.04f}}};
            f.head = {{S::box, armour, {0.0f, 0.16f, 0.0f}, {0.34f, 0.3f, 0.34f}},
                      {S::box, visor, {0.0f, 0.19f, 0.175f}, {0.28f, 0.08f, 0.03f}},
                      {S::cylinder, frame, {0.0f, 0.38f, 0.0f}, {0.04f, 0.16f, 0.04f}}};
            f.shoulder_x = 0.46f;
            f.shoulder_y = 0.42f;
            f.upper_arm = {{S::sphere, armour, {}, {0.3f, 0.3f, 0.3f}},
                           {S::box, frame, {0.0f, -0.18f, 0.0f}, {0.15f, 0.34f, 0.15f}}};
            f.lower_arm = {{S::box, armour, {0.0f, -0.15f, 0.0f}, {0.19f, 0.3f, 0.19f}}};
            f.hand = {{S::box, frame, {0.0f, -0.07f, 0.0f}, {0.14f, 0.14f, 0.14f}}};
            // The thigh box spans 0 to -0.44, which just meets the knee joint at -0.45.
            f.upper_leg = {{S::box, frame, {0.0f, -0.22f, 0.0f}, {0.2f, 0.44f, 0.22f}}};
            f.lower_leg = {{S::box, armour, {0.0f, -0.2f, 0.0f}, {0.23f, 0.4f, 0.25f}}};
            // The ankle is 0.1 above the ground (1.0 - 0.45 - 0.45), and this box reaches 0.1
            // below it, so the sole rests at height 0.
            f.foot = {{S::box, frame, {0.0f, -0.05f, 0.06f}, {0.22f, 0.1f, 0.34f}}};
            break;
        case 1:  // the heavy: broad shoulders, a helmet of its own
            f.hips = {{S::box, armour, {}, {0.62f, 0.26f, 0.38f}}};
            f.spine = {{S::cylinder, frame, {0.0f, 0.15f, 0.0f}, {0.4f, 0.3f, 0.4f}}};
            // The last part is a cylinder pitched by 90 degrees, so its axis runs front to back
            // and it lies against the robot's back like a drum.
            f.chest = {
                {S::box, armour, {0.0f, 0.27f, 0.0f}, {0.98f, 0.56f, 0.52f}},
                {S::box, armour, {0.0f, 0.02f, 0.05f}, {0.7f, 0.16f, 0.46f}},
                {S::box, visor, {-0.2f, 0.33f, 0.265f}, {0.16f, 0.1f, 0.04f}},
                {S::box, visor, {0.2f, 0.33f, 0.265f}, {0.16f, 0.1f, 0.04f}},
                {S::cylinder, frame, {0.0f, 0.3f, -0.34f}, {0.34f, 0.2f, 0.34f}, {90, 0, 0}}};
            // The helmet slot is used by this model alone, which is why its material can be given
            // a skin separately from the body's.
            f.head = {{S::box, helmet, {0.0f, 0.13f, 0.02f}, {0.46f, 0.26f, 0.42f}},
                      {S::box, helmet, {0.0f, 0.03f, 0.14f}, {0.34f, 0.12f, 0.22f}},
                      {S::box, visor, {0.0f, 0.17f, 0.235f}, {0.38f, 0.06f, 0.03f}},
                      {S::box, frame, {-0.2f, 0.3f, 0.0f}, {0.06f, 0.16f, 0.06f}, {0, 0, 25}},
                      {S::box, frame, {0.2f, 0.3f, 0.0f}, {0.06f, 0.16f, 0.06f}, {0, 0, -25}}};
            // The shoulder block is 0.42 wide, so its inner side is at 0.62 - 0.21 = 0.41, inside
            // the chest's half width of 0.49. Moving the joint out by more than 0.08 would open a
            // gap.
            f.shoulder_x = 0.62f;
            f.shoulder_y = 0.44f;
            f.upper_arm = {{S::box, armour, {0.0f, 0.04f, 0.0f}, {0.42f, 0.2f, 0.44f}},
                           {S::box, frame, {0.0f, -0.18f, 0.0f}, {0.2f, 0.34f, 0.2f}}};
            f.lower_arm = {{S::box, armour, {0.0f, -0.15f, 0.0f}, {0.27f, 0.32f, 0.27f}}};
            f.hand = {{S::box, frame, {0.0f, -0.08f, 0.0f}, {0.2f, 0.18f, 0.2f}}};
            f.upper_leg = {{S::box, frame, {0.0f, -0.22f, 0.0f}, {0.26f, 0.44f, 0.26f}}};
            f.lower_leg = {{S::box, armour, {0.0f, -0.2f, 0.02f}, {0.32f, 0.42f, 0.34f}}};
            f.foot = {{S::box, frame, {0.0f, -0.05f, 0.07f}, {0.3f, 0.12f, 0.4f}}};
            break;
        case 2:  // the agile: slim, fins on the back, blades on the arms
            f.hips = {{S::box, armour, {}, {0.42f, 0.2f, 0.28f}}};
            f.spine = {{S::cylinder, frame, {0.0f, 0.16f, 0.0f}, {0.22f, 0.34f, 0.22f}}};
            // The two back fins are mirror images: opposite x and opposite roll, with the same
            // pitch.
            f.chest = {
                {S::box, armour, {0.0f, 0.27f, 0.02f}, {0.58f, 0.46f, 0.34f}},
                {S::box, plates, {0.0f, 0.12f, 0.12f}, {0.4f, 0.2f, 0.16f}},
                {S::box, visor, {0.0f, 0.36f, 0.195f}, {0.3f, 0.06f, 0.03f}},
                {S::box, plates, {-0.18f, 0.42f, -0.26f}, {0.06f, 0.5f, 0.3f}, {-20, 0, 20}},
                {S::box, plates, {0.18f, 0.42f, -0.26f}, {0.06f, 0.5f, 0.3f}, {-20, 0, -20}}};
            f.head = {{S::sphere, armour, {0.0f, 0.16f, 0.0f}, {0.3f, 0.32f, 0.32f}},
                      {S::box, visor, {0.0f, 0.17f, 0.13f}, {0.24f, 0.07f, 0.08f}},
                      {S::box, plates, {0.0f, 0.3f, -0.06f}, {0.04f, 0.14f, 0.3f}, {-15, 0, 0}}};
            f.shoulder_x = 0.38f;
            f.shoulder_y = 0.44f;
            f.upper_arm = {{S::sphere, plates, {}, {0.22f, 0.22f, 0.22f}},
                           {S::box, frame, {0.0f, -0.18f, 0.0f}, {0.12f, 0.34f, 0.12f}}};
            f.lower_arm = {
                {S::box, armour, {0.0f, -0.15f, 0.0f}, {0.15f, 0.3f, 0.15f}},
                {S::box, plates, {0.0f, -0.12f, -0.1f}, {0.04f, 0.34f, 0.1f}, {-12, 0, 0}}};
            f.hand = {{S::box, frame, {0.0f, -0.07f, 0.0f}, {0.12f, 0.13f, 0.12f}}};
            f.upper_leg = {{S::box, frame, {0.0f, -0.22f, 0.0f}, {0.16f, 0.44f, 0.18f}}};
            f.lower_leg = {{S::box, armour, {0.0f, -0.2f, 0.0f}, {0.19f, 0.4f, 0.2f}},
                           {S::box, plates, {0.0f, -0.14f, 0.12f}, {0.14f, 0.3f, 0.05f}}};
            f.foot = {{S::box, frame, {0.0f, -0.05f, 0.08f}, {0.16f, 0.1f, 0.34f}}};
            break;
    }
    return f;
}

// Left is -x. Arms and legs hang down from their joints.
std::vector<BoneDef> skeleton(const Figure& f) {
    // The order of pushes is the index that children use as parent: Hips 0, Spine 1, Chest 2, Head
    // 3, left arm 4 to 6, right arm 7 to 9, left leg 10 to 12, right leg 13 to 15. A bone inserted
    // before the arms would break the literal parents.
    std::vector<BoneDef> b;
    b.push_back({"Hips", -1, {0.0f, 1.0f, 0.0f}, f.hips});
    b.push_back({"Spine", 0, {0.0f, 0.1f, 0.0f}, f.spine});
    b.push_back({"Chest", 1, {0.0f, 0.3f, 0.0f}, f.chest});
    b.push_back({"Head", 2, {0.0f, 0.5f, 0.0f}, f.head});
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        const bool left = side == 0;
        const int chest = 2;
        // The size before the push is the index the upper arm is about to get, 4 on the left and 7
        // on the right; the lower arm then follows at that index plus one.
        const int upper_arm = static_cast<int>(b.size());
        b.push_back({left ? "LeftUpperArm" : "RightUpperArm",
                     chest,
                     {f.shoulder_x * x, f.shoulder_y, 0.0f},
                     f.upper_arm});
        b.push_back({left ? "LeftLowerArm" : "RightLowerArm",
                     upper_arm,
                     {0.0f, -0.35f, 0.0f},
                     f.lower_arm});
        b.push_back({left ? "LeftHand" : "RightHand", upper_arm + 1, {0.0f, -0.3f, 0.0f}, f.hand});
    }
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        const bool left = side == 0;
        // Same scheme as the arms, giving 10 for the left thigh and 13 for the right.
        const int upper_leg = static_cast<int>(b.size());
        b.push_back(
            {left ? "LeftUpperLeg" : "RightUpperLeg", 0, {0.15f * x, 0.0f, 0.0f}, f.upper_leg});
        b.push_back({left ? "LeftLowerLeg" : "RightLowerLeg",
                     upper_leg,
                     {0.0f, -0.45f, 0.0f},
                     f.lower_leg});
        b.push_back({left ? "LeftFoot" : "RightFoot", upper_leg + 1, {0.0f, -0.45f, 0.0f}, f.foot});
    }
    // Parts on the left mirror those on the right.
    for (BoneDef& bone : b)
        if (std::string_view(bone.name).starts_with("Left"))
            for (Part& p : bone.parts) {
                // Mirroring across x = 0 negates x and the turns about y and z, while pitch about
                // x stays as it is: a part at x 0.1 rolled by 20 goes to -0.1 rolled by -20. The
                // bones hold copies of the part lists, so the right side is unaffected.
                p.center.x = -p.center.x;
                p.angles.y = -p.angles.y;
                p.angles.z = -p.angles.z;
            }
    return b;
}

// The model's finishes, in the skin of the model's first robot (robot index = model number).
std::vector<Finish> robot_finishes(int model) {
    const SkinTextures& skin = skin_textures(model);
    // The entries must stay in the order of RobotFinishSlot, because a part's slot is the index
    // into this list, as is the visor lookup below.
    std::vector<Finish> finishes = {
        {skin_material("Armour_robot", skin.robot), SkinZone::armour},
        {skin_material("Frame_robot", skin.robot), SkinZone::frame},
        {skin_material("Visor_robot", skin.robot), SkinZone::glow},
        {skin_material("Plates_robot2", skin.robot_part2), SkinZone::armour},
        {skin_material("Head", skin.head), SkinZone::armour},
    };
    // The visor glows: lit from within, it reads in shade and at night, in any skin's colour.
    const eng::MaterialPtr& glass = finishes[visor].material;
    // Set on the material the list already points to, so the visor parts dressed from the list
    // later show it.
    glass->set_color("_EmissionColor", {0.3f, 0.3f, 0.3f, 1.0f});
    glass->set_float("_Glossiness", 0.8f);
    return finishes;
}

// ---------------------------------------------------------------------------------------------
// Clips

// Pitch angles in degrees per bone, index 0 left, 1 right; positive pitch swings a hanging limb
// backwards.
struct Pose {
    // Height of the hip joint in metres, unlike the angles below. The default equals the Hips
    // position in skeleton(), so an untouched pose is the robot standing.
    float hips_y = 1.0f;
    // The spine points up from its joint, so positive pitch leans the body forward, the reverse of
    // its effect on a hanging limb.
    float spine = 0.0f;
    float upper_leg[2] = {0.0f, 0.0f};
    // Relative to the thigh, so a positive value folds the knee the natural way. Elbows fold the
    // other way, with negative values.
    float lower_leg[2] = {0.0f, 0.0f};
    float upper_arm[2] = {0.0f, 0.0f};
    float lower_arm[2] = {0.0f, 0.0f};
};

// Writes a key at time t for the same set of bones whatever the pose holds, so the clips made here
// all drive the same tracks. Chest, head and hands get no keys.
void key_pose(AnimationClip& clip, float t, const Pose& p) {
    // Paths start below the object that carries the Animator. Renaming or moving a bone in
    // skeleton() means changing them here too.
    static const char* const legs[2][3] = {
        {"Hips/LeftUpperLeg", "Hips/LeftUpperLeg/LeftLowerLeg",
         "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot"},
        {"Hips/RightUpperLeg", "Hips/RightUpperLeg/RightLowerLeg",
         "Hips/RightUpperLeg/RightLowerLeg/RightFoot"}};
    static const char* const arms[2][2] = {
        {"Hips/Spine/Chest/LeftUpperArm", "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm"},
        {"Hips/Spine/Chest/RightUpperArm", "Hips/Spine/Chest/RightUpperArm/RightLowerArm"}};
    // The key holds the whole local position, so x and z are written as the zeros they have in
    // skeleton().
    clip.add_position_key("Hips", t, {0.0f, p.hips_y, 0.0f});
    clip.add_rotation_key("Hips/Spine", t, eng::euler(p.spine, 0.0f, 0.0f));
    for (int s = 0; s < 2; ++s) {
        clip.add_rotation_key(legs[s][0], t, eng::euler(p.upper_leg[s], 0.0f, 0.0f));
        // The foot key that follows undoes the sum of both leg angles: a thigh at -55 and a knee
        // at 105 leave the shin at 50, so the foot gets -50.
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
    // Sixteen steps give seventeen keys, with phase 0 and phase 1 both included. A periodic pose
    // is the same at both ends, so the loop closes without a jump.
    constexpr int samples = 16;
    for (int i = 0; i <= samples; ++i) {
        const float phase = static_cast<float>(i) / samples;
        key_pose(*clip, phase * length, pose(phase));
    }
    // Two keys are enough for steady motion: Walk goes from 0 to 2.5 m in its one second. At speed
    // 0 the clip gets no root keys at all.
    if (speed > 0.0f) {
        clip->add_root_position_key(0.0f, Vector3(0.0f));
        clip->add_root_position_key(length, Vector3(0.0f, 0.0f, speed * length));
    }
    return clip;
}

struct Gait {
    // Heights hips_y and bob are in metres, the rest in degrees. The gaits are written as plain
    // value lists, so reordering these fields would silently change them.
    float hips_y, bob, lean, leg_swing, knee, arm_swing, elbow;
};

Pose gait_pose(const Gait& g, float phase) {
    const float a = 2.0f * std::numbers::pi_v<float> * phase;
    const float s = std::sin(a);
    Pose p;
    // The absolute value makes the hips rise twice per cycle, once for each step. Walk has them at
    // 1.03 at phase 0 and 0.5, and down at 1.0 at 0.25 and 0.75.
    p.hips_y = g.hips_y + g.bob * std::abs(std::cos(a));
    p.spine = g.lean;
    // Left leg forward in the first half of the cycle; the arms swing against the legs.
    p.upper_leg[0] = -g.leg_swing * s;
    p.upper_leg[1] = g.leg_swing * s;
    // The clamp at zero stops the knee from bending the wrong way. The 0.5 radian shift lets the
    // left knee bend from about phase 0.33 to 0.83, deepest near 0.58; the right one bends in the
    // other half, so one is straight while the other folds.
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
        // Opposite signs put the two sides half a cycle apart. With swing 15 at phase 0.25 the
        // left thigh is at -70 and the right at -40, while the arms go the other way, to -15 and
        // -45.
        const float sign = side == 0 ? 1.0f : -1.0f;
        p.upper_leg[side] = -55.0f - sign * swing * s;
        // The shin ends up at -55 + 105 = 50 degrees, so its 0.34 m backwards nearly cancels the
        // thigh's 0.37 m forwards.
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
    // Must be 0 or 1, since lead and trail index the two-element arrays of the pose.
    const int trail = 1 - lead;
    p.upper_leg[lead] = rising ? -70.0f : -25.0f;
    p.lower_leg[lead] = rising ? 90.0f : 20.0f;
    p.upper_leg[trail] = rising ? 10.0f : 15.0f;
    p.lower_leg[trail] = rising ? 60.0f : 25.0f;
    // While rising, the arm on the leading side goes back and the other comes forward, against the
    // legs; while falling, both reach forward.
    p.upper_arm[lead] = rising ? 30.0f : -60.0f;
    p.upper_arm[trail] = rising ? -40.0f : -70.0f;
    p.lower_arm[0] = p.lower_arm[1] = -40.0f;
    return p;
}

// Holds a single pose by sampling a function that ignores its phase. With speed 0 the clip adds no
// root motion.
std::shared_ptr<AnimationClip> held_clip(const std::string& name, const Pose& pose) {
    return cycle_clip(name, 0.5f, 0.0f, [pose](float) { return pose; });
}

std::shared_ptr<eng::AnimatorController> make_robot_controller() {
    using R = RobotLocomotion;
    const float L = R::cycle_length;
    auto idle = cycle_clip("Idle", L, 0.0f, [](float ph) {
        Pose p;
        const float breath = std::sin(2.0f * std::numbers::pi_v<float> * ph);
        // Moves between 0.98 and 1.0 and so never above standing height, where straight legs would
        // lift the feet off the ground.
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
        // Compared with Walk, the hips ride lower and bob more, the body leans further and the
        // elbows are held at 75 degrees instead of 15.
        return gait_pose({0.95f, 0.07f, 15.0f, 45.0f, 80.0f, 45.0f, 75.0f}, ph);
    });
    // A foot strikes where the hips are lowest: the left at a quarter of the cycle, the right
    // at three quarters.
    for (const auto& clip : {walk, run}) {
        // At phase 0.25 the sine in gait_pose() peaks, so the left thigh is furthest forward as
        // well. A change to the phase there has to be carried over to both event times.
        clip->add_event(0.25f * L, animation_events::LeftFoot);
        clip->add_event(0.75f * L, animation_events::RightFoot);
    }
    // A swing of 0 removes the phase from the pose, so this is a still crouch, yet it keeps the
    // length of the other ground clips.
    auto crouch_idle =
        cycle_clip("CrouchIdle", L, 0.0f, [](float ph) { return crouch_pose(0.0f, ph); });
    auto crouch_walk = cycle_clip("CrouchWalk", L, R::crouch_speed,
                                  [](float ph) { return crouch_pose(15.0f, ph); });

    eng::ClipLibrary clips = clips_by_name({idle, walk, run, crouch_idle, crouch_walk});
    for (int lead = 0; lead < 2; ++lead) {
        const std::string airborne = lead == 0 ? "Airborne" : "Airborne Right";
        for (const bool rising : {false, true}) {
            // Yields four names, from "Airborne Fall" to "Airborne Right Rise". Clips are found by
            // name, so these strings must stay in step with the animator file.
            const std::string name = airborne + (rising ? " Rise" : " Fall");
            clips[name] = held_clip(name, air_pose(rising, lead));
        }
    }
    // Has to come before load_animator(), which is handed the finished library.
    add_robot_attack_clips(clips);
    return load_animator("animators/robot", clips, robot_parameters::all);
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> robot_locomotion_controller() {
    // A function-local static is built on the first call, even when several threads arrive
    // together. The robots share this one object, so nothing belonging to a single robot can be
    // kept in it.
    static const std::shared_ptr<const eng::AnimatorController> controller =
        make_robot_controller();
    return controller;
}

eng::GameObject* build_robot_body(int model, const std::string& name, eng::GameObject* parent) {
    eng::GameObject* robot = eng::GameObject::create(name, parent);
    const std::vector<Finish> finishes = robot_finishes(model);
    std::vector<eng::GameObject*> made;
    // The Figure is a temporary that is gone once the loop starts; this works because the bones
    // copy their part lists.
    for (const BoneDef& def : skeleton(figure(model))) {
        eng::GameObject* up = def.parent < 0 ? robot : made[static_cast<std::size_t>(def.parent)];
        eng::GameObject* bone = eng::GameObject::create(def.name, up);
        bone->transform().set_local_position(def.position);
        dress_parts(*bone, def.parts, finishes, std::string(def.name) + "_robot");
        // Every row adds one entry, which keeps the positions in made equal to the table indexes
        // that parent refers to.
        made.push_back(bone);
    }
    return robot;
}

eng::GameObject* build_robot_model(int model, const std::string& name, eng::GameObject* parent) {
    eng::GameObject* robot = build_robot_body(model, name, parent);
    // The Animator goes on the robot object itself, the root from which the clip paths beginning
    // with "Hips" are written.
    robot->add_component<eng::Animator>()->set_controller(robot_locomotion_controller());
    auto* voice = robot->add_component<eng::AudioSource>();
    // The source is there for RobotSounds to play on, so it must stay silent when the robot
    // appears.
    voice->play_on_awake = false;
    voice->set_priority(160);  // below music and interface sounds
    voice->spatial = true;
    auto* sounds = robot->add_component<RobotSounds>();
    sounds->jumpSound = game_sound("Jump");
    return robot;
}
