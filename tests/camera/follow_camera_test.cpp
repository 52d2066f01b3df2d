// The follow camera rig, the shake and the look-at, on small rigs built in code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"
#include "game/camera/follow_camera.hpp"
#include "game/camera/look_at_target.hpp"
#include "game/camera/shake_object.hpp"
#include "tests/support/frame_step.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

using test::frame_dt;

// A followed object at the origin and a rig ("Rig" / "Pivot" / "Lens" with the camera).
struct Rig {
    Rig() {
        eng::Construction batch;
        target = GameObject::create("Target");
        rig = GameObject::create("Rig");
        follow = rig->add_component<FollowCamera>();
        follow->Target = target;
        shake = rig->add_component<ShakeObject>();
        GameObject* pivot = GameObject::create("Pivot", rig);
        camera = GameObject::create("Lens", pivot)->add_component<eng::Camera>();
    }
    // No time passes outside this call, so a test can change settings between calls and know
    // exactly how many steps saw them.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(frame_dt);
    }
    float rig_yaw() const { return rig->transform().euler_angles().y; }
    Vector3 aim() const { return target->transform().position() + Vector3(0, follow->height, 0); }

    // Members are built in the order declared and before the constructor body runs, so the world
    // already exists when the body creates objects. The pointers below it are plain ones that Rig
    // never deletes.
    eng::World world;
    GameObject* target = nullptr;
    GameObject* rig = nullptr;
    FollowCamera* follow = nullptr;
    ShakeObject* shake = nullptr;
    eng::Camera* camera = nullptr;
};

// Takes a sequence number the caller read from last_seq() before its setup, which keeps errors
// logged by earlier tests out of the list. Lower levels are dropped and the logged order is kept,
// so ElementsAre checks count and order together.
std::vector<std::string> errors_since(std::uint64_t seq) {
    std::vector<std::string> out;
    for (const eng::log::Line& l : eng::log::lines_since(seq))
        if (l.level == eng::log::Level::error)
            out.push_back(l.text);
    return out;
}

// The cases fit 60 + speed / 10, held between 60 and 90: 100 gives 70 and 300 gives exactly 90,
// while 1000 stays at 90 and -50 stays at 60 instead of dropping to 55.
TEST(FollowCamera, FieldOfViewGrowsWithSpeedFrom60To90) {
    struct Case {
        float speed, fov;
    };
    for (const Case& c :
         {Case{0, 60}, Case{100, 70}, Case{300, 90}, Case{1000, 90}, Case{-50, 60}}) {
        Rig r;
        r.follow->Speed = c.speed;
        r.frames(1);
        EXPECT_FLOAT_EQ(r.camera->field_of_view, c.fov) << c.speed;
    }
}

TEST(FollowCamera, SitsBehindAndAboveTheAimPointLookingDownAtTheFixedPitch) {
    Rig r;
    // Off the origin, so a rig that ignored the target's position would fail.
    r.target->transform().set_position({3, 0, 4});
    r.frames(1);
    // Backwards tilted by the 20 degree pitch is about (0, 0.34, -0.94). At an arm length of 5
    // that puts the rig roughly 1.71 above and 4.70 behind the aim point.
    const Vector3 back = eng::euler(20, 0, 0) * Vector3(0, 0, -1);
    const Vector3 expected = r.aim() + back * 5.0f;
    EXPECT_NEAR(glm::distance(r.rig->transform().position(), expected), 0.0f, 1e-4f);
    EXPECT_NEAR(r.rig->transform().euler_angles().x, 20.0f, 1e-3f);
    // It looks at the aim point.
    const Vector3 to_aim = glm::normalize(r.aim() - r.rig->transform().position());
    EXPECT_NEAR(glm::dot(to_aim, r.rig->transform().forward()), 1.0f, 1e-5f);
}

TEST(FollowCamera, ABlockerOnTheLineOfSightPullsTheCameraInOnlyWhenItsLayerIsMasked) {
    struct Case {
        std::uint32_t mask;
        bool blocked;
    };
    // The wall is on layer 9, so an empty mask and a mask for layer 3 must both leave the arm at
    // its full 5 units.
    for (const Case& c : {Case{0, false}, Case{1u << 9, true}, Case{1u << 3, false}}) {
        SCOPED_TRACE(c.mask);
        Rig r;
        // A masked wall stops the camera its arm's radius in front of it.
        const float expected = c.blocked ? 2.0f - r.follow->armRadius : 5.0f;
        // A level arm runs straight along -z, so the expected length is a plain subtraction from
        // the wall's distance. At 20 degrees the arm would meet the same face after about 2.13
        // units, not 2.
        r.follow->Angle = 0.0f;
        r.follow->lineOfSightMask = c.mask;
        GameObject* wall = GameObject::create("Wall");
        wall->set_layer(9);
        wall->transform().set_position(
            {0, 1, -2.5f});  // its near face 2 units behind the aim point
        // One unit deep and centred at z -2.5, the box spans z -3 to -2 and so lies across the
        // arm, which would otherwise reach z -5.
        wall->add_component<eng::BoxCollider>()->set_size({4, 4, 1});
        r.frames(1);
        EXPECT_NEAR(glm::distance(r.rig->transform().position(), r.aim()), expected, 1e-3f);
        // Asks for the length directly with a unit direction; it must agree with where the frame
        // actually placed the rig.
        EXPECT_NEAR(r.follow->AdjustLineOfSight(r.aim(), {0, 0, -1}), expected, 1e-3f);
    }
}

// The spring arm against a wall behind the followed object, from far to touching it: the camera
// always stays on the object's side of the wall with room for its near plane, never a frame
// behind it; a wall only grazing the arm's sphere pulls it in too; once the wall goes the arm
// eases back out rather than jumping.
TEST(FollowCamera, TheSpringArmKeepsTheCameraInFrontOfAWallAndEasesBackOut) {
    Rig r;
    r.follow->Angle = 0.0f;
    r.follow->lineOfSightMask = 1u << 9;
    GameObject* wall = GameObject::create("Wall");
    wall->set_layer(9);
    wall->add_component<eng::BoxCollider>()->set_size({4, 4, 1});
    r.frames(1);
    const float near_plane = r.camera->near_clip_plane;
    // The wall's near face this far behind the aim point (down to touching the robot's back).
    for (const float gap : {4.0f, 2.0f, 1.0f, 0.5f, 0.25f, 0.1f}) {
        SCOPED_TRACE(gap);
        // The extra 0.5 is half the wall's depth: a gap of 2 puts the centre at z -2.5 and the
        // near face at -2.
        wall->transform().set_position({0, 1, -gap - 0.5f});
        // A single frame per position, so pulling in has to be immediate; an eased approach would
        // leave the camera behind the wall for a while.
        r.frames(1);
        const float face = -gap;
        const float camera_z = r.camera->transform().position().z;
        // Normally the camera keeps its near plane's distance from the face. When the gap is
        // smaller than that, min() picks the gap, the bound becomes 0, and the camera has to be at
        // the aim point itself.
        EXPECT_GT(camera_z, face + std::min(near_plane, gap) - 1e-3f);
        EXPECT_LE(r.follow->arm_length(), gap);
    }
    // Beside the arm: the ray passes, the sphere touches the wall's edge.
    wall->transform().set_position({2.0f + r.follow->armRadius * 0.5f, 1, -3.0f});
    // The wall is 4 wide, so its edge is half an armRadius to the side of the arm: a ray at x 0
    // misses it but a sphere of armRadius does not. Its near face is at z -2.5, hence the limit of
    // 2.6 below.
    r.frames(1);
    EXPECT_LT(r.follow->arm_length(), 2.6f);
    // Gone: out again over several frames, never further than the free length.
    wall->transform().set_position({0, 100, 0});
    float last = r.follow->arm_length();
    r.frames(1);
    EXPECT_GT(r.follow->arm_length(), last);
    // A jump back to the free length would grow the arm by more than 2 units in this one frame.
    EXPECT_LT(r.follow->arm_length(), last + 0.2f);
    for (int i = 0; i < 120; ++i) {
        last = r.follow->arm_length();
        r.frames(1);
        // Equality is allowed because the arm stops growing once it is fully out.
        EXPECT_GE(r.follow->arm_length(), last);
    }
    EXPECT_FLOAT_EQ(r.follow->arm_length(), r.follow->distance);
}

TEST(FollowCamera, A350DegreeTurnIsFollowedTheShortWayRoundWithoutOvershoot) {
    Rig r;
    // Lets the rig settle at yaw 0 before the target turns.
    r.frames(5);
    r.target->transform().set_rotation(eng::euler(0, 350, 0));
    float travelled = 0.0f;
    float previous = r.rig_yaw();
    for (int i = 0; i < 180; ++i) {
        r.frames(1);
        // The signed shortest difference, so passing from 0 to just under 360 counts as a small
        // negative step rather than almost +360. A step back after overshooting would be positive
        // and fail the next check.
        const float step = eng::delta_angle(previous, r.rig_yaw());
        EXPECT_LE(step, 1e-4f) << i;  // only ever to the left
        travelled += step;
        previous = r.rig_yaw();
    }
    // The steps add up to -10 for the short way; the long way round would give +350.
    EXPECT_NEAR(travelled, -10.0f, 0.01f);
    EXPECT_NEAR(eng::delta_angle(r.rig_yaw(), 350.0f), 0.0f, 0.01f);
}

TEST(FollowCamera, AFixedViewpointHoldsTheRigThereAndEasesItsRotation) {
    Rig r;
    GameObject* view = GameObject::create("View");
    view->transform().set_position({10, 5, 0});
    view->transform().set_rotation(eng::euler(0, 90, 0));
    r.follow->cameraSwitchView = {&view->transform()};
    // Switch counts from 1, so this selects cameraSwitchView[0].
    r.follow->Switch = 1;
    r.frames(1);
    // The position is taken over within one frame, while the rotation checked next is still on its
    // way.
    EXPECT_NEAR(glm::distance(r.rig->transform().position(), Vector3(10, 5, 0)), 0.0f, 1e-5f);
    const float first =
        eng::angle_between(r.rig->transform().rotation(), view->transform().rotation());
    // One frame turns the rig by 5/60 of the remaining angle: 7.5 of the 90 degrees, leaving 82.5.
    // At that share per frame, 120 more frames leave about 0.003 degrees.
    EXPECT_NEAR(first, 90.0f * (1.0f - 5.0f / 60.0f), 0.05f);
    r.frames(120);
    EXPECT_LT(eng::angle_between(r.rig->transform().rotation(), view->transform().rotation()),
              0.1f);
}

TEST(FollowCamera, MissingReferencesAreReportedOnceAndTheRigStaysPut) {
    // A bare world instead of Rig, whose constructor would set the Target this test needs to be
    // missing.
    eng::World world;
    const std::uint64_t seq = eng::log::last_seq();
    GameObject* rig = GameObject::create("Rig");
    rig->transform().set_position({1, 2, 3});
    auto* follow = rig->add_component<FollowCamera>();
    for (int i = 0; i < 3; ++i)
        world.frame(frame_dt);
    // With an empty viewpoint list this asks for index 1, which has to be reported rather than
    // read.
    follow->Switch = 2;  // beyond the viewpoints
    for (int i = 0; i < 3; ++i)
        world.frame(frame_dt);
    // Six frames ran but three messages are expected, so a message repeated on a later frame would
    // fail here.
    EXPECT_THAT(errors_since(seq),
                ::testing::ElementsAre(
                    "FollowCamera: Target is not set in the inspector !",
                    "FollowCamera: target is not set in the inspector !",
                    "FollowCamera: cameraSwitchView[Switch - 1] is not set in the inspector !"));
    EXPECT_EQ(rig->transform().position(), Vector3(1, 2, 3));
}

TEST(ShakeObject, JoltsWithinThePowerForAboutTheDurationAndLeavesTheJoltsInPlace) {
    eng::World world;
    GameObject* obj = GameObject::create("Cam");
    obj->transform().set_position({1, 2, 3});
    auto* shake = obj->add_component<ShakeObject>();
    world.frame(frame_dt);
    EXPECT_EQ(obj->transform().position(), Vector3(1, 2, 3));  // amount 0 at first

    shake->ShakeCamera(0.08f, 0.2f);
    int jolted = 0;
    // 30 frames outlast the 0.2 s shake, so jolts that went on too long would push the count over
    // its limit.
    for (int i = 0; i < 30; ++i) {
        const Vector3 before = obj->transform().position();
        world.frame(frame_dt);
        // Measured from the previous frame, not from the start: the jolts add up, so the total
        // drift may exceed the power of 0.08.
        const Vector3 d = obj->transform().position() - before;
        EXPECT_EQ(d.z, 0.0f);
        EXPECT_LE(std::hypot(d.x, d.y), 0.08f + 1e-6f);
        if (d != Vector3(0.0f))
            ++jolted;
    }
    // 0.2 s is 12 frames of 1/60 s; rounding in the timer decides whether a 13th still jolts.
    EXPECT_GE(jolted, 12);  // 0.2 s of frames, and the one where the timer reaches 0
    EXPECT_LE(jolted, 13);
    EXPECT_LT(shake->shakeTimer, 0.0f);
    EXPECT_NE(obj->transform().position(), Vector3(1, 2, 3));
}

// The follow camera sets the rig's position anew as it runs, so a jolt shows at the end of the
// frame only if it is applied after that placement.
TEST(ShakeObject, AJoltSurvivesTheFollowCamerasPlacementInTheSameFrame) {
    Rig r;
    r.frames(2);
    // The target stands still, so a later difference from this position comes from the shake
    // alone.
    const Vector3 placed = r.rig->transform().position();
    r.shake->ShakeCamera(0.08f, 0.2f);
    r.frames(1);
    const Vector3 d = r.rig->transform().position() - placed;
    EXPECT_GT(std::hypot(d.x, d.y), 0.0f);
    EXPECT_LE(std::hypot(d.x, d.y), 0.08f + 1e-6f);
    r.frames(20);  // the shake is over: back at the follow placement
    // Unlike the free object in the test above, the rig keeps no drift, because following puts it
    // back in place.
    EXPECT_NEAR(glm::distance(r.rig->transform().position(), placed), 0.0f, 1e-5f);
}

TEST(LookAtTarget, EasesItsLookPointTowardsTheTargetAndFacesIt) {
    eng::World world;
    GameObject* target = GameObject::create("Target");
    target->transform().set_position({0, 0, 10});
    GameObject* lamp = GameObject::create("Lamp");
    lamp->transform().set_position({0, 0, -10});
    auto* look = lamp->add_component<LookAtTarget>();
    look->_target = &target->transform();
    look->_lookAtTarget = {10, 0, 0};
    world.frame(frame_dt);
    // The look point covers half of frame_dt as a fraction of the way: at 1/60 s that is 1/120,
    // from (10, 0, 0) to about (9.92, 0, 0.08).
    const float t = static_cast<float>(frame_dt) * 0.5f;
    const Vector3 expected = Vector3(10, 0, 0) + (Vector3(0, 0, 10) - Vector3(10, 0, 0)) * t;
    EXPECT_NEAR(glm::distance(look->_lookAtTarget, expected), 0.0f, 1e-5f);
    // The lamp faces the eased point, not the target itself, which is still far off to the side at
    // this stage.
    const Vector3 to_point = glm::normalize(expected - lamp->transform().position());
    EXPECT_NEAR(glm::dot(lamp->transform().forward(), to_point), 1.0f, 1e-5f);
    for (int i = 0; i < 1200; ++i)
        world.frame(frame_dt);
    // The gap starts at about 14.1 and shrinks by 1/120 per frame, so 1200 frames leave well under
    // 0.001.
    EXPECT_NEAR(glm::distance(look->_lookAtTarget, Vector3(0, 0, 10)), 0.0f, 0.05f);
}

TEST(LookAtTarget, WithoutATargetItReportsTheFieldAndDoesNotTurn) {
    eng::World world;
    const std::uint64_t seq = eng::log::last_seq();
    GameObject* lamp = GameObject::create("Lamp");
    lamp->add_component<LookAtTarget>();
    world.frame(frame_dt);
    world.frame(frame_dt);
    // Two frames ran, so a single entry also shows that the error is not repeated.
    EXPECT_THAT(errors_since(seq),
                ::testing::ElementsAre("LookAtTarget: _target is not set in the inspector !"));
    EXPECT_EQ(lamp->transform().rotation(), eng::quat_identity());
}

}  // namespace
