// The analytics dependency check chosen through the driver, seen from the running game.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/gameplay_driver.hpp"

namespace {

using GameplayAnalytics = test::GameplayDriverTest;

bool logged_error(const nlohmann::json& logs, const std::string& text) {
    for (const auto& line : logs["lines"])
        if (line["level"] == "error" && line["text"] == text)
            return true;
    return false;
}

}  // namespace

TEST_F(GameplayAnalytics, AnUnavailableDependencyIsReportedAndEventsStillFlow) {
    EXPECT_FALSE(zorva.command({{"cmd", "analytics_set"}, {"dependency_status", "Missing"}})
                     .value("ok", true));
    ok({{"cmd", "analytics_set"}, {"dependency_status", "UnavailableMissing"}});
    choose_career(1);
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    // The check answers from its own thread, so the frame it lands in depends on the machine's
    // load: step until it has, within a bound far beyond any real delay.
    const std::string expected = "Could not resolve all Firebase dependencies: UnavailableMissing";
    nlohmann::json logs;
    for (int i = 0; i < 400; ++i) {
        step(0.5);
        logs = ok({{"cmd", "logs"}});
        if (logged_error(logs, expected))
            break;
    }
    EXPECT_TRUE(logged_error(logs, expected)) << logs.dump();
    EXPECT_TRUE(ok({{"cmd", "events"}})["collection_enabled"].get<bool>());
}
