#pragma once
// Listeners as a scene stores its control bindings: an operation of a target component called by
// name, with a fixed argument, none, or the event's own value. The target is held by handle, so
// a binding outlives it; a gone target or an unknown operation is logged, naming both, and the
// call is skipped.
#include <functional>
#include <string>

#include "engine/core/message_arg.hpp"

namespace eng {

class Component;
class GameObject;

// Calls `op` on `target` with `arg` (nothing for an operation without argument).
std::function<void()> persistent_call(Component& target, std::string op, MessageArg arg = {});

// Calls `op` on `target` with the value the event carries (a slider's value, a switch's state).
std::function<void(bool)> dynamic_bool_call(Component& target, std::string op);
std::function<void(float)> dynamic_float_call(Component& target, std::string op);

// A value-carrying event bound to an operation that ignores the value.
template <class T>
std::function<void(T)> ignoring_value(std::function<void()> call) {
    return [call = std::move(call)](T) { call(); };
}

// GameObject.SetActive(on) on `target`.
std::function<void()> set_active_call(GameObject& target, bool on);

}  // namespace eng
