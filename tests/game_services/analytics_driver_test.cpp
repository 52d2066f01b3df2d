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
    step(0.5);
    nlohmann::json logs = ok({{"cmd", "logs"}});
    EXPECT_TRUE(
        logged_error(logs, "Could not resolve all Firebase dependencies: UnavailableMissing"))
        << logs.dump();
    EXPECT_TRUE(ok({{"cmd", "events"}})["collection_enabled"].get<bool>());
}
