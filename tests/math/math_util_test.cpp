/*
 * Pins down the scalar, angle and vector helpers and the noise function, mostly at the inputs
 * where they could go wrong: wrap-around, zero lengths, equal ends, zero time and huge steps. The
 * smoothing tests run a function frame by frame, feeding back the velocity it updates, and check
 * each step as well as the end.
 */
#include <gtest/gtest.h>

#include "engine/math/math_util.hpp"
#include "engine/math/perlin.hpp"

using namespace eng;

TEST(MathUtil, DeltaAngleIsShortestTurnInMinus180To180) {
    struct Case {
        float current, target, expected;
    };
    // An exact half turn comes out as +180 whichever way it was asked for, as with 0 to -180. Just
    // beyond it the sign flips: 180.1 gives -179.9.
    const Case cases[] = {
        {0, 10, 10},         {10, 0, -10},         {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {0, -180, 180},      {180, 0, 180},        {0, 540, 180}, {720, 0, 0},    {-90, 90, 180},
        {0, 179.9f, 179.9f}, {0, 180.1f, -179.9f}, {1e-7f, 0, 0}, {-30, 30, 60},
    };
    for (const Case& c : cases) {
        float d = delta_angle(c.current, c.target);
        EXPECT_NEAR(d, c.expected, 1e-3f) << c.current << " -> " << c.target;
        // The range is open at -180 and closed at 180, so each turn has one answer.
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(MathUtil, RepeatPingPongAndLerps) {
    EXPECT_FLOAT_EQ(repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(repeat(-10, 360), 350);
    EXPECT_EQ(repeat(-1e-8f, 360), 0.0f);  // rounding must not give 360
    // The value climbs to 2 and comes back, with a period of 4: 3 is one step into the way down,
    // and 5 is 1 again.
    EXPECT_FLOAT_EQ(ping_pong(3, 2), 1);
    EXPECT_FLOAT_EQ(ping_pong(5, 2), 1);
    EXPECT_FLOAT_EQ(lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(lerp_unclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(inverse_lerp(10, 20, 15), 0.5f);
    // Equal ends would divide by zero; the result is 0 instead.
    EXPECT_EQ(inverse_lerp(3, 3, 5), 0.0f);
    // Half of the 20 degree turn is added to 350, and the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(lerp_angle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(move_towards_angle(350, 10, 5), 355);
    // The allowed step exceeds the 20 degrees left, so the target itself is returned, as 10 and
    // not as 370.
    EXPECT_FLOAT_EQ(move_towards_angle(350, 10, 50), 10);
    EXPECT_FLOAT_EQ(move_towards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(move_towards(0, -2, 3), -2);
    EXPECT_EQ(move_towards(vec_zero, Vector3(0, 0, 10), 4), Vector3(0, 0, 4));
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    // Zero counts as positive, so the result can be used as a factor without wiping out a value.
    EXPECT_EQ(sign(0), 1);
    EXPECT_EQ(sign(-0.5f), -1);
}

TEST(MathUtil, SmoothDampAngleTakesTheShorterWay) {
    struct Case {
        float from, to, direction;  // +1: angle grows, -1: angle falls
    };
    // 350 from 0 is 10 degrees down, not 350 up; 10 from 350 is 20 degrees up.
    const Case cases[] = {{0, 350, -1}, {350, 10, +1}, {10, 350, -1}, {180, 170, -1}};
    for (const Case& c : cases) {
        float angle = c.from, velocity = 0;
        float travelled = 0;
        for (int i = 0; i < 300; ++i) {
            float next = smooth_damp_angle(angle, c.to, velocity, 0.3f, 1.0f / 60.0f);
            // No step may go against the expected direction; a result wrapped at 360 would also
            // show up here as a jump.
            ASSERT_GE((next - angle) * c.direction, 0.0f) << c.from << " -> " << c.to;
            travelled += std::abs(next - angle);
            angle = next;
        }
        // Compared as angles, because the result is not wrapped: going down from 10 to 350 ends
        // near -10.
        EXPECT_NEAR(delta_angle(angle, c.to), 0.0f, 1e-3f) << c.from << " -> " << c.to;
        // The path adds up to the shortest turn, 20 degrees for 350 to 10, so there was no detour.
        EXPECT_NEAR(travelled, std::abs(delta_angle(c.from, c.to)), 1e-2f);
    }
}

TEST(MathUtil, SmoothDampReachesTargetWithoutOvershoot) {
    struct Case {
        float from, to, smooth_time, max_speed;
    };
    // The last row is held back by its speed limit: 100 units at 20 per second need at least 5 s,
    // and the 600 steps cover 10 s.
    const Case cases[] = {{0, 10, 0.5f, infinity}, {5, -3, 0.1f, infinity}, {0, 100, 0.2f, 20}};
    for (const Case& c : cases) {
        float x = c.from, v = 0;
        Vector3 p(c.from, 0, 0), pv = vec_zero;
        float dir = c.to > c.from ? 1.0f : -1.0f;
        for (int i = 0; i < 600; ++i) {
            float prev = x;
            x = smooth_damp(x, c.to, v, c.smooth_time, 1.0f / 60.0f, c.max_speed);
            p = smooth_damp(p, Vector3(c.to, 0, 0), pv, c.smooth_time, 1.0f / 60.0f, c.max_speed);
            // Multiplying by the direction lets one check serve both rising and falling cases.
            ASSERT_LE((x - c.to) * dir, 0.0f) << "overshoot at step " << i;
            ASSERT_LE(p.x * dir, c.to * dir + 1e-4f) << "overshoot at step " << i;
            // A limit of 20 allows a third of a unit per step, with 1% slack for rounding. With an
            // infinite limit this check cannot fail.
            ASSERT_LE(std::abs(x - prev), c.max_speed / 60.0f * 1.01f);
        }
        EXPECT_NEAR(x, c.to, 1e-3f);
        EXPECT_NEAR(p.x, c.to, 1e-3f);
    }
    // One huge step stops at the target or short of it, never past it.
    float v = 0;
    float far = smooth_damp(0, 1, v, 0.1f, 10.0f);
    EXPECT_LE(far, 1.0f);
    EXPECT_GT(far, 0.99f);
    v = 50;  // moving fast towards the target: stopped on it
    EXPECT_EQ(smooth_damp(0.9f, 1, v, 0.1f, 0.1f), 1.0f);
    EXPECT_EQ(v, 0.0f);
    // Frozen time changes nothing, even at the target.
    v = 2;
    // With no time passed there is no rate to work out, so the velocity must come through
    // unchanged for motion to resume after a pause.
    EXPECT_EQ(smooth_damp(4, 4, v, 0.1f, 0.0f), 4.0f);
    EXPECT_EQ(v, 2.0f);
}

TEST(MathUtil, VectorAnglesProjectionsAndLengths) {
    EXPECT_FLOAT_EQ(angle_between(vec_right, vec_forward), 90);
    EXPECT_FLOAT_EQ(angle_between(vec_right, -vec_right), 180);
    // A zero vector has no direction; the angle is 0 and not NaN.
    EXPECT_EQ(angle_between(vec_zero, vec_up), 0);
    // Turning forward to right about +Y is a positive yaw.
    EXPECT_FLOAT_EQ(signed_angle(vec_forward, vec_right, vec_up), 90);
    EXPECT_FLOAT_EQ(signed_angle(vec_right, vec_forward, vec_up), -90);
    // Only the direction of the second vector matters, not its length of 2.
    EXPECT_EQ(project(Vector3(3, 4, 0), Vector3(0, 2, 0)), Vector3(0, 4, 0));
    EXPECT_EQ(project(Vector3(3, 4, 0), vec_zero), vec_zero);
    EXPECT_EQ(project_on_plane(Vector3(3, 4, 5), vec_up), Vector3(3, 0, 5));
    EXPECT_EQ(clamp_magnitude(Vector3(0, 0, 10), 2), Vector3(0, 0, 2));
    EXPECT_EQ(clamp_magnitude(Vector3(0, 1, 0), 2), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(distance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5);
}

TEST(PerlinNoise, DeterministicSmoothAndIn0To1) {
    EXPECT_EQ(perlin_noise(1.3f, 7.7f), perlin_noise(1.3f, 7.7f));
    // The pattern repeats every 256 units. The tolerance is needed because 257.3 keeps fewer
    // fractional digits in a float than 1.3.
    EXPECT_NEAR(perlin_noise(1.3f, 7.7f), perlin_noise(1.3f + 256.0f, 7.7f), 1e-4f);  // period
    float lo = 1, hi = 0;
    for (int i = 0; i < 4000; ++i) {
        // x runs from -200 to about 348, taking in negative coordinates and more than one full
        // period.
        float x = i * 0.137f - 200.0f, y = i * 0.071f;
        float n = perlin_noise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        ASSERT_LT(std::abs(perlin_noise(x + 0.001f, y) - n), 0.01f);  // continuous
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    EXPECT_LT(lo, 0.3f);  // it varies rather than sitting at one value
    EXPECT_GT(hi, 0.7f);
    // Coordinates far beyond any integer type must still give a usable number; since NaN never
    // equals itself, this fails on NaN too.
    EXPECT_EQ(perlin_noise(1e30f, -1e30f), perlin_noise(1e30f, -1e30f));
}
