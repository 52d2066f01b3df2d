#pragma once
// Delayed routines: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//
//   eng::Routine Blink() {
//       co_await eng::wait_seconds(1.5f);   // game time: frozen at time scale 0
//       co_await eng::next_frame();
//   }
//   start_coroutine(Blink());
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

struct AsyncOperation;
using RoutineId = std::uint64_t;

struct RoutineWait {
    enum class Kind { none, next_frame, seconds, realtime, until, async, child };
    Kind kind = Kind::none;
    std::uint64_t frame = 0;  // frame count when the wait began: never resumes in that frame
    double until_time = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    RoutineId child = 0;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

    // `co_await child()` inside a routine starts the child under the same owner and waits for it.
    struct ChildAwaiter {
        std::coroutine_handle<promise_type> child;
        RoutineId id = 0;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

  private:
    std::coroutine_handle<promise_type> handle_;
};

// Sets a wait on the suspending routine; defined by the scheduler.
void begin_wait(RoutineWait& wait);

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        h.promise().wait = std::move(wait);
        begin_wait(h.promise().wait);
    }
    void await_resume() const noexcept {}
};

WaitAwaiter next_frame();
WaitAwaiter wait_seconds(float seconds);   // scaled game time
WaitAwaiter wait_realtime(float seconds);  // unaffected by the time scale
WaitAwaiter wait_until(std::function<bool()> predicate);
WaitAwaiter wait_for(std::shared_ptr<AsyncOperation> operation);

}  // namespace eng
