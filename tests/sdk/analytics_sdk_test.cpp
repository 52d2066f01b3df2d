/*
 * Exercises the analytics SDK's two jobs: checking dependencies on other threads and recording
 * events. A check's result waits in the delivery queue until a world frame on the test's thread
 * hands it to the callback, so the tests start a check, let it finish and then step a frame.
 * Events go both to a bounded list in memory and to a file with one JSON object a line in the data
 * folder. The SDK is a single shared instance, so a test that uses it first makes a
 * FreshAnalytics, which resets it and fixes the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"
#include "engine/platform/file_io.hpp"
#include "tests/support/fresh_analytics.hpp"
#include "tests/support/log_watch.hpp"

using namespace eng;

TEST(AnalyticsSdk, DependencyCheckCompletesElsewhereAndReportsOnTheGameThread) {
    for (DependencyStatus setting :
         {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
          DependencyStatus::UnavailableUpdateRequired}) {
        SCOPED_TRACE(dependency_status_name(setting));
        test::FreshAnalytics fresh;
        World world;
        // The delay of 5 ms keeps the check running while the call below returns, which the first
        // expectation relies on.
        fresh.sdk().configure({setting, std::chrono::milliseconds(5)});
        std::optional<DependencyStatus> got;
        std::thread::id delivered_on;
        fresh.sdk().check_and_fix_dependencies_async([&](DependencyStatus s) {
            got = s;
            delivered_on = std::this_thread::get_id();
        });
        EXPECT_FALSE(got);  // returned before the check completed
        // Blocks until the result is queued; without it the pending count and the frame below
        // would race with the check.
        fresh.sdk().wait_for_checks();
        EXPECT_FALSE(got);  // completed, but waits for the game thread
        EXPECT_EQ(fresh.sdk().delivery().pending(), 1u);
        world.frame(1.0 / 60.0);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, setting);
        EXPECT_EQ(delivered_on, std::this_thread::get_id());
    }
}

// Every level load starts a check: finished threads must not pile up over a long session.
TEST(AnalyticsSdk, FinishedCheckThreadsAreJoinedAsNewOnesStart) {
    test::FreshAnalytics fresh;
    World world;
    int reported = 0;
    for (int i = 0; i < 50; ++i) {
        fresh.sdk().check_and_fix_dependencies_async([&](DependencyStatus) { ++reported; });
        // Waits for this round's result before the frame, so one callback runs per round and the
        // total comes to 50.
        while (fresh.sdk().delivery().pending() == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        world.frame(1.0 / 60.0);
    }
    EXPECT_EQ(reported, 50);
    // Two rather than one, because a thread that has just queued its result may not have ended
    // when the next check starts.
    EXPECT_LE(fresh.sdk().check_threads(), 2u);
}

TEST(AnalyticsSdk, MemoryKeepsTheLatestEventsAndTheFileKeepsThemAll) {
    test::FreshAnalytics fresh;
    AnalyticsSdk& sdk = fresh.sdk();
    // Ten more than memory holds, so e0 to e9 drop out of the list and e10 becomes the oldest one
    // kept.
    const std::size_t total = AnalyticsSdk::kept_events + 10;
    // append, not "e" + to_string: GCC 12 warns falsely (-Wrestrict) on the latter.
    const auto name = [](std::size_t i) { return std::string("e").append(std::to_string(i)); };
    for (std::size_t i = 0; i < total; ++i)
        sdk.log_event(name(i), "p", "v");
    EXPECT_EQ(sdk.events().size(), AnalyticsSdk::kept_events);
    // The index counts from the first event logged, not from the start of the list, so it equals
    // the number dropped.
    EXPECT_EQ(sdk.first_event_index(), 10u);
    EXPECT_EQ(sdk.events().front().name, "e10");
    EXPECT_EQ(sdk.events().back().name, name(total - 1));
    std::string file = read_text(fresh.folder() / "analytics.jsonl").value_or("");
    // One newline ends one event, so counting them counts the events written, including the ten
    // that memory dropped.
    EXPECT_EQ(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')), total);
}

TEST(AnalyticsSdk, StatusNamesReadBack) {
    // Walks the values from 0 up to UnavailableOther; a status placed after that one would not be
    // covered.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        auto s = static_cast<DependencyStatus>(i);
        EXPECT_EQ(dependency_status_from_name(dependency_status_name(s)), s);
    }
    // An unknown name gives an empty result, not some default status.
    EXPECT_FALSE(dependency_status_from_name("Missing"));
}

TEST(AnalyticsSdk, ResetStopsAPendingCheckWithoutReporting) {
    test::FreshAnalytics fresh;
    World world;
    // A minute's delay makes sure the check is still pending when reset() comes.
    fresh.sdk().configure({DependencyStatus::Available, std::chrono::milliseconds(60000)});
    bool called = false;
    fresh.sdk().check_and_fix_dependencies_async([&](DependencyStatus) { called = true; });
    fresh.sdk().reset();  // returns well before the minute is up
    // The frame would run a callback left in the queue; without it, called would be false whatever
    // reset() did.
    world.frame(1.0 / 60.0);
    EXPECT_FALSE(called);
}

TEST(AnalyticsSdk, EventsAreKeptAndAppendedOneObjectALine) {
    test::FreshAnalytics fresh;
    AnalyticsSdk& sdk = fresh.sdk();
    sdk.log_event("main_menu_started", "main_menu_started", "started");
    // A two-byte UTF-8 letter, quotes and a newline: unescaped, the newline would split this event
    // over two lines of the file.
    sdk.log_event("n\xc3\xa4me \"q\"", "p", "v\nw");
    ASSERT_EQ(sdk.events().size(), 2u);
    EXPECT_EQ(sdk.events()[0].name, "main_menu_started");
    // The time is the virtual clock's, as FreshAnalytics set it.
    EXPECT_EQ(sdk.events()[0].time, "2025-03-04T17:08:00");

    // Collection off: nothing is recorded.
    sdk.set_analytics_collection_enabled(false);
    sdk.log_event("dropped", "dropped", "x");
    sdk.set_user_property("dropped", "x");
    EXPECT_EQ(sdk.events().size(), 2u);
    EXPECT_FALSE(sdk.user_property("dropped"));

    std::string text = read_text(fresh.folder() / "analytics.jsonl").value_or("");
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Collects only lines closed by a newline. An unfinished last line would leave start short of
    // the end of the text, which the next check catches.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    EXPECT_EQ(start, text.size());  // every line ends
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "{\"time\":\"2025-03-04T17:08:00\",\"name\":\"main_menu_started\","
              "\"parameter\":\"main_menu_started\",\"value\":\"started\"}");
    // Parsed rather than compared as text, because JSON allows more than one spelling of the same
    // characters.
    nlohmann::json second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["name"], "n\xc3\xa4me \"q\"");
    EXPECT_EQ(second["value"], "v\nw");
}

TEST(AnalyticsSdk, UnwritableEventLogIsAnErrorAndTheEventIsKept) {
    test::FreshAnalytics fresh;
    // A directory under the log's name makes opening the file for writing fail.
    std::filesystem::create_directory(fresh.folder() / "analytics.jsonl");  // in the way
    test::LogWatch watch;
    fresh.sdk().log_event("a", "a", "started");
    EXPECT_TRUE(watch.has(log::Level::error, {"analytics.jsonl"}));
    EXPECT_EQ(fresh.sdk().events().size(), 1u);
}
