/*
 * Checks the random generator for repeatability, range limits and spread. Tests seed their own
 * generator, so every run draws the same numbers and the statistical checks cannot fail by chance
 * from one run to the next. Integer and float arguments to range() follow different rules: the
 * first excludes the maximum, the second includes both ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/math/random.hpp"

using namespace eng;

TEST(Random, MatchesThePcg32ReferenceSequence) {
    // First outputs of the generator's published demo (seed 42, stream 54): any change to the
    // generator would change every recorded game.
    Random r;
    r.seed(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                      0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected)
        EXPECT_EQ(r.next_u32(), e);
}

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int va = a.range(0, 1000);
        EXPECT_EQ(va, b.range(0, 1000));
        // Two seeds may agree on single draws, so one difference in a hundred is enough.
        differs |= va != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
    // Reseeding after a hundred draws must leave nothing of the old state, so that it matches a
    // new generator.
    a.seed(7);
    Random fresh(7);
    EXPECT_EQ(a.value(), fresh.value());
    EXPECT_EQ(a.inside_unit_sphere(), fresh.inside_unit_sphere());

    Random::global().seed(123);
    Random same(123);
    EXPECT_EQ(Random::global().range(0, 1 << 30), same.range(0, 1 << 30));
}

TEST(Random, IntRangeIsMaxExclusive) {
    struct Case {
        int min, max;
    };
    // The span from INT_MIN to INT_MAX does not fit in an int, so it needs wider or unsigned
    // arithmetic. A range such as {0, 1} has a single possible result.
    const Case cases[] = {{0, 1}, {-3, 3}, {10, 12}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    Random r(1);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
        }
    }
    // Every value of a small range comes up, the max never.
    std::set<int> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(r.range(-3, 3));
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
    // Empty and reversed ranges give min.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 3), 5);
}

TEST(Random, FloatRangeIsInclusiveInEitherOrder) {
    Random r(2);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
    // Started at the opposite ends, so that the first draw replaces both.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        float v = r.range(3.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

TEST(Random, ShapesStayInsideOrOnTheirBoundary) {
    Random r(3);
    Vector3 sum = vec_zero;
    for (int i = 0; i < 2000; ++i) {
        // The small allowance covers rounding for points on the boundary.
        ASSERT_LE(glm::length(r.inside_unit_circle()), 1.0f + 1e-6f);
        ASSERT_LE(glm::length(r.inside_unit_sphere()), 1.0f + 1e-6f);
        Vector3 p = r.on_unit_sphere();
        ASSERT_NEAR(glm::length(p), 1.0f, 1e-5f);
        // For even directions the mean of 2000 unit vectors is about 1 / sqrt(2000) = 0.02 long,
        // well under the limit of 0.1; a lean to one side would add up.
        sum += p;
    }
    // Directions are spread evenly: their mean is near the centre.
    EXPECT_LT(glm::length(sum / 2000.0f), 0.1f);
}
