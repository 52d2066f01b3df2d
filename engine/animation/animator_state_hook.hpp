#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Animator;

// What a state machine reports about one of its states.
struct AnimatorStateInfo {
    std::string name;  // empty when there is no such state
    std::uint64_t name_hash = 0;
    std::uint64_t full_path_hash = 0;
    // Loops played so far plus the fraction of the current one (it keeps rising past 1).
    float normalized_time = 0.0f;
    float length = 0.0f;  // seconds of one pass at speed 1
    float speed = 1.0f;   // the state's own speed
    bool loop = false;

    // Whether `name` is the state's own name or its full path ("Base Layer.Attack").
    bool is_name(std::string_view name) const;
    bool valid() const { return name_hash != 0; }
};

// An object attached to one state of a controller. Each animator creates its own instance per
// state, once, the first time it updates; the state machine then tells it about the state.
class AnimatorStateHook {
  public:
    virtual ~AnimatorStateHook() = default;
    virtual void on_created(Animator& /*animator*/) {}
    virtual void on_state_enter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                                int /*layer*/) {}
    virtual void on_state_update(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                                 int /*layer*/) {}
    virtual void on_state_exit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                               int /*layer*/) {}
};

using StateHookFactory = std::function<std::unique_ptr<AnimatorStateHook>()>;

// Hook classes by name, for controllers read from JSON.
void register_state_hook(std::string name, StateHookFactory factory);
template <class T>
void register_state_hook(std::string name) {
    register_state_hook(std::move(name), [] { return std::make_unique<T>(); });
}
// Null when no hook of that name is registered.
const StateHookFactory* find_state_hook(std::string_view name);

}  // namespace eng
