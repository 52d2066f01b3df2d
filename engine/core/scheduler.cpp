/*
 * Runs the delayed calls and coroutine routines that behaviours own. A new routine runs at once to
 * its first wait; each later pass tests the waits and resumes the routines that are ready. Owners
 * are held as handles and resolved again in each pass, so work whose owner is gone or marked for
 * destruction is dropped. User code may add or cancel work while a pass runs, so entries are
 * flagged first and erased only when the pass ends.
 */
#include "engine/core/scheduler.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/async_operation.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/log.hpp"

namespace eng {

Scheduler::~Scheduler() {
    for (auto& e : routines_)
        if (e->handle)
            e->handle.destroy();
}

Scheduler* Scheduler::current() {
    World* w = World::current_or_null();
    return w ? &w->scheduler() : nullptr;
}

// due is an absolute time on the same clock as the now given to run_invokes, not a delay. op is
// kept by address and must outlive the invoke.
void Scheduler::add_invoke(Behaviour& owner, const OperationInfo& op, double due, double every) {
    invokes_.push_back(Invoke{owner.handle(), &op, due, every});
}

void Scheduler::cancel_invokes(Handle owner) {
    for (Invoke& i : invokes_)
        if (i.owner == owner)
            i.cancelled = true;
}

void Scheduler::cancel_invokes(Handle owner, std::string_view op) {
    for (Invoke& i : invokes_)
        if (i.owner == owner && i.op->name == op)
            i.cancelled = true;
}

bool Scheduler::is_invoking(Handle owner, std::string_view op) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
        return !i.cancelled && i.owner == owner && i.op->name == op;
    });
}

void Scheduler::run_invokes(double now) {
    // Invokes added by a call join this pass when they are already due.
    for (std::size_t n = 0; n < invokes_.size(); ++n) {
        // Copied because the call below may add invokes and reallocate the vector, which would
        // leave a reference dangling. Changes therefore go through invokes_[n].
        Invoke inv = invokes_[n];
        if (inv.cancelled || inv.due > now + 1e-9)
            continue;
        auto* owner = static_cast<Behaviour*>(Object::resolve(inv.owner));
        if (!owner || owner->is_destroy_marked()) {
            invokes_[n].cancelled = true;
            continue;
        }
        // Updated before the call, so a cancel made by the operation itself is not overwritten.
        // The next time counts from due rather than now, which avoids drift: due 1.0, every 0.5
        // and now 1.2 give 1.5. A repeat that has fallen behind runs once per pass until it
        // catches up.
        if (inv.every > 0.0) {
            invokes_[n].due += inv.every;
        } else {
            invokes_[n].cancelled = true;
        }
        try {
            inv.op->call(*owner, MessageArg{});
        } catch (const std::exception& ex) {
            log::errorf("{}.{} failed: {}", owner->class_info().name, inv.op->name, ex.what());
        }
    }
    std::erase_if(invokes_, [](const Invoke& i) { return i.cancelled; });
}

RoutineId Scheduler::start(Behaviour& owner, std::coroutine_handle<Routine::promise_type> h) {
    auto entry = std::make_unique<Entry>();
    entry->id = next_id_++;
    entry->owner = owner.handle();
    entry->handle = h;
    // The entry is held by unique_ptr, so this reference stays valid when the routine starts
    // others and routines_ grows.
    Entry& e = *entry;
    routines_.push_back(std::move(entry));
    resume(e);
    return e.id;
}

void Scheduler::resume(Entry& e) {
    // Resumes nest when a routine starts a child, so the outer entry is restored afterwards;
    // ChildAwaiter reads current_ to find the owner. The raised pass_depth_ keeps a nested pass
    // from erasing entries still in use.
    Entry* previous = current_;
    current_ = &e;
    e.running = true;
    ++pass_depth_;
    e.handle.resume();
    --pass_depth_;
    e.running = false;
    current_ = previous;
    if (e.handle.done() || e.finished)
        finish(e);
}

void Scheduler::finish(Entry& e) {
    e.finished = true;
    // A coroutine that is still executing cannot be destroyed. One that stops itself is only
    // flagged here, and resume calls finish again once it has suspended.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void Scheduler::stop(Handle owner, RoutineId id) {
    if (Entry* e = find(id); e && e->owner == owner)
        finish(*e);
}

void Scheduler::stop_all(Handle owner) {
    for (auto& e : routines_)
        if (e->owner == owner && !e->finished)
            finish(*e);
}

Scheduler::Entry* Scheduler::find(RoutineId id) const {
    for (const auto& e : routines_)
        if (e->id == id)
            return e.get();
    return nullptr;
}

bool Scheduler::is_done(RoutineId id) const {
    const Entry* e = find(id);
    // Finished entries get erased and ids are not reused, so an unknown id counts as done. A
    // parent still wakes after its child's entry is gone.
    return !e || e->finished;
}

std::size_t Scheduler::routine_count() const {
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const auto& e) { return !e->finished; });
}

bool Scheduler::ready(const Entry& e, const TimeState& time) const {
    const RoutineWait& w = e.handle.promise().wait;
    if (time.frame_count <= w.frame)
        return false;  // never twice in the frame it waited
    switch (w.kind) {
        case RoutineWait::Kind::none:
        case RoutineWait::Kind::next_frame:
            return true;
        case RoutineWait::Kind::seconds:
            return time.time + 1e-9 >= w.until_time;
        case RoutineWait::Kind::realtime:
            return time.realtime + 1e-9 >= w.until_time;
        case RoutineWait::Kind::until:
            // A wait without a predicate, or below without an operation, is ready at once instead
            // of blocking forever.
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::async:
            return !w.operation || w.operation->is_done;
        case RoutineWait::Kind::child:
            return is_done(w.child);
    }
    return true;
}

void Scheduler::run_routines(const TimeState& time) {
    ++pass_depth_;
    // Routines started during the pass have already run to their first wait.
    std::size_t count = routines_.size();
    for (std::size_t n = 0; n < count; ++n) {
        Entry& e = *routines_[n];
        if (e.finished || e.running)
            continue;
        auto* owner = static_cast<Behaviour*>(Object::resolve(e.owner));
        if (!owner || owner->is_destroy_marked()) {
            finish(e);
            continue;
        }
        bool go = false;
        try {
            go = ready(e, time);
        } catch (const std::exception& ex) {
            log::errorf("{}: a routine's wait condition failed: {}", owner->class_info().name,
                        ex.what());
            finish(e);
            continue;
        }
        if (go)
            resume(e);
    }
    --pass_depth_;
    // Only the outermost pass erases, because erasing inside a nested one would shift the entries
    // under the outer loop's index.
    if (pass_depth_ == 0)
        compact_routines();
}

void Scheduler::compact_routines() {
    std::erase_if(routines_, [](const auto& e) { return e->finished && !e->running; });
}

// Returning normally sends the coroutine to its final suspend point, so resume sees it as done and
// cleans up. The rethrow only serves to recover the exception's type and message.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& ex) {
        log::errorf("A routine stopped on an exception: {}", ex.what());
    } catch (...) {
        log::error("A routine stopped on an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_)
            handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    Scheduler* s = Scheduler::current();
    if (!s || !s->current_ || !child)
        return false;
    auto* owner = static_cast<Behaviour*>(Object::resolve(s->current_->owner));
    if (!owner)
        return false;
    // start runs the child to its first wait and takes over its handle. If the child has already
    // finished, returning false lets the parent carry on in the same frame.
    id = s->start(*owner, child);
    child = {};
    if (s->is_done(id))
        return false;
    // The promise still holds the values of the parent's previous wait, so they are cleared first.
    parent.promise().wait = RoutineWait{};
    parent.promise().wait.kind = RoutineWait::Kind::child;
    parent.promise().wait.child = id;
    begin_wait(parent.promise().wait);
    return true;
}

void begin_wait(RoutineWait& wait) {
    World* w = World::current_or_null();
    if (!w)
        return;
    const TimeState& t = w->time();
    wait.frame = t.frame_count;
    // until_time holds a duration up to here and a deadline afterwards: wait_seconds(1.5f) awaited
    // at time 10 becomes 11.5. It must run once per wait, or the clock is added twice.
    if (wait.kind == RoutineWait::Kind::seconds)
        wait.until_time += t.time;
    if (wait.kind == RoutineWait::Kind::realtime)
        wait.until_time += t.realtime;
}

namespace {
WaitAwaiter make_wait(RoutineWait::Kind kind, double amount = 0.0) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until_time = amount;
    return a;
}
}  // namespace

WaitAwaiter next_frame() {
    return make_wait(RoutineWait::Kind::next_frame);
}

// Zero or a negative value still waits for the next frame, since ready checks the frame before the
// time.
WaitAwaiter wait_seconds(float seconds) {
    return make_wait(RoutineWait::Kind::seconds, seconds);
}

WaitAwaiter wait_realtime(float seconds) {
    return make_wait(RoutineWait::Kind::realtime, seconds);
}

WaitAwaiter wait_until(std::function<bool()> predicate) {
    WaitAwaiter a = make_wait(RoutineWait::Kind::until);
    // Polled in each pass from the next frame on, so whatever it captures must outlive the wait.
    // If it throws a std::exception, run_routines logs it and ends the routine.
    a.wait.predicate = std::move(predicate);
    return a;
}

WaitAwaiter wait_for(std::shared_ptr<AsyncOperation> operation) {
    WaitAwaiter a = make_wait(RoutineWait::Kind::async);
    // Shared ownership keeps the operation alive for as long as the routine waits on it.
    a.wait.operation = std::move(operation);
    return a;
}

}  // namespace eng
