#pragma once
// An on/off switch. A click flips it; a change calls on_value_changed and shows or hides the
// check graphic. In a group, turning one on turns the others off, and unless the group allows
// it the last one on cannot be turned off.
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/ui/event.hpp"
#include "engine/ui/selectable.hpp"

namespace eng {

class ToggleGroup;

class Toggle final : public Selectable {
    ENG_COMPONENT(Toggle)
    static void describe(ClassDescriber& d);

    void awake() override { update_graphic(); }
    void on_enable() override;
    void on_disable() override;

    Event<bool> on_value_changed;
    // Shown while on.
    Ref<Graphic> graphic;

    bool is_on() const { return is_on_; }
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* g);

    void on_pointer_click(const PointerEvent& e) override;

  private:
    friend class ToggleGroup;
    void assign(bool on, bool notify);
    void update_graphic();

    bool is_on_ = true;
    Ref<ToggleGroup> group_;
};

class ToggleGroup final : public Behaviour {
    ENG_COMPONENT(ToggleGroup)
    static void describe(ClassDescriber& d);

    bool allow_switch_off = false;

    bool any_toggles_on() const;
    // The members that are on, in the order they joined.
    std::vector<Toggle*> active_toggles() const;
    void set_all_toggles_off();
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  private:
    friend class Toggle;
    void join(Toggle* t);
    void leave(Toggle* t);
    // `t` was turned on: the others go off.
    void notify_on(Toggle* t);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
