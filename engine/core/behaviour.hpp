#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace eng {

class Collider;
struct Collision;
class GameObject;

enum HookBits : std::uint8_t {
    hook_update = 1,
    hook_fixed_update = 2,
    hook_late_update = 4,
    hook_animator_move = 8,
    hook_animator_ik = 16,
};

// A component with an enabled switch, per-frame hooks, contact and animation hooks, and
// scheduling. Hooks are public so the engine can tell which ones a class overrides: a behaviour
// that overrides no per-frame hook is never visited by the frame loop.
class Behaviour : public Component {
    ENG_COMPONENT(Behaviour)

    bool enabled() const override { return enabled_; }
    void set_enabled(bool on);
    // Whether this behaviour's class overrides the hook (one of HookBits).
    bool has_hook(std::uint8_t bit) const { return (hooks_ & bit) != 0; }

    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}
    virtual void on_animator_move() {}
    virtual void on_animator_ik(int /*layer*/) {}
    virtual void on_particle_collision(GameObject& /*other*/) {}

    // Calls the named operation of this component after `delay` seconds of game time.
    void invoke(std::string_view op, float delay);
    void invoke_repeating(std::string_view op, float first, float every);
    void cancel_invoke();
    void cancel_invoke(std::string_view op);
    bool is_invoking(std::string_view op) const;

    // Runs the routine now up to its first wait; it is resumed by the frame loop after that.
    RoutineId start_coroutine(Routine routine);
    void stop_coroutine(RoutineId id);
    void stop_all_coroutines();

  protected:
    Behaviour() = default;

  private:
    friend class World;
    friend struct WorldAccess;
    friend class GameObject;
    bool enabled_ = true;
    bool started_ = false;
    std::uint8_t hooks_ = 0;
    bool runnable_ = false;  // enable called and not marked for destruction
    std::uint32_t registration_ = 0;
};

}  // namespace eng
