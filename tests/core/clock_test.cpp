// Real time between two local times: a daylight-saving change between them counts.
#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "tests/support/local_zone.hpp"

namespace {

eng::DateTime at(int month, int day, int hour) {
    return *eng::DateTime::from_parts(2026, month, day, hour);
}

TEST(ElapsedSeconds, ADaylightSavingChangeBetweenTwoLocalTimesCountsAsTheHourItIs) {
    const test::LocalZone zone(test::central_european_zone);
    struct Case {
        eng::DateTime from, to;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {at(3, 10, 12), at(3, 11, 12), 24 * 3600},  // no change between
        {at(3, 28, 12), at(3, 29, 12), 23 * 3600},  // clocks forward on the 29th
        {at(3, 28, 12), at(3, 29, 13), 24 * 3600},
        {at(10, 24, 12), at(10, 25, 11), 24 * 3600},  // clocks back on the 25th
        {at(10, 25, 11), at(10, 24, 12), -24 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.to_invariant() + " to " + c.to.to_invariant());
        EXPECT_EQ(eng::elapsed_seconds(c.from, c.to), c.seconds);
    }
    EXPECT_GT(eng::elapsed_seconds(eng::DateTime(), at(3, 10, 12)), 2025LL * 365 * 86400)
        << "the earliest time lies two thousand years back";
}

}  // namespace
