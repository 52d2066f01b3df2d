/*
 * Builds the robot's attack, aiming and death animations in code. An attack is a short list of
 * poses at fractions of its clip: attack_clip starts each from the guard pose, lets a small
 * function change it, and closes the clip in guard, while strike supplies the trail, sound and hit
 * events. Two tables then pair the clips with a collider and a number for a given weight.
 * add_robot_attack_clips copies the default tables into the clip library under the state names and
 * derives aiming clips from the locomotion clips, which must already be in the library.
 */
#include "game/content/robot_attack_animation.hpp"

#include <array>
#include <functional>
#include <memory>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/math/rotation.hpp"
#include "game/core/game_names.hpp"
#include "game/player/attack_behaviour.hpp"
#include "game/player/power_attack_state_hook.hpp"

using eng::AnimationClip;
using eng::Vector3;

namespace {

// ---------------------------------------------------------------------------------------------
// Poses: Euler degrees per bone, index 0 left, 1 right. Positive x swings a hanging limb back and
// tips the spine forward; an arm at -90 points straight ahead.

constexpr int L = 0, R = 1;

// One whole-body pose. The defaults are a relaxed stand with straight legs and slightly bent
// elbows; guard and death_fall start from them and write only what differs.
struct AttackPose {
    float hips_y = 1.0f;
    float hips_z = 0.0f;  // a step forward of the whole body, back by the clip's end
    Vector3 hips{0.0f};
    Vector3 spine{0.0f}, chest{0.0f}, head{0.0f};
    Vector3 upper_arm[2] = {{4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    Vector3 lower_arm[2] = {{-10.0f, 0.0f, 0.0f}, {-10.0f, 0.0f, 0.0f}};
    Vector3 upper_leg[2] = {};
    Vector3 lower_leg[2] = {};
};

// Bone paths from the animated root, indexed like the arrays in AttackPose. aim_clip picks out arm
// tracks by the text "Arm" in the path, so renaming a bone can change what it replaces.
const char* const upper_arms[2] = {"Hips/Spine/Chest/LeftUpperArm",
                                   "Hips/Spine/Chest/RightUpperArm"};
const char* const lower_arms[2] = {"Hips/Spine/Chest/LeftUpperArm/LeftLowerArm",
                                   "Hips/Spine/Chest/RightUpperArm/RightLowerArm"};
const char* const upper_legs[2] = {"Hips/LeftUpperLeg", "Hips/RightUpperLeg"};
const char* const lower_legs[2] = {"Hips/LeftUpperLeg/LeftLowerLeg",
                                   "Hips/RightUpperLeg/RightLowerLeg"};
const char* const feet[2] = {"Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
                             "Hips/RightUpperLeg/RightLowerLeg/RightFoot"};

// Writes one pose as keys at t seconds. It keys the same bones each time, so a bone that a pose
// leaves alone is still pinned at that moment instead of drifting between its neighbours. The
// foot's pitch cancels the thigh's and shin's: in guard they are -12 and 22, so the foot gets -10.
// The pitch of the hips is not part of that sum.
void key(AnimationClip& clip, float t, const AttackPose& p) {
    clip.add_position_key("Hips", t, {0.0f, p.hips_y, p.hips_z});
    clip.add_rotation_key("Hips", t, eng::euler(p.hips));
    clip.add_rotation_key("Hips/Spine", t, eng::euler(p.spine));
    clip.add_rotation_key("Hips/Spine/Chest", t, eng::euler(p.chest));
    clip.add_rotation_key("Hips/Spine/Chest/Head", t, eng::euler(p.head));
    for (int s = 0; s < 2; ++s) {
        clip.add_rotation_key(upper_arms[s], t, eng::euler(p.upper_arm[s]));
        clip.add_rotation_key(lower_arms[s], t, eng::euler(p.lower_arm[s]));
        clip.add_rotation_key(upper_legs[s], t, eng::euler(p.upper_leg[s]));
        clip.add_rotation_key(lower_legs[s], t, eng::euler(p.lower_leg[s]));
        // Feet stay level with the ground.
        clip.add_rotation_key(feet[s], t,
                              eng::euler(-(p.upper_leg[s].x + p.lower_leg[s].x), 0.0f, 0.0f));
    }
}

// Fists up in front of the chest.
AttackPose guard() {
    // This is the first, last and base pose of the clips from attack_clip, so a change here shows
    // in each bone that an attack does not set itself.
    AttackPose p;
    p.hips_y = 0.97f;
    for (int s = 0; s < 2; ++s) {
        p.upper_arm[s] = {-35.0f, 0.0f, 0.0f};
        p.lower_arm[s] = {-105.0f, 0.0f, 0.0f};
        p.upper_leg[s] = {-12.0f, 0.0f, 0.0f};
        p.lower_leg[s] = {22.0f, 0.0f, 0.0f};
    }
    return p;
}

// The shape function edits a fresh guard pose, not the previous key's result, so whatever should
// be held from one key to the next has to be set again.
struct Key {
    float at;  // fraction of the clip
    std::function<void(AttackPose&)> shape;
};

// Its time is a fraction as well, which keeps events on their poses when weight lengthens the
// clip.
struct Event {
    float at;
    const char* function;
    eng::MessageArg argument;
};

std::shared_ptr<AnimationClip> attack_clip(const std::string& name, float length,
                                           const std::vector<Key>& keys,
                                           const std::vector<Event>& events = {}) {
    // Not looping. The keys are added in list order between the guard keys at 0 and at the full
    // length, so the lists are written in rising order and strictly inside 0 to 1.
    auto clip = std::make_shared<AnimationClip>(name, length, false);
    key(*clip, 0.0f, guard());
    for (const Key& k : keys) {
        AttackPose p = guard();
        k.shape(p);
        key(*clip, k.at * length, p);
    }
    key(*clip, length, guard());
    for (const Event& e : events)
        clip->add_event(e.at * length, e.function, e.argument);
    return clip;
}

// The trail streaks through the strike with a whoosh (a heavy one for the slowed, special
// strikes); `slow` below 1 slows the game while it does.
std::vector<Event> strike(float from, float to, float impact, float slow = 1.0f) {
    // Callers pass the wind-up key's fraction as `from` and the strike key's as `impact`, so the
    // hit falls on the moment of full reach. Moving a pose key means moving the matching number
    // here. The value of `slow` also picks the sound: 0.5 gives HeavyWhoosh, 1 gives Whoosh.
    return {{from, animation_events::ShowTrail, slow},
            {from, animation_events::PlaySound, std::string(slow < 1.0f ? "HeavyWhoosh" : "Whoosh")},
            {impact, animation_events::Hit, {}},
            {to, animation_events::HideTrail, {}}};
}

// ---------------------------------------------------------------------------------------------
// The attacks. `w` (weight) widens the wind-ups of a heavier robot.

std::shared_ptr<AnimationClip> punch(const std::string& name, int side, float w) {
    // Mirrors the yaw angles, so one set of numbers serves both arms.
    const float twist = side == R ? 1.0f : -1.0f;
    // Weight stretches the whole clip: at w = 1 it lasts 0.5 s and hits at 0.275 s, at w = 1.2 it
    // lasts 0.6 s and hits at 0.33 s.
    return attack_clip(name, 0.5f * w,
                       {{0.3f,
                         [=](AttackPose& p) {
                             // Only the wind-up twist grows with w. At w = 1.2 the spine coils
                             // 26.4 degrees, but the strike below still ends at 28 the other way,
                             // so a heavy robot telegraphs more without changing where the fist
                             // goes.
                             p.spine = {0.0f, 22.0f * twist * w, 0.0f};
                             p.upper_arm[side] = {-55.0f, 0.0f, 0.0f};
                             p.lower_arm[side] = {-125.0f, 0.0f, 0.0f};
                         }},
                        {0.55f,
                         [=](AttackPose& p) {
                             p.spine = {6.0f, -28.0f * twist, 0.0f};
                             p.upper_arm[side] = {-92.0f, -12.0f * twist, 0.0f};
                             p.lower_arm[side] = {-4.0f, 0.0f, 0.0f};
                             // The opposite leg steps forward. Its thigh and shin angles cancel
                             // out, so key gives that foot no pitch.
                             p.upper_leg[1 - side] = {-30.0f, 0.0f, 0.0f};
                             p.lower_leg[1 - side] = {30.0f, 0.0f, 0.0f};
                         }}},
                       strike(0.3f, 0.8f, 0.55f));
}

// A chambered kick with the leg of `side`, snapped out at head height when `high`.
std::shared_ptr<AnimationClip> kick(const std::string& name, int side, float length, bool high,
                                    float slow, float w) {
    // A thigh at -90 would be level, so -88 kicks at about hip height and -110 lifts the leg 20
    // degrees above level.
    const float up = high ? -110.0f : -88.0f;
    return attack_clip(name, length * w,
                       {{0.3f,
                         [=](AttackPose& p) {
                             p.spine = {-8.0f, 0.0f, 0.0f};
                             // The chamber: thigh already raised, knee folded to 115. The next key
                             // moves the thigh little and opens the knee to 4, and that is where
                             // the snap comes from.
                             p.upper_leg[side] = {-85.0f, 0.0f, 0.0f};
                             p.lower_leg[side] = {115.0f, 0.0f, 0.0f};
                             p.upper_arm[side] = {-20.0f, 0.0f, 0.0f};
                         }},
                        {0.5f,
                         [=](AttackPose& p) {
                             p.spine = {-18.0f, 0.0f, 0.0f};
                             p.upper_leg[side] = {up, 0.0f, 0.0f};
                             p.lower_leg[side] = {4.0f, 0.0f, 0.0f};
                             // Straightens the standing leg, which guard would otherwise leave
                             // bent.
                             p.upper_leg[1 - side] = {0.0f, 0.0f, 0.0f};
                             p.lower_leg[1 - side] = {4.0f, 0.0f, 0.0f};
                             p.upper_arm[side] = {20.0f, 0.0f, 0.0f};
                             p.lower_arm[side] = {-60.0f, 0.0f, 0.0f};
                         }},
                        {0.7f,
                         [=](AttackPose& p) {
                             // Folds the knee again before the foot goes down, so the leg does not
                             // swing back to guard nearly straight. The spine and arms are not
                             // set, so they are back in guard by this key.
                             p.upper_leg[side] = {-80.0f, 0.0f, 0.0f};
                             p.lower_leg[side] = {100.0f, 0.0f, 0.0f};
                         }}},
                       strike(0.3f, 0.7f, 0.5f, slow));
}

// The sword (in the right hand) brought down from above the head, or across from the right.
std::shared_ptr<AnimationClip> sword_swing(const std::string& name, bool overhead, float length,
                                           float slow, float w) {
    // The two swings share no poses, so each has its own clip with its own impact time. At length
    // 0.7 and w = 1 the overhead blade comes down between 0.245 s and 0.42 s, the right arm
    // falling 110 degrees from -165 to -55.
    if (overhead)
        return attack_clip(name, length * w,
                           {{0.35f,
                             [](AttackPose& p) {
                                 p.spine = {-10.0f, 10.0f, 0.0f};
                                 p.upper_arm[R] = {-165.0f, 0.0f, 0.0f};
                                 p.lower_arm[R] = {-40.0f, 0.0f, 0.0f};
                                 p.upper_arm[L] = {-150.0f, 0.0f, 0.0f};
                                 p.lower_arm[L] = {-50.0f, 0.0f, 0.0f};
                             }},
                            {0.6f,
                             [](AttackPose& p) {
                                 // The hips sink as the right leg steps out; lowering them without
                                 // bending a leg would push the feet into the ground.
                                 p.hips_y = 0.9f;
                                 p.spine = {25.0f, 0.0f, 0.0f};
                                 p.upper_arm[R] = {-55.0f, 0.0f, 0.0f};
                                 p.lower_arm[R] = {-10.0f, 0.0f, 0.0f};
                                 p.upper_arm[L] = {-50.0f, 0.0f, 0.0f};
                                 p.lower_arm[L] = {-20.0f, 0.0f, 0.0f};
                                 p.upper_leg[R] = {-40.0f, 0.0f, 0.0f};
                                 p.lower_leg[R] = {45.0f, 0.0f, 0.0f};
                             }}},
                           strike(0.35f, 0.75f, 0.6f, slow));
    // The sideways cut is made by yaw alone: the spine turns from 55 to -50 and the arm from 60 to
    // -55, while the arm's pitch holds at -90. The left arm stays in guard.
    return attack_clip(name, length * w,
                       {{0.35f,
                         [](AttackPose& p) {
                             p.spine = {0.0f, 55.0f, 0.0f};
                             p.upper_arm[R] = {-90.0f, 60.0f, 0.0f};
                             p.lower_arm[R] = {-30.0f, 0.0f, 0.0f};
                         }},
                        {0.62f,
                         [](AttackPose& p) {
                             p.spine = {8.0f, -50.0f, 0.0f};
                             p.upper_arm[R] = {-90.0f, -55.0f, 0.0f};
                             p.lower_arm[R] = {-5.0f, 0.0f, 0.0f};
                             p.upper_leg[L] = {-30.0f, 0.0f, 0.0f};
                             p.lower_leg[L] = {30.0f, 0.0f, 0.0f};
                         }}},
                       strike(0.35f, 0.8f, 0.62f, slow));
}

// Fists come up from a crouch (an uppercut), or both arms hammer down.
std::shared_ptr<AnimationClip> rising_blow(const std::string& name, int side, bool both, float w) {
    // One function shapes two opposite moves. With `both` false the arm of `side` rises from -10
    // to -125 as the hips climb from 0.8 to 1.04; with `both` true the two arms fall from -170 to
    // -60 and the hips stay low.
    return attack_clip(name, 0.9f * w,
                       {{0.3f,
                         [=](AttackPose& p) {
                             p.hips_y = 0.8f;
                             p.spine = {20.0f, both ? 0.0f : 20.0f, 0.0f};
                             for (int s = 0; s < 2; ++s) {
                                 // The bent legs belong to the lowered hips above; changing one
                                 // without the other moves the feet off the ground or into it.
                                 p.upper_leg[s] = {-45.0f, 0.0f, 0.0f};
                                 p.lower_leg[s] = {80.0f, 0.0f, 0.0f};
                             }
                             p.upper_arm[side] = {both ? -170.0f : -10.0f, 0.0f, 0.0f};
                             p.lower_arm[side] = {both ? -30.0f : -90.0f, 0.0f, 0.0f};
                             // Copies the arm just set, so it has to come after those two lines.
                             // The comma makes both copies one statement under the `if`; a
                             // semicolon in its place would run the second copy for the uppercut
                             // too. The strike key below does the same.
                             if (both)
                                 p.upper_arm[1 - side] = p.upper_arm[side],
                                                 p.lower_arm[1 - side] = p.lower_arm[side];
                         }},
                        {0.5f,
                         [=](AttackPose& p) {
                             p.hips_y = both ? 0.85f : 1.04f;
                             // The uppercut drives in as it rises, to where a punch reaches.
                             p.hips_z = both ? 0.0f : 0.35f;
                             p.spine = {both ? 35.0f : 4.0f, 0.0f, 0.0f};
                             p.upper_arm[side] = {both ? -60.0f : -125.0f, 0.0f, 0.0f};
                             p.lower_arm[side] = {both ? -10.0f : -25.0f, 0.0f, 0.0f};
                             if (!both) {
                                 p.upper_leg[1 - side] = {-30.0f, 0.0f, 0.0f};
                                 p.lower_leg[1 - side] = {30.0f, 0.0f, 0.0f};
                             }
                             if (both)
                                 p.upper_arm[1 - side] = p.upper_arm[side],
                                                 p.lower_arm[1 - side] = p.lower_arm[side];
                         }}},
                       strike(0.3f, 0.75f, 0.5f, 0.5f));
}

// A turn of the upper body with the arm of `side` flung out (a spinning backfist), or a forward
// lunge with the shoulder.
std::shared_ptr<AnimationClip> swing_blow(const std::string& name, int side, bool lunge, float w) {
    // The same mirroring by side as in punch.
    const float twist = side == R ? 1.0f : -1.0f;
    return attack_clip(name, 0.9f * w,
                       {{0.35f,
                         [=](AttackPose& p) {
                             // The backfist gets its force from the turn, 70 degrees one way and
                             // then 65 the other, 135 in all. The lunge turns less and pitches
                             // instead, from 10 back to 38 forward.
                             p.spine = lunge ? Vector3(-10.0f, 30.0f * twist, 0.0f)
                                             : Vector3(0.0f, 70.0f * twist, 0.0f);
                             p.upper_arm[side] = {-60.0f, 0.0f, 0.0f};
                         }},
                        {0.55f,
                         [=](AttackPose& p) {
                             // Both step in, so the blow lands where a punch does.
                             p.hips_z = lunge ? 0.6f : 0.5f;
                             p.spine = lunge ? Vector3(38.0f, -10.0f * twist, 0.0f)
                                             : Vector3(0.0f, -65.0f * twist, 0.0f);
                             // Both forms share this arm pose; what sets them apart is the spine,
                             // the length of the step and the legs.
                             p.upper_arm[side] = {-90.0f, -50.0f * twist, 0.0f};
                             p.lower_arm[side] = {-5.0f, 0.0f, 0.0f};
                             // The opposite leg reaches forward while the leg of `side` trails
                             // behind, to suit the longer step of the lunge.
                             if (lunge) {
                                 p.upper_leg[1 - side] = {-50.0f, 0.0f, 0.0f};
                                 p.lower_leg[1 - side] = {50.0f, 0.0f, 0.0f};
                                 p.upper_leg[side] = {25.0f, 0.0f, 0.0f};
                             }
                         }}},
                       strike(0.35f, 0.75f, 0.55f, 0.5f));
}

// The energy ball: both hands drawn back to the right hip, then thrust forward together. The ball
// leaves a second into it.
std::shared_ptr<AnimationClip> energy_ball_throw() {
    // No events are passed, so this clip carries no trail, sound or hit of its own. It takes no
    // weight either: the thrust key at 0.74 of 1.4 s falls at 1.04 s, and stretching the clip
    // would pull it away from the moment the ball leaves.
    return attack_clip("EnergyBall", 1.4f,
                       {{0.36f,
                         [](AttackPose& p) {
                             p.hips_y = 0.88f;
                             p.spine = {5.0f, 45.0f, 0.0f};
                             for (int s = 0; s < 2; ++s) {
                                 p.upper_arm[s] = {-15.0f, 0.0f, 0.0f};
                                 p.lower_arm[s] = {-95.0f, 0.0f, 0.0f};
                                 p.upper_leg[s] = {-30.0f, 0.0f, 0.0f};
                                 p.lower_leg[s] = {50.0f, 0.0f, 0.0f};
                             }
                             // Comes after the loop because it replaces the left arm's shared
                             // value: that arm has to reach across to the right hip.
                             p.upper_arm[L] = {-40.0f, 35.0f, 0.0f};
                         }},
                        {0.6f,
                         [](AttackPose& p) {
                             p.hips_y = 0.88f;
                             // Nearly the same pose as the key before, so the wind-up is held for
                             // about a third of a second (0.24 of 1.4 s) instead of flowing
                             // straight into the throw.
                             p.spine = {10.0f, 50.0f, 0.0f};
                             for (int s = 0; s < 2; ++s) {
                                 p.upper_arm[s] = {-20.0f, 10.0f, 0.0f};
                                 p.lower_arm[s] = {-100.0f, 0.0f, 0.0f};
                                 p.upper_leg[s] = {-30.0f, 0.0f, 0.0f};
                                 p.lower_leg[s] = {50.0f, 0.0f, 0.0f};
                             }
                         }},
                        {0.74f,
                         [](AttackPose& p) {
                             p.hips_y = 0.92f;
                             // The spine unwinds 55 degrees, from 50 to -5, in 0.14 of the clip,
                             // about 0.2 s. That sudden change after the hold is what reads as a
                             // thrust.
                             p.spine = {12.0f, -5.0f, 0.0f};
                             p.upper_arm[L] = {-88.0f, -14.0f, 0.0f};
                             p.upper_arm[R] = {-88.0f, 14.0f, 0.0f};
                             p.lower_arm[L] = p.lower_arm[R] = {-6.0f, 0.0f, 0.0f};
                             p.upper_leg[L] = {-35.0f, 0.0f, 0.0f};
                             p.lower_leg[L] = {35.0f, 0.0f, 0.0f};
                             p.upper_leg[R] = {15.0f, 0.0f, 0.0f};
                         }},
                        {0.88f, [](AttackPose& p) {
                             // Sets the arms only: they stay out while the spine, hips and legs
                             // are already back in guard.
                             p.upper_arm[L] = {-85.0f, -14.0f, 0.0f};
                             p.upper_arm[R] = {-85.0f, 14.0f, 0.0f};
                             p.lower_arm[L] = p.lower_arm[R] = {-10.0f, 0.0f, 0.0f};
                         }}});
}

std::shared_ptr<AnimationClip> death_fall() {
    // Keyed directly and not through attack_clip, which would bring the robot back to guard at the
    // end. The times here are therefore seconds, not fractions, and the last key sits on the
    // clip's length so that it ends lying down.
    auto clip = std::make_shared<AnimationClip>("Death", 1.2f, false);
    AttackPose stand;
    key(*clip, 0.0f, stand);
    // Both later poses start from `stand`, not from each other, so the bent knees and tilted spine
    // of the kneel do not carry over into `flat`.
    AttackPose kneel = stand;
    kneel.hips_y = 0.6f;
    kneel.hips = {-30.0f, 0.0f, 0.0f};
    kneel.spine = {-20.0f, 0.0f, 0.0f};
    for (int s = 0; s < 2; ++s) {
        kneel.upper_leg[s] = {-60.0f, 0.0f, 0.0f};
        kneel.lower_leg[s] = {100.0f, 0.0f, 0.0f};
        kneel.upper_arm[s] = {-60.0f, 0.0f, s == R ? 40.0f : -40.0f};
    }
    key(*clip, 0.5f, kneel);
    AttackPose flat = stand;
    flat.hips_y = 0.25f;
    // Negative pitch tips the body backwards, so -88 at the hips lays the robot almost flat on its
    // back, with the hips lowered to 0.25 to meet the ground.
    flat.hips = {-88.0f, 0.0f, 0.0f};
    for (int s = 0; s < 2; ++s) {
        // The roll changes sign by side so that the arms spread symmetrically.
        flat.upper_arm[s] = {-150.0f, 0.0f, s == R ? 20.0f : -20.0f};
        flat.upper_leg[s] = {-10.0f, 0.0f, 0.0f};
    }
    key(*clip, 1.2f, flat);
    return clip;
}

// ---------------------------------------------------------------------------------------------
// Copies of clips with some bones replaced

// The source's tracks and root motion, without the tracks `drop` names.
std::shared_ptr<AnimationClip> copy_clip(
    const AnimationClip& source, const std::string& name,
    const std::function<bool(const std::string&)>& drop = [](const std::string&) {
        return false;
    }) {
    // Builds a separate clip and leaves the source untouched; length and looping carry over, so
    // the copied key times stay valid.
    auto clip = std::make_shared<AnimationClip>(name, source.length(), source.loop());
    for (const eng::BoneTrack& t : source.tracks()) {
        if (drop(t.path))
            continue;
        for (const eng::PositionKey& k : t.position)
            clip->add_position_key(t.path, k.time, k.value);
        for (const eng::RotationKey& k : t.rotation)
            clip->add_rotation_key(t.path, k.time, k.value);
    }
    if (source.has_root_motion()) {
        // Root motion is read through root_delta and sampled again, not copied key by key. The
        // loop includes both ends, giving 17 keys: in a 0.8 s clip one every 0.05 s. Each delta is
        // measured from time 0, so the keys are offsets from the start, not steps from one sample
        // to the next.
        constexpr int samples = 16;
        for (int i = 0; i <= samples; ++i) {
            const float t = source.length() * static_cast<float>(i) / samples;
            const eng::RootDelta d = source.root_delta(0.0f, t);
            clip->add_root_position_key(t, d.position);
            clip->add_root_rotation_key(t, d.rotation);
        }
    }
    // Events are copied whatever `drop` removes, so an aiming clip keeps those of its locomotion
    // clip.
    for (const eng::AnimationEvent& e : source.events())
        clip->add_event(e.time, e.function, e.argument);
    return clip;
}

// The gun held in both hands at shoulder height over the legs of a locomotion clip.
std::shared_ptr<AnimationClip> aim_clip(const eng::AnimationClip& source, const std::string& name) {
    // The old arm and spine tracks have to go first, or their keys would remain among the ones
    // added below. The search also matches bones further down the arm, since their paths contain
    // its name. The spine is compared exactly, so the chest and head, whose paths merely begin
    // with it, keep their motion.
    auto clip = copy_clip(source, name, [](const std::string& path) {
        return path.find("Arm") != std::string::npos || path == "Hips/Spine";
    });
    // Equal keys at both ends hold the pose still through the clip and leave no jump where a
    // looping one starts again.
    for (const float t : {0.0f, source.length()}) {
        clip->add_rotation_key("Hips/Spine", t, eng::euler(0.0f, 0.0f, 0.0f));
        clip->add_rotation_key(upper_arms[R], t, eng::euler(-84.0f, -4.0f, 0.0f));
        clip->add_rotation_key(lower_arms[R], t, eng::euler(-8.0f, 0.0f, 0.0f));
        clip->add_rotation_key(upper_arms[L], t, eng::euler(-72.0f, 32.0f, 0.0f));
        clip->add_rotation_key(lower_arms[L], t, eng::euler(-38.0f, 0.0f, 0.0f));
    }
    return clip;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::vector<AnimationOverrideBaseAttack> robot_base_attacks(float w) {
    using A = AnimationNameAttack;
    using T = ColliderType;
    // The order matters: add_robot_attack_clips takes entry i for enum value i. The collider names
    // the limb or weapon that the clip swings, so a change of side in one needs the same change in
    // the other.
    return {
        {A::Melee1, T::RightHand, punch("Robot Jab", R, w), 20.0f},
        {A::Melee2, T::LeftHand, punch("Robot Hook", L, w), 20.0f},
        {A::MeleeSpecial, T::RightKick, kick("Robot Kick", R, 0.8f, true, 0.5f, w), 30.0f},
        {A::Sword1, T::Sword, sword_swing("Robot Chop", true, 0.7f, 1.0f, w), 35.0f},
        {A::Sword2, T::Sword, sword_swing("Robot Slash", false, 0.7f, 1.0f, w), 35.0f},
        {A::SwordSpecial, T::Sword, sword_swing("Robot Cleave", true, 1.0f, 0.4f, w), 50.0f},
    };
}

std::vector<AnimationOverride> robot_special_attacks(float w) {
    using N = AnimationName;
    using T = ColliderType;
    // Read by position too, entry n - 1 for the nth special. The hammer uses both arms but is
    // built with side L to go with its LeftHand collider, and the shoulder charge strikes with
    // Base, not with a hand.
    return {
        {N::Special1, T::RightHand, rising_blow("Robot Uppercut", R, false, w), 40.0f, {}},
        {N::Special2, T::RightKick, kick("Robot High Kick", R, 0.9f, true, 0.5f, w), 40.0f, {}},
        {N::Special3, T::LeftHand, rising_blow("Robot Hammer", L, true, w), 45.0f, {}},
        {N::Special4, T::LeftKick, kick("Robot Snap Kick", L, 0.8f, true, 0.5f, w), 40.0f, {}},
        {N::Special5, T::LeftHand, swing_blow("Robot Backfist", L, false, w), 40.0f, {}},
        {N::Special6, T::LeftKick, kick("Robot Push Kick", L, 0.9f, false, 0.6f, w), 35.0f, {}},
        {N::Special7, T::RightHand, swing_blow("Robot Spin Fist", R, false, w), 40.0f, {}},
        {N::Special8, T::RightKick, kick("Robot Front Kick", R, 0.9f, false, 0.6f, w), 35.0f, {}},
        {N::Special9, T::Base, swing_blow("Robot Shoulder Charge", R, true, w), 45.0f, {}},
        {N::Special10, T::LeftHand, rising_blow("Robot Left Uppercut", L, false, w), 40.0f, {}},
    };
}

void add_robot_attack_clips(eng::ClipLibrary& clips) {
    // Each state plays a plain clip of its own name until a robot's override table replaces it.
    const auto base = robot_base_attacks();
    for (int i = 0; i < base_attack_count; ++i) {
        const std::string name(name_of(static_cast<AnimationNameAttack>(i)));
        // Copied because the library clip must carry the state's name, while the one in the table
        // keeps its own, such as "Robot Jab".
        clips[name] = copy_clip(*base[static_cast<std::size_t>(i)].Clip, name);
    }
    const auto specials = robot_special_attacks();
    for (int n = 1; n <= special_count; ++n) {
        // n counts from 1, the enum and the table from 0: n = 1 reads value 0 and entry 0.
        const std::string name(name_of(static_cast<AnimationName>(n - 1)));
        clips[name] = copy_clip(*specials[static_cast<std::size_t>(n - 1)].Clip, name);
    }
    for (const char* legs : {"Idle", "Walk", "Run"}) {
        const std::string name = std::string("Aim ") + legs;
        // A locomotion clip that is absent or null yields no aiming clip and no error, so Idle,
        // Walk and Run have to be added before this function runs.
        if (auto it = clips.find(legs); it != clips.end() && it->second)
            clips[name] = aim_clip(*it->second, name);
    }
    // Assigning by name replaces a clip already stored under it, here and in the loops above.
    clips["EnergyBall"] = energy_ball_throw();
    clips["Death"] = death_fall();
    eng::register_state_hook<AttackBehaviour>("AttackBehaviour");
    eng::register_state_hook<AnimatorBehaviourSpecial>("AnimatorBehaviourSpecial");
}
