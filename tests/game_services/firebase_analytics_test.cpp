/*
 * Checks how the analytics component starts up and what its events leave behind in the SDK. A
 * start-up test sets the dependency status before adding the component, because the check begins
 * from there and answers on another thread. It then waits for the check and steps a frame, so the
 * outcome has been handled before the log is read.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/services/firebase_analytics.hpp"
#include "tests/support/fresh_analytics.hpp"
#include "tests/support/log_watch.hpp"

using eng::DependencyStatus;
using eng::log::Level;

TEST(FirebaseAnalytics, UnavailableDependencyLogsItsNameAndCollectionIsOnRegardless) {
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::UnavailablePermission}) {
        test::FreshAnalytics fresh;
        eng::World world;
        fresh.sdk().configure({status, {}});
        // Switched off first, so that finding collection on afterwards proves the component turned
        // it on, whatever the dependency status.
        fresh.sdk().set_analytics_collection_enabled(false);
        test::LogWatch watch;
        eng::GameObject::create("Analytics")->add_component<FirebaseAnalytics>();
        fresh.sdk().wait_for_checks();
        world.frame(1.0 / 60.0);
        EXPECT_TRUE(fresh.sdk().analytics_collection_enabled());
        if (status == DependencyStatus::Available) {
            EXPECT_EQ(watch.count(Level::error), 0u);
        } else {
            ASSERT_EQ(watch.count(Level::error), 1u);
            EXPECT_EQ(watch.lines().back().text,
                      "Could not resolve all Firebase dependencies: UnavailablePermission");
        }
    }
}

TEST(FirebaseAnalytics, ContinuationOutlivesTheComponent) {
    test::FreshAnalytics fresh;
    eng::World world;
    fresh.sdk().configure({DependencyStatus::UnavailableOther, {}});
    // Watching from the start: the check's thread may answer within the first frame already.
    test::LogWatch watch;
    eng::GameObject* obj = eng::GameObject::create("Analytics");
    obj->add_component<FirebaseAnalytics>();
    // The component goes while its check may still be pending. The error must be logged all the
    // same, so what runs after the check must not touch the component.
    eng::destroy(obj);
    world.frame(1.0 / 60.0);  // freed
    fresh.sdk().wait_for_checks();
    world.frame(1.0 / 60.0);
    EXPECT_TRUE(watch.has(Level::error, {"UnavailableOther"}));
}

// Events are kept in order, one per call, while a user property holds one value per name. Three
// calls therefore leave three events but two properties, and "failed" has replaced "started".
TEST(FirebaseAnalytics, EventLeavesAUserPropertyWithTheLastValue) {
    test::FreshAnalytics fresh;
    FirebaseAnalytics::Event("career_mode_level_3_started", "career_mode_level_3_started",
                             "started");
    FirebaseAnalytics::Event("level_selection_closed", "level_selection_closed", "closed");
    FirebaseAnalytics::Event("career_mode_level_3_started", "career_mode_level_3_started",
                             "failed");
    const auto& events = fresh.sdk().events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].name, "career_mode_level_3_started");
    EXPECT_EQ(events[2].parameter, "career_mode_level_3_started");
    EXPECT_EQ(events[2].value, "failed");
    EXPECT_EQ(fresh.sdk().user_property("career_mode_level_3_started"), "failed");
    EXPECT_EQ(fresh.sdk().user_property("level_selection_closed"), "closed");
}
