// The robot's locomotion: the controls' mapping to the desired movement in both modes, turning in
// place, jumps, the ground probe, crouching and root motion, on the game's own robot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator_controller.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/log.hpp"
#include "game/content/robot_model.hpp"
#include "tests/player/robot_world.hpp"

using eng::Vector3;
using test::frame_seconds;
using test::RobotWorld;

namespace {

// Compares axis by axis, so the tolerance bounds each component separately and a failure tells
// which axis is off.
void expect_near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The camera is pitched by 20 degrees in RobotWorld, so its forward vector has a vertical part and
// only cos 20 = 0.94 of its length lies in the ground plane. The expected heading is built from
// the yaw alone: 45 degrees gives (0.707, 0, 0.707), -120 gives (-0.866, 0, -0.5).
TEST(Locomotion, FullForwardWithTheCameraBehindMovesAlongItsFlattenedHeading) {
    for (float yaw : {0.0f, 45.0f, -120.0f}) {
        SCOPED_TRACE(yaw);
        RobotWorld w(yaw);
        w.frames(5);
        w.input().set_axis("Vertical", 1.0f);
        w.frames(1);
        const float r = glm::radians(yaw);
        const Vector3 heading(std::sin(r), 0.0f, std::cos(r));
        expect_near(w.control->m_CamForward, heading);
        expect_near(w.control->m_Move, heading);
        // Full length shows that the heading is normalised again after flattening; without that
        // the stick at 1 would give a movement of only 0.94.
        EXPECT_NEAR(glm::length(w.control->m_Move), 1.0f, 1e-5f);
    }
}

TEST(Locomotion, RunningPlaysAtTheAnimationSpeedMultiplierAndMovesByTheClips) {
    RobotWorld w;
    w.character->m_AnimSpeedMultiplier = 1.2f;
    w.frames(5);
    w.input().set_axis("Vertical", 1.0f);
    // A second and a half lets the blend reach full running speed, which the narrow speed bounds
    // below depend on.
    w.frames(90);
    EXPECT_TRUE(w.character->m_IsGrounded);
    EXPECT_TRUE(w.animator->current_state_info().is_name("Grounded"));
    EXPECT_FLOAT_EQ(w.animator->speed(), 1.2f);
    // The body's velocity is the clip's displacement over the frame.
    const Vector3 step = w.animator->delta_position();
    // delta_position is in metres per frame, so dividing by the frame time gives metres per
    // second: a step of 0.1 m would mean 6 m/s.
    EXPECT_NEAR(w.body->velocity().z, step.z / frame_seconds, 1e-3f);
    EXPECT_NEAR(w.body->velocity().z, 1.2f * RobotLocomotion::run_speed, 0.05f);
    const float z0 = w.position().z;
    w.frames(60);
    // Sixty frames are one second, so the distance covered in metres has the same number as the
    // speed in metres per second.
    EXPECT_NEAR(w.position().z - z0, 1.2f * RobotLocomotion::run_speed, 0.2f);
    EXPECT_NEAR(w.position().x, 0.0f, 1e-3f);
}

// Each row gives stick and drag different values, so the expected side tells which one was used.
// At vertical 0.9 the drag 0.25 wins over the stick's 1.0; at exactly 0.8 the stick wins, which
// pins the comparison as strictly greater.
TEST(Locomotion, TheSidewaysPartComesFromTheScreenDragOnlyWithTheStickBeyond08) {
    struct Case {
        float vertical, horizontal, drag, expected_side;
    };
    const Case cases[] = {
        {0.9f, 1.0f, 0.25f, 0.25f},   // far forward: the drag steers
        {1.0f, -1.0f, -0.5f, -0.5f},  //
        {0.8f, 1.0f, 0.25f, 1.0f},    // not beyond 0.8: the stick steers
        {0.5f, -0.5f, 0.9f, -0.5f},   //
        {-1.0f, 0.3f, 0.9f, 0.3f},    // backwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical);
        RobotWorld w;
        w.input().set_axis("Vertical", c.vertical);
        w.input().set_axis("Horizontal", c.horizontal);
        w.input().set_axis("Mouse X", c.drag);
        w.frames(1);
        // With the camera at yaw 0 the side is x and forward is z. The third row expects (1.0, 0,
        // 0.8), about 1.28 long, so the desired movement is not clamped to length 1 at this point.
        expect_near(w.control->m_Move, {c.expected_side, 0.0f, c.vertical});
    }
}

// In aim mode m_Move keeps only the size of the stick's vertical value, capped at 0.6: -1 and 1
// both give 0.6, while 0.4 stays 0.4. The direction survives only in the sign of the factor that
// scales the root motion.
TEST(Locomotion, AimModeWalksForwardAtMostAt06AndRootMotionCarriesItBackOrForth) {
    struct Case {
        float vertical, forward, factor;
    };
    const Case cases[] = {{-1.0f, 0.6f, -0.7f}, {1.0f, 0.6f, 0.7f}, {0.4f, 0.4f, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical);
        RobotWorld w;
        // This flag selects aim mode. Full sideways stick and full drag are set below as well, so
        // an x of 0 and a yaw of 0 show that both are ignored.
        w.control->takeHorizontalInput = false;
        w.frames(5);
        w.input().set_axis("Vertical", c.vertical);
        w.input().set_axis("Horizontal", 1.0f);
        w.input().set_axis("Mouse X", 1.0f);
        w.frames(1);
        expect_near(w.control->m_Move, {0.0f, 0.0f, c.forward});
        w.frames(60);
        EXPECT_NEAR(w.character->m_ForwardAmount, c.forward, 1e-4f);
        EXPECT_FLOAT_EQ(w.animator->speed(), 0.8f);
        const Vector3 step = w.animator->delta_position();
        EXPECT_GT(step.z, 0.0f);  // the clip walks forward
        // The clip's own step is scaled by the factor: a step of 0.01 m is 0.6 m/s, and a factor
        // of -0.7 makes the body move at -0.42 m/s although the clip plays forward.
        EXPECT_NEAR(w.body->velocity().z, c.factor * step.z / frame_seconds, 1e-3f);
        EXPECT_NEAR(w.yaw(), 0.0f, 1e-3f);
        const float z0 = w.position().z;
        w.frames(30);
        // Multiplying by the factor makes the product positive when the robot went the way the
        // factor points, so one check serves both directions. It asks for a little over 0.14 m in
        // half a second, since 0.1 / 0.7 = 0.143.
        EXPECT_GT((w.position().z - z0) * c.factor, 0.1f);
    }
}

// The 0.001 row shows that there is no dead zone: the smallest push of the stick already stops the
// turn in place.
TEST(Locomotion, DraggingTurnsInPlaceOnlyWithTheStickExactlyCentred) {
    struct Case {
        float vertical, expected_yaw;
    };
    // rotationSpeed 200 x drag 0.3 for half a second.
    const Case cases[] = {{0.0f, 30.0f}, {0.05f, 0.0f}, {0.001f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical);
        RobotWorld w;
        // The expected 30 degrees are worked out from this speed (200 x 0.3 x 0.5 s), so a changed
        // default stops the test here instead of showing up as a wrong yaw.
        ASSERT_FLOAT_EQ(w.control->rotationSpeed, 200.0f);
        w.input().set_axis("Vertical", c.vertical);
        w.input().set_axis("Mouse X", 0.3f);
        w.frames(30);
        EXPECT_NEAR(w.yaw(), c.expected_yaw, 0.05f);
    }
}

// Parameters of the locomotion controller and two bare states.
std::shared_ptr<eng::AnimatorController> bare_controller(const char* default_state) {
    // The parameters must cover what the character writes to its animator. No transitions are
    // added, so the animator stays in the default state and the caller decides which state a jump
    // is tried from.
    auto c = std::make_shared<eng::AnimatorController>("Bare");
    for (const char* f : {"Forward", "Turn", "Jump", "JumpLeg"})
        c->add_parameter(f, eng::AnimatorParameterType::Float);
    c->add_parameter("OnGround", eng::AnimatorParameterType::Bool);
    c->add_parameter("Crouch", eng::AnimatorParameterType::Bool);
    c->add_state("Grounded");
    c->add_state("Melee1");
    c->set_default_state(default_state);
    return c;
}

TEST(Locomotion, AJumpStartsOnlyFromGroundedAndOnlyATakeOffPushesForward) {
    struct Case {
        const char* state;
        bool jumps;
    };
    for (const Case& c : {Case{"Grounded", true}, Case{"Melee1", false}}) {
        SCOPED_TRACE(c.state);
        RobotWorld w;
        // Replaces the robot's own controller, so the case's state is the current one. The states
        // are given no clips, so the displacement measured below comes from the jump alone.
        w.animator->set_controller(bare_controller(c.state));
        w.frames(10);
        w.input().set_button("Jump", true);
        w.frames(1);  // the press: the jump and its push wait for the next physics step
        EXPECT_TRUE(w.control->m_Jump);
        // Taken after the press frame and before the step that consumes it, so the difference
        // covers exactly the one physics step in which the jump acts.
        const Vector3 before = w.position();
        w.frames(1);
        EXPECT_FALSE(w.control->m_Jump);
        const Vector3 moved = w.position() - before;
        // Grounded goes false in the very step of the take-off, while the refused jump from Melee1
        // leaves it true.
        EXPECT_EQ(w.character->m_IsGrounded, !c.jumps);
        if (c.jumps) {
            // 500 for one step of 1/60 s: 8.33 m/s, 0.139 m.
            EXPECT_NEAR(moved.z, 500.0f * frame_seconds * frame_seconds, 0.005f);
            // The jump speed is 12 m/s and the doubled gravity is taken off before the body moves:
            // 12 - 19.62 / 60 = 11.67 m/s, which is 0.195 m in one step.
            EXPECT_NEAR(moved.y, (12.0f - 2.0f * 9.81f * frame_seconds) * frame_seconds, 0.01f);
        } else {
            EXPECT_NEAR(moved.z, 0.0f, 0.005f);
            EXPECT_NEAR(moved.y, 0.0f, 0.005f);
        }
        // Holding the button does not jump again.
        w.frames(1);
        // The button has been down since the first press, so m_Jump follows the moment of pressing
        // and not the held state.
        EXPECT_FALSE(w.control->m_Jump);
    }
}

TEST(Locomotion, PressesInTheAirAddNoPushToTheLeap) {
    RobotWorld w;
    w.frames(10);
    const float z0 = w.position().z;
    // Three presses: the take-off and two while rising and falling.
    for (int press : {0, 15, 45}) {
        SCOPED_TRACE(press);
        w.input().set_button("Jump", true);
        w.frames(1);
        w.input().set_button("Jump", false);
        w.frames(press == 0 ? 1 : 14);
        // One push of 500 over a step of 1/60 s gives 8.33 m/s. A second push from a press in the
        // air would raise it to 16.67, far outside the tolerance.
        EXPECT_NEAR(w.body->velocity().z, 500.0f * frame_seconds, 0.05f);
    }
    int frames = 0;
    // The limit of 180 frames, three seconds, keeps the test from hanging if the robot never
    // lands; a normal flight takes about 73.
    while (!w.character->m_IsGrounded && frames++ < 180)
        w.frames(1);
    // 8.33 m/s over a flight of about 1.2 s.
    EXPECT_NEAR(w.position().z - z0, 10.2f, 0.6f);
}

TEST(Locomotion, AJumpIsAirborneFromTheFirstStepAndJumpFollowsTheVerticalSpeedUntilLanding) {
    RobotWorld w;
    w.frames(10);
    w.input().set_button("Jump", true);
    w.frames(1);
    w.input().set_button("Jump", false);
    w.frames(1);
    EXPECT_FALSE(w.character->m_IsGrounded);
    // In the take-off step the parameter holds the full jump power, before gravity has taken
    // anything off it.
    EXPECT_FLOAT_EQ(w.animator->get_float("Jump"), w.character->m_JumpPower);
    // Starts at 1 because the take-off frame above was already airborne.
    int airborne_frames = 1;
    float highest = 0.0f;
    bool fell = false;
    while (!w.character->m_IsGrounded && airborne_frames < 180) {
        // Must be read before the frame runs: the parameter is compared with the speed at the
        // start of the step, and afterwards velocity() already includes that step's gravity. The
        // landing frame leaves the loop before these checks, as Jump no longer follows the speed
        // once grounded.
        const float previous_vy = w.body->velocity().y;
        w.frames(1);
        if (w.character->m_IsGrounded)
            break;
        ++airborne_frames;
        // "Jump" is the vertical speed the step started from.
        EXPECT_FLOAT_EQ(w.animator->get_float("Jump"), previous_vy);
        EXPECT_FALSE(w.animator->apply_root_motion());
        fell = fell || previous_vy < 0.0f;
        highest = std::max(highest, w.position().y);
    }
    // Shows that the loop also compared negative speeds, so the falling half of the flight was
    // covered.
    EXPECT_TRUE(fell);
    ASSERT_TRUE(w.character->m_IsGrounded);
    // 12 m/s against twice the gravity: 0.61 s up to 3.67 m and down again.
    EXPECT_NEAR(airborne_frames, 73, 5);
    // The height is v² / 2g with the doubled gravity: 144 / 39.24 = 3.67 m. Rising takes 12 /
    // 19.62 = 0.61 s, so the whole flight is 1.22 s or about 73 frames.
    EXPECT_NEAR(highest, 3.67f, 0.15f);
    w.frames(10);
    EXPECT_TRUE(w.character->m_IsGrounded);
    EXPECT_EQ(w.animator->get_float("Jump"), 0.0f);
    EXPECT_TRUE(w.animator->current_state_info().is_name("Grounded"));
    EXPECT_NEAR(w.position().y, 0.0f, 0.05f);
}

TEST(Locomotion, AnEmptyGroundMaskKeepsTheRobotAirborneWithRootMotionOff) {
    RobotWorld w;
    // The mask filters only what the ground probe may hit. Collisions do not use it, so the body
    // still rests on the ground box while the character takes itself to be in the air.
    w.character->Mask = 0;
    w.input().set_axis("Vertical", 1.0f);
    for (int i = 0; i < 60; ++i) {
        w.frames(1);
        ASSERT_FALSE(w.character->m_IsGrounded) << i;
        // Walking comes from root motion, so with it off the full forward stick moves the robot
        // nowhere, as the check on z below confirms.
        ASSERT_FALSE(w.animator->apply_root_motion()) << i;
    }
    EXPECT_TRUE(w.animator->current_state_info().is_name("Airborne"));
    EXPECT_NEAR(w.position().z, 0.0f, 0.01f);  // nothing walks it
    EXPECT_NEAR(w.position().y, 0.0f, 0.05f);  // it stands on the ground all the same
}

TEST(Locomotion, CrouchingHalvesTheCapsuleAndLowHeadroomKeepsItDown) {
    RobotWorld w;
    w.frames(5);
    w.input().set_button("Crouch", true);
    w.frames(2);
    EXPECT_TRUE(w.character->m_Crouching);
    EXPECT_FLOAT_EQ(w.capsule->height(), RobotLocomotion::height / 2.0f);
    // Half the height with the centre at a quarter keeps the capsule's bottom at the feet: for a
    // height of 1.8 the capsule is 0.9 tall around 0.45 and still starts at 0.
    EXPECT_FLOAT_EQ(w.capsule->center().y, RobotLocomotion::height / 4.0f);
    w.frames(20);
    EXPECT_TRUE(w.animator->current_state_info().is_name("Crouching"));

    // Crouched, a jump press does not jump.
    w.input().set_button("Jump", true);
    w.frames(2);
    w.input().set_button("Jump", false);
    EXPECT_TRUE(w.character->m_IsGrounded);

    // A beam at 1.3 m: releasing the key keeps the robot down.
    eng::GameObject* beam = w.block("Beam", {0.0f, 1.45f, 0.0f}, {3.0f, 0.3f, 3.0f});
    w.input().set_button("Crouch", false);
    w.frames(5);
    EXPECT_TRUE(w.character->m_Crouching);
    EXPECT_FLOAT_EQ(w.capsule->height(), RobotLocomotion::height / 2.0f);

    // The key was released five frames ago, so the beam alone holds the robot down; once it is
    // gone a single frame restores the capsule.
    beam->set_active(false);
    w.frames(1);
    EXPECT_FALSE(w.character->m_Crouching);
    EXPECT_FLOAT_EQ(w.capsule->height(), RobotLocomotion::height);
    EXPECT_FLOAT_EQ(w.capsule->center().y, RobotLocomotion::height / 2.0f);
    w.frames(20);
    EXPECT_TRUE(w.animator->current_state_info().is_name("Grounded"));
}

TEST(Locomotion, KerbsUpToAStepHeightAreWalkedUpAndDownWithoutLeavingTheGround) {
    for (float kerb : {0.1f, 0.2f, 0.3f}) {
        SCOPED_TRACE(kerb);
        RobotWorld w;
        // A pavement 3 m ahead, 4 m deep.
        w.block("Pavement", {0.0f, kerb / 2.0f, 5.0f}, {10.0f, kerb, 4.0f});
        w.frames(5);
        w.input().set_axis("Vertical", 1.0f);
        float highest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            w.frames(1);
            // Checked in each frame, because a single airborne frame at either edge would be gone
            // again by the end of the run.
            ASSERT_TRUE(w.character->m_IsGrounded) << "frame " << i << " at " << w.position().z;
            ASSERT_TRUE(w.animator->current_state_info().is_name("Grounded")) << i;
            highest = std::max(highest, w.position().y);
        }
        EXPECT_GT(w.position().z, 10.0f);  // up, across and down again at running speed
        EXPECT_NEAR(w.position().y, 0.0f, 0.01f);
        // A highest point equal to the kerb shows both that the robot got onto the pavement and
        // that nothing threw it above it.
        EXPECT_NEAR(highest, kerb, 0.01f);  // no hop off the edge
    }
}

TEST(Locomotion, ALandingDoesNotSinkIntoTheGround) {
    RobotWorld w;
    w.frames(10);
    w.input().set_button("Jump", true);
    w.frames(1);
    w.input().set_button("Jump", false);
    float lowest = 1.0f;
    // Two seconds outlast the flight of about 1.2 s, so the lowest point includes the impact and
    // the frames after it.
    for (int i = 0; i < 120; ++i) {
        w.frames(1);
        lowest = std::min(lowest, w.position().y);
    }
    EXPECT_GT(lowest, -0.01f);
    EXPECT_TRUE(w.character->m_IsGrounded);
}

TEST(Locomotion, SlopesUpToTheLimitAreClimbedAndSteeperOnesStopTheRobotWithoutFlicker) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case& c : {Case{30.0f, true}, Case{50.0f, false}, Case{65.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        RobotWorld w;
        // A ramp rising from 2 m ahead, long enough not to be run off within the test.
        const float length = 40.0f, r = glm::radians(c.degrees);
        // The centre lies half the length up the slope from (0, 0, 2), so the foot of the ramp is
        // at ground level 2 m ahead. At 30 degrees the centre is at y = 10, z = 19.3.
        eng::GameObject* ramp =
            w.block("Ramp", {0.0f, std::sin(r) * length / 2.0f, 2.0f + std::cos(r) * length / 2.0f},
                    {10.0f, 0.2f, length});
        ramp->transform().set_rotation(eng::euler(-c.degrees, 0.0f, 0.0f));
        w.frames(5);
        w.input().set_axis("Vertical", 1.0f);
        // One second brings the robot onto or against the ramp first, so the changes counted
        // afterwards belong to the slope alone.
        w.frames(60);
        int changes = 0;
        bool grounded = w.character->m_IsGrounded;
        for (int i = 0; i < 120; ++i) {
            w.frames(1);
            // Counts flips in both directions; a final grounded state alone would not reveal a
            // flag that alternates from frame to frame.
            changes += w.character->m_IsGrounded != grounded ? 1 : 0;
            grounded = w.character->m_IsGrounded;
        }
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(grounded);
        if (c.climbs) {
            EXPECT_GT(w.position().y, 3.0f);
        } else {
            EXPECT_LT(w.position().y, 0.5f);
        }
    }
}

TEST(Locomotion, WithoutTheCameraRigTheControlsUseTheWorldAxes) {
    // A yaw of 90 degrees makes the two cases differ: through the camera, forward would point
    // along +x, whereas the world axes keep it on +z.
    RobotWorld w(90.0f);
    w.control->m_Cam = nullptr;
    w.input().set_axis("Vertical", 0.5f);
    w.input().set_axis("Horizontal", -0.5f);
    w.frames(1);
    expect_near(w.control->m_Move, {-0.5f, 0.0f, 0.5f});
}

TEST(Locomotion, MissingPartsAreReportedOnceByFieldAndSkipped) {
    eng::World world;
    // Taken before the objects exist, so errors logged while they are being created count too.
    const std::uint64_t seq = eng::log::last_seq();
    eng::GameObject* bare = eng::GameObject::create("Bare");
    bare->add_component<ThirdPersonCharacter>();
    bare->add_component<ThirdPersonUserControl>();
    eng::GameObject* lonely = eng::GameObject::create("Lonely");
    lonely->add_component<ThirdPersonUserControl>();
    eng::Input::current().set_button("Jump", true);
    // Five frames with Jump pressed give each missing part several chances to be reported; a
    // report per frame would add lines.
    for (int i = 0; i < 5; ++i)
        world.frame(frame_seconds);
    std::vector<std::string> errors;
    for (const eng::log::Line& l : eng::log::lines_since(seq))
        if (l.level == eng::log::Level::error)
            errors.push_back(l.text);
    // The matcher wants exactly these two lines in either order, so a repeated report or an
    // additional error fails as well.
    EXPECT_THAT(errors, ::testing::UnorderedElementsAre(
                            "ThirdPersonCharacter: m_Rigidbody is not set in the inspector !",
                            "ThirdPersonUserControl: m_Character is not set in the inspector !"));
}

}  // namespace
