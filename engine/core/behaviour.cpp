/*
 * Passes a component's enable switch, timed calls and coroutines on to the current world and its
 * scheduler. Cancelling and stopping go by this component's handle, so they are limited to its own
 * work.
 */
#include "engine/core/behaviour.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/log.hpp"

namespace eng {

void Behaviour::set_enabled(bool on) {
    if (enabled_ == on)
        return;
    // Stored before the world is told, so code running inside that call already reads the new
    // state.
    enabled_ = on;
    World::current().set_component_enabled(*this, on);
}

void Behaviour::invoke(std::string_view op, float delay) {
    invoke_repeating(op, delay, 0.0f);
}

// An unknown name is logged and nothing is scheduled. A negative first counts as 0; at game time
// 10, a first of 2 falls due at 12.
void Behaviour::invoke_repeating(std::string_view op, float first, float every) {
    const OperationInfo* info = class_info().find_operation(op);
    if (!info) {
        log::errorf("Trying to Invoke method: {}.{} couldn't be called.", class_info().name, op);
        return;
    }
    World& w = World::current();
    w.scheduler().add_invoke(*this, *info, w.time().time + std::max(0.0f, first), every);
}

void Behaviour::cancel_invoke() {
    World::current().scheduler().cancel_invokes(handle());
}

void Behaviour::cancel_invoke(std::string_view op) {
    World::current().scheduler().cancel_invokes(handle(), op);
}

bool Behaviour::is_invoking(std::string_view op) const {
    return World::current().scheduler().is_invoking(handle(), op);
}

RoutineId Behaviour::start_coroutine(Routine routine) {
    // release gives up the routine's ownership of the handle, so a refused start must destroy it
    // here or the coroutine's frame would leak.
    auto h = routine.release();
    if (!h)
        return 0;
    if (!game_object().active_in_hierarchy() || is_destroy_marked()) {
        log::errorf("Coroutine couldn't be started because the game object '{}' is inactive!",
                    game_object().name());
        h.destroy();
        return 0;
    }
    return World::current().scheduler().start(*this, h);
}

void Behaviour::stop_coroutine(RoutineId id) {
    World::current().scheduler().stop(handle(), id);
}

void Behaviour::stop_all_coroutines() {
    World::current().scheduler().stop_all(handle());
}

}  // namespace eng
