/*
 * Checks what an animator does to an object beyond playing a pose: root motion, the order of the
 * frame's hooks, two-bone inverse kinematics and a reduced pose rate. Small components record
 * their hooks in one shared list, which the fixture clears before each of its tests. The fixture's
 * rig faces +x while the clip walks along the body's own forward axis, so motion applied without
 * the body's rotation would show up on the wrong axis. The solver tests call the solver directly,
 * with no frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/animation/two_bone_ik.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/rotation.hpp"
#include "tests/animation/rig.hpp"

using namespace eng;
using test::run_frames;

namespace {

// Shared by the components and the state hook below. It outlives each test, so SetUp has to clear
// it.
std::vector<std::string> order;

// Takes the root motion itself, and records when each hook of the frame reaches it.
class Mover : public Behaviour {
    ENG_COMPONENT(Mover)
    static void describe(ClassDescriber& d) { d.op("Step", &Mover::Step); }
    Animator* animator = nullptr;
    Vector3 taken{0.0f};
    int moves = 0;
    // Looked up once and used unchecked in on_animator_move, so the Animator must be on the object
    // before a Mover is added.
    void awake() override { animator = game_object().get_component<Animator>(); }
    void update() override { order.push_back("update"); }
    void late_update() override { order.push_back("late_update"); }
    // Reached by name from the event at the start of the walk clip; it is registered in describe
    // under the same name.
    void Step() { order.push_back("event"); }
    // Having this hook on the object makes the animator hand over its root motion instead of
    // moving the object, so a Mover that only records leaves the object where it is.
    void on_animator_move() override {
        order.push_back("move");
        ++moves;
        taken += animator->delta_position();
    }
};

// Holds the left hand on a target while `weight` is above zero.
class HandOnTarget : public Behaviour {
    ENG_COMPONENT(HandOnTarget)
    Vector3 target{0.0f};
    Quaternion target_rotation = quat_identity();
    float weight = 1.0f;
    // Sets the goal anew in each pass, so a changed target or weight takes effect in the next
    // frame. The target is in world space, and a single weight serves both position and rotation.
    void on_animator_ik(int layer) override {
        order.push_back("ik " + std::to_string(layer));
        Animator* a = game_object().get_component<Animator>();
        a->set_ik_position_weight(AvatarIKGoal::LeftHand, weight);
        a->set_ik_rotation_weight(AvatarIKGoal::LeftHand, weight);
        a->set_ik_position(AvatarIKGoal::LeftHand, target);
        a->set_ik_rotation(AvatarIKGoal::LeftHand, target_rotation);
    }
};

class StateEntry : public AnimatorStateHook {
  public:
    void on_state_enter(Animator&, const AnimatorStateInfo&, int) override {
        order.push_back("enter");
    }
};

// A walk of 1.2 m per second along the body's forward, with a footstep at its start.
std::shared_ptr<AnimationClip> walk_clip() {
    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
    walk->add_root_position_key(0.0f, {0.0f, 0.0f, 0.0f});
    walk->add_root_position_key(1.0f, {0.0f, 0.0f, 1.2f});
    // A single key holds the shoulder at 10 degrees for the whole clip, so the pose differs from
    // the rest pose but does not change over time.
    walk->add_rotation_key("Shoulder", 0.0f, euler(10.0f, 0.0f, 0.0f));
    walk->add_event(0.0f, "Step");
    return walk;
}

class MotionTest : public testing::Test {
  protected:
    void SetUp() override {
        order.clear();
        c = std::make_shared<AnimatorController>("Walker");
        c->add_state("Walk", walk_clip()).add_hook<StateEntry>();
        rig = test::make_rig();
        // The clip's forward is z; turned by 90 degrees it becomes world +x, where the tests look
        // for the distance walked.
        rig.body->transform().set_rotation(euler(0.0f, 90.0f, 0.0f));  // facing +x
        rig.animator->set_controller(c);
    }
    // Declared first because the rig's objects are created in it and need it to exist.
    World world;
    std::shared_ptr<AnimatorController> c;
    test::Rig rig;
};

// 1.5 s at 1.2 m per second make 1.8 m. The track jumps from 1.2 back to 0 where the loop
// restarts, and this must not pull the body back.
TEST_F(MotionTest, RootMotionOfAWalkMovesTheObjectByItsTrack) {
    run_frames(world, 90);  // 1.5 s: across the loop's end
    Vector3 p = rig.body->transform().position();
    EXPECT_NEAR(p.x, 1.8f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_NEAR(rig.animator->delta_position().x, 1.2f / 60.0f, 1e-4f);

    // The clip plays on for another half second, but the body has to stay at 1.8 m.
    rig.animator->set_apply_root_motion(false);
    run_frames(world, 30);
    EXPECT_NEAR(rig.body->transform().position().x, 1.8f, 1e-3f);
}

// The track turns 90 degrees per second, so 1.5 s give 135 degrees, again across the loop's end;
// with the initial 90 the body faces 225.
TEST_F(MotionTest, RootRotationTurnsTheObject) {
    auto turn = std::make_shared<AnimationClip>("turn", 1.0f, true);
    turn->add_root_rotation_key(0.0f, quat_identity());
    turn->add_root_rotation_key(0.5f, euler(0.0f, 45.0f, 0.0f));
    turn->add_root_rotation_key(1.0f, euler(0.0f, 90.0f, 0.0f));
    auto spin = std::make_shared<AnimatorController>("Spin");
    spin->add_state("Turn", turn);
    rig.animator->set_controller(spin);
    run_frames(world, 90);  // 135 degrees on top of the 90 it started with
    EXPECT_NEAR(rig.body->transform().euler_angles().y, 225.0f, 0.05f);
}

TEST_F(MotionTest, RootMotionIsHandedToOnAnimatorMoveWhenAComponentTakesIt) {
    Mover* mover = rig.body->add_component<Mover>();
    run_frames(world, 60);
    EXPECT_EQ(mover->moves, 60);
    // The deltas arrive already turned into world space: a second of walking adds up to 1.2 on x,
    // although the track runs along z.
    EXPECT_NEAR(mover->taken.x, 1.2f, 1e-3f);
    EXPECT_NEAR(glm::length(rig.body->transform().position()), 0.0f, 1e-6f);
    // With root motion off nothing is handed over.
    rig.animator->set_apply_root_motion(false);
    run_frames(world, 10);
    EXPECT_EQ(mover->moves, 60);
}

TEST_F(MotionTest, FrameRunsHooksInTheEngineOrder) {
    rig.body->add_component<Mover>();
    // The weight of 0 leaves the pose alone, yet the hook is still called and has its place in the
    // order.
    rig.body->add_component<HandOnTarget>()->weight = 0.0f;
    run_frames(world, 1);
    std::vector<std::string> expected = {"update", "enter", "event", "move", "ik 0", "late_update"};
    EXPECT_EQ(order, expected);
}

TEST_F(MotionTest, IkWithWeightOnePinsTheHandToItsTarget) {
    rig.animator->set_ik_bone(AvatarIKGoal::LeftHand, "Shoulder/Elbow/Hand");
    auto* hands = rig.body->add_component<HandOnTarget>();
    Vector3 shoulder = rig.shoulder->position();  // the walk only turns the shoulder
    // The target is a fixed point in the world, while the body walks on by 0.02 m per frame; the
    // hand has to land on it all the same.
    hands->target = shoulder + Vector3(0.1f, -0.3f, 0.2f);
    hands->target_rotation = euler(0.0f, 30.0f, 0.0f);
    // Measured before solving, to show that the solver only turns the bones and never stretches
    // them to reach the target.
    float upper = glm::length(rig.elbow->position() - rig.shoulder->position());
    float lower = glm::length(rig.hand->position() - rig.elbow->position());
    run_frames(world, 3);
    EXPECT_LT(glm::length(rig.hand->position() - hands->target), 1e-4f);
    EXPECT_LT(angle_between(rig.hand->rotation(), hands->target_rotation), 0.05f);
    EXPECT_NEAR(glm::length(rig.elbow->position() - rig.shoulder->position()), upper, 1e-5f);
    EXPECT_NEAR(glm::length(rig.hand->position() - rig.elbow->position()), lower, 1e-5f);
    // The target moves away: the hand follows the next update.
    hands->target = shoulder + Vector3(-0.2f, -0.2f, 0.3f);
    run_frames(world, 1);
    EXPECT_LT(glm::length(rig.hand->position() - hands->target), 1e-4f);
}

// Two rigs play the same controller and only one has the IK hook. The bodies are compared first,
// because the hands are compared in world space and would differ if the bodies had drifted apart.
TEST_F(MotionTest, IkWithWeightZeroLeavesTheAnimatedPose) {
    test::Rig plain = test::make_rig("Plain");
    plain.body->transform().set_rotation(euler(0.0f, 90.0f, 0.0f));
    plain.animator->set_controller(c);
    rig.animator->set_ik_bone(AvatarIKGoal::LeftHand, "Shoulder/Elbow/Hand");
    rig.body->add_component<HandOnTarget>()->weight = 0.0f;
    run_frames(world, 5);
    Vector3 offset = rig.body->transform().position() - plain.body->transform().position();
    EXPECT_LT(glm::length(offset), 1e-6f);
    EXPECT_LT(glm::length(rig.hand->position() - plain.hand->position()), 1e-5f);
    EXPECT_LT(angle_between(rig.elbow->rotation(), plain.elbow->rotation()), 1e-3f);
}

TEST(TwoBoneIk, UnreachableTargetStretchesTheChainTowardsIt) {
    World world;
    test::Rig rig = test::make_rig();
    Vector3 shoulder = rig.shoulder->position();
    // 2 m straight down is far beyond the arm, so the chain should lie straight and point at the
    // target.
    Vector3 target = shoulder + Vector3(0.0f, -2.0f, 0.0f);
    IkGoal goal;
    goal.position = target;
    goal.position_weight = 1.0f;
    solve_two_bone_ik(*rig.shoulder, *rig.elbow, *rig.hand, goal);
    Vector3 reach = rig.hand->position() - shoulder;
    EXPECT_GT(glm::dot(glm::normalize(reach), Vector3(0.0f, -1.0f, 0.0f)), 0.999f);
    // The lengths of both bones: 0.3 plus about 0.29, so the outstretched arm measures about 0.59.
    float full = 0.3f + std::sqrt(0.25f * 0.25f + 0.15f * 0.15f);
    EXPECT_NEAR(glm::length(reach), full, 1e-3f);
}

TEST(TwoBoneIk, HalfWeightGoesHalfWay) {
    World world;
    test::Rig rig = test::make_rig();
    Vector3 start = rig.hand->position();
    IkGoal goal;
    goal.position = start + Vector3(0.0f, -0.2f, 0.0f);
    // Half of the 0.2 m offset is 0.1 m, which is where the hand should end.
    goal.position_weight = 0.5f;
    solve_two_bone_ik(*rig.shoulder, *rig.elbow, *rig.hand, goal);
    EXPECT_LT(glm::length(rig.hand->position() - (start + Vector3(0.0f, -0.1f, 0.0f))), 1e-4f);
}

}  // namespace

// A swing of the shoulder from 0 to 90 degrees over a second, with a walk's root motion.
TEST(PoseInterval, ASlowerPoseRateHoldsTheFreshPoseBetweenItsTurnsAndKeepsTheMotion) {
    // Two rigs share one controller and differ only in the pose interval, so the one that poses
    // every frame gives the right angle for each moment.
    World world;
    auto swing = std::make_shared<AnimationClip>("swing", 1.0f, true);
    swing->add_rotation_key("Shoulder", 0.0f, euler(0.0f, 0.0f, 0.0f));
    swing->add_rotation_key("Shoulder", 1.0f, euler(90.0f, 0.0f, 0.0f));
    swing->add_root_position_key(0.0f, {0.0f, 0.0f, 0.0f});
    swing->add_root_position_key(1.0f, {0.0f, 0.0f, 1.2f});
    auto c = std::make_shared<AnimatorController>("Swinger");
    c->add_state("Swing", swing);
    test::Rig every = test::make_rig("Every");
    test::Rig third = test::make_rig("Third");
    every.animator->set_controller(c);
    third.animator->set_controller(c);
    third.animator->set_pose_interval(3);
    int fresh = 0, held = 0;
    float last = 0.0f;
    // 40 frames are less than the one-second clip, so the swing never wraps and no angle comes up
    // twice.
    for (int i = 0; i < 40; ++i) {
        world.frame(test::frame_dt);
        // The shoulder turns 1.5 degrees per frame, far more than the tolerance below, so a held
        // pose cannot be mistaken for a fresh one.
        const float now = test::shoulder_angle(third);
        // Each pose is the one of its moment; in between it stays as it was.
        if (std::abs(now - test::shoulder_angle(every)) < 1e-3f) {
            ++fresh;
        } else {
            EXPECT_NEAR(now, last, 1e-4f) << "frame " << i;
            ++held;
        }
        last = now;
        // Root motion and the state's clock run every frame all the same.
        EXPECT_NEAR(third.body->transform().position().z, every.body->transform().position().z,
                    1e-5f);
        EXPECT_FLOAT_EQ(third.animator->current_normalized_time(),
                        every.animator->current_normalized_time());
    }
    // The integer division gives 13, so 11 to 15 fresh poses pass; the margin allows for which
    // frame the interval starts on.
    EXPECT_NEAR(fresh, 40 / 3, 2) << "one pose in three";
    EXPECT_GT(held, 20);
    // Back at an interval of 1, the very next frame must be posed afresh, with no leftover wait
    // from the old interval.
    third.animator->set_pose_interval(1);
    world.frame(test::frame_dt);
    EXPECT_NEAR(test::shoulder_angle(third), test::shoulder_angle(every), 1e-3f);
}
