/*
 * Steps a World frame by frame and checks when named invokes fire and when suspended coroutines
 * resume. The two behaviours only record: one stores the game time of each call, the other adds a
 * mark after a wait ends. The order of the marks therefore shows which waits finished, and in what
 * order. A test creates its objects, starts the work, then advances frames before it looks at the
 * records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/async_operation.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "tests/support/frame_step.hpp"

using namespace eng;

namespace {

using test::frame_dt;

// An invoke finds its operation by the string registered in describe, so that string must match
// the one the tests pass.
class Timer : public Behaviour {
    ENG_COMPONENT(Timer)
    static void describe(ClassDescriber& d) { d.op("GameTimer", &Timer::GameTimer); }
    std::vector<float> ticks;
    void GameTimer() { ticks.push_back(Time::time()); }
};

class Waiter : public Behaviour {
    ENG_COMPONENT(Waiter)
    std::vector<std::string> marks;

    Routine game_time(float seconds) {
        co_await wait_seconds(seconds);
        marks.push_back("game");
    }
    Routine real_time(float seconds) {
        co_await wait_realtime(seconds);
        marks.push_back("real");
    }
    Routine frames() {
        marks.push_back("f0");
        co_await next_frame();
        marks.push_back("f1");
        co_await next_frame();
        marks.push_back("f2");
    }
    Routine child() {
        co_await wait_seconds(0.5f);
        marks.push_back("child");
    }
    // Resumes only after child() has run to its end, so "child" is marked before "parent".
    Routine parent() {
        co_await child();
        marks.push_back("parent");
    }
    // Takes a pointer so that the predicate sees the test change the flag later; the flag must
    // outlive the wait.
    Routine until(const bool* flag) {
        co_await wait_until([flag] { return *flag; });
        marks.push_back("until");
    }
    // The shared_ptr is taken by value, so the suspended routine keeps the operation alive.
    Routine async(std::shared_ptr<AsyncOperation> op) {
        co_await wait_for(op);
        marks.push_back("loaded");
    }
};

class SchedulingTest : public testing::Test {
  protected:
    void run_seconds(double s) {
        // Adding 0.5 rounds to the nearest frame: a quotient of 119.9999 gives 120 frames, where
        // plain truncation would lose one.
        int frames = static_cast<int>(s / frame_dt + 0.5);
        for (int i = 0; i < frames; ++i)
            world.frame(frame_dt);
    }
    World world;
};

}  // namespace

TEST_F(SchedulingTest, InvokeRepeatingFiresAtZeroOneTwoSecondsAndStopsWhenCancelled) {
    auto* t = GameObject::create("Timer")->add_component<Timer>();
    t->invoke_repeating("GameTimer", 0.0f, 1.0f);
    world.frame(frame_dt);
    ASSERT_EQ(t->ticks.size(), 1u);
    run_seconds(2.0);
    // Fatal on failure, because the loop below indexes three ticks.
    ASSERT_EQ(t->ticks.size(), 3u);
    // Due at 0, 1 and 2 s after the call; each fires in the first frame that reaches it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(t->ticks[i], i - 1e-4f);
        EXPECT_LE(t->ticks[i], i + frame_dt + 1e-4f);
    }
    EXPECT_TRUE(t->is_invoking("GameTimer"));
    t->cancel_invoke();
    EXPECT_FALSE(t->is_invoking("GameTimer"));
    run_seconds(3.0);
    EXPECT_EQ(t->ticks.size(), 3u);
}

TEST_F(SchedulingTest, InvokeOfAnUnknownOperationIsRefused) {
    auto* t = GameObject::create("Timer")->add_component<Timer>();
    t->invoke("NoSuchOp", 0.0f);
    EXPECT_FALSE(t->is_invoking("NoSuchOp"));
}

TEST_F(SchedulingTest, RoutinesInGameTimeFreezeAtTimeScaleZeroWhileRealTimeGoesOn) {
    auto* w = GameObject::create("W")->add_component<Waiter>();
    // Set before the routines start, so the game-time wait makes no progress during the 2 s of
    // frames.
    Time::set_time_scale(0.0f);
    w->start_coroutine(w->game_time(1.0f));
    w->start_coroutine(w->real_time(1.0f));
    run_seconds(2.0);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"real"}));
    Time::set_time_scale(1.0f);
    // The game-time wait still needs its whole second; the extra 0.1 s leaves room for frame
    // rounding.
    run_seconds(1.1);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"real", "game"}));
}

TEST_F(SchedulingTest, NextFrameResumesOncePerFrame) {
    auto* w = GameObject::create("W")->add_component<Waiter>();
    w->start_coroutine(w->frames());
    EXPECT_EQ(w->marks, (std::vector<std::string>{"f0"}));  // runs to its first wait at once
    world.frame(frame_dt);
    EXPECT_EQ(w->marks.size(), 2u);
    world.frame(frame_dt);
    EXPECT_EQ(w->marks.size(), 3u);
}

TEST_F(SchedulingTest, DeactivationStopsRoutinesAndInvokes) {
    auto* obj = GameObject::create("W");
    auto* w = obj->add_component<Waiter>();
    auto* t = obj->add_component<Timer>();
    w->start_coroutine(w->game_time(0.5f));
    t->invoke("GameTimer", 0.5f);
    obj->set_active(false);
    // No frame runs between the two calls, so reactivation alone must not revive work that
    // deactivation stopped. Both waits were due at 0.5 s, well inside the 1 s run below.
    obj->set_active(true);
    run_seconds(1.0);
    EXPECT_TRUE(w->marks.empty());
    EXPECT_TRUE(t->ticks.empty());
    EXPECT_EQ(world.scheduler().routine_count(), 0u);
}

TEST_F(SchedulingTest, DestroyStopsRoutines) {
    auto* obj = GameObject::create("W");
    auto* w = obj->add_component<Waiter>();
    w->start_coroutine(w->game_time(0.5f));
    destroy(obj);
    // Runs past the 0.5 s wait; afterwards only the scheduler is asked, as w belonged to the
    // destroyed object.
    run_seconds(1.0);
    EXPECT_EQ(world.scheduler().routine_count(), 0u);
}

TEST_F(SchedulingTest, ChildRoutinePredicateAndAsyncWaits) {
    auto* w = GameObject::create("W")->add_component<Waiter>();
    bool flag = false;
    auto op = std::make_shared<AsyncOperation>();
    w->start_coroutine(w->parent());
    w->start_coroutine(w->until(&flag));
    w->start_coroutine(w->async(op));
    // Long enough for the child's 0.5 s wait, while the other two routines stay blocked on the
    // flag and the operation.
    run_seconds(0.6);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"child", "parent"}));
    flag = true;
    op->is_done = true;
    world.frame(frame_dt);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"child", "parent", "until", "loaded"}));
}

TEST_F(SchedulingTest, StartingARoutineOnAnInactiveObjectIsRefused) {
    auto* obj = GameObject::create("W");
    auto* w = obj->add_component<Waiter>();
    obj->set_active(false);
    // An id of 0 means refused. The missing "f0" also shows that calling frames() alone does not
    // run its body.
    EXPECT_EQ(w->start_coroutine(w->frames()), 0u);
    EXPECT_TRUE(w->marks.empty());
}
