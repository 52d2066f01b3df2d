/*
 * Builds the callbacks that control events hold. Each one captures a handle to its target and the
 * names a log line needs, and looks the target up when it is invoked, not when it is bound. Calls
 * by operation name all end in call_named, which also finds the operation at that moment;
 * switching an object on or off has a closure of its own.
 */
#include "engine/ui/persistent_call.hpp"

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/platform/log.hpp"

namespace eng {

namespace {

// type serves the messages only; the operation is looked up in the live target's class.
void call_named(const Ref<Component>& target, const std::string& type, const std::string& op,
                const MessageArg& arg) {
    Component* c = target.get();
    if (!c) {
        log::errorf("Control binding {}.{}: the target is gone", type, op);
        return;
    }
    const OperationInfo* info = c->class_info().find_operation(op);
    if (!info) {
        log::errorf("Control binding {}.{}: {} on '{}' has no such operation", type, op, type,
                    c->game_object().name());
        return;
    }
    // A value bound to an operation that takes none is dropped here, and an empty argument goes in
    // its place.
    info->call(*c, info->takes_argument ? arg : MessageArg{});
}

template <class T>
std::function<void(T)> dynamic_call(Component& target, std::string op) {
    // The class name is copied at binding, because a target that is gone can no longer be asked
    // for it.
    return [ref = Ref<Component>(&target), type = std::string(target.class_info().name),
            op = std::move(op)](T value) { call_named(ref, type, op, MessageArg(value)); };
}

}  // namespace

std::function<void()> persistent_call(Component& target, std::string op, MessageArg arg) {
    return [ref = Ref<Component>(&target), type = std::string(target.class_info().name),
            op = std::move(op), arg = std::move(arg)] { call_named(ref, type, op, arg); };
}

std::function<void(bool)> dynamic_bool_call(Component& target, std::string op) {
    return dynamic_call<bool>(target, std::move(op));
}

std::function<void(float)> dynamic_float_call(Component& target, std::string op) {
    return dynamic_call<float>(target, std::move(op));
}

std::function<void()> set_active_call(GameObject& target, bool on) {
    return [ref = Ref<GameObject>(&target), name = target.name(), on] {
        if (GameObject* obj = ref.get())
            obj->set_active(on);
        else
            log::errorf("Control binding GameObject.SetActive: '{}' is gone", name);
    };
}

}  // namespace eng
