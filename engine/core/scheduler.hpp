#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_info.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"

namespace eng {

class Behaviour;

// Delayed calls by operation name and delayed routines, both owned by a behaviour and stopped with
// it. Cancelling while a pass is running only marks; the pass compacts afterwards.
class Scheduler {
  public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void add_invoke(Behaviour& owner, const OperationInfo& op, double due, double every);
    void cancel_invokes(Handle owner);
    void cancel_invokes(Handle owner, std::string_view op);
    bool is_invoking(Handle owner, std::string_view op) const;
    void run_invokes(double now);

    RoutineId start(Behaviour& owner, std::coroutine_handle<Routine::promise_type> h);
    void stop(Handle owner, RoutineId id);
    void stop_all(Handle owner);
    void run_routines(const TimeState& time);
    bool is_done(RoutineId id) const;
    std::size_t routine_count() const;
    std::size_t invoke_count() const { return invokes_.size(); }

    static Scheduler* current();  // the scheduler of the current world

  private:
    struct Invoke {
        Handle owner;
        const OperationInfo* op;
        double due;
        double every;  // <= 0: once
        bool cancelled = false;
    };
    struct Entry {
        RoutineId id;
        Handle owner;
        std::coroutine_handle<Routine::promise_type> handle;
        bool running = false;
        bool finished = false;
    };
    friend struct Routine::ChildAwaiter;
    void resume(Entry& e);
    void finish(Entry& e);
    bool ready(const Entry& e, const TimeState& time) const;
    Entry* find(RoutineId id) const;
    void compact_routines();

    std::vector<Invoke> invokes_;
    std::vector<std::unique_ptr<Entry>> routines_;
    RoutineId next_id_ = 1;
    int pass_depth_ = 0;
    Entry* current_ = nullptr;
};

}  // namespace eng
