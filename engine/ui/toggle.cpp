/*
 * Keeps a toggle's state, its check graphic and its group in step. Changes made through the
 * setters or a click go through assign(), which may refuse them, then updates the graphic, lets
 * the group switch the other members off, and calls the toggle's own listeners last. The group
 * holds references to its members, which join when enabled and leave when disabled.
 */
#include "engine/ui/toggle.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"

namespace eng {

void Toggle::describe(ClassDescriber& d) {
    Selectable::describe(d);
    d.property("isOn", &Toggle::is_on, &Toggle::set_is_on);
}

void Toggle::on_enable() {
    if (ToggleGroup* g = group_.get())
        g->join(this);
}

void Toggle::on_disable() {
    Selectable::on_disable();
    if (ToggleGroup* g = group_.get())
        g->leave(this);
}

void Toggle::set_group(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get())
        old->leave(this);
    group_ = g;
    // A disabled toggle only remembers its group; on_enable() joins it later.
    if (g && is_active_and_enabled()) {
        g->join(this);
        if (is_on_)
            g->notify_on(this);
    }
}

void Toggle::assign(bool on, bool notify) {
    if (on == is_on_)
        return;
    ToggleGroup* g = group_.get();
    // The rule binds only while this toggle is active and enabled; otherwise it can go off even as
    // the last one on.
    if (!on && g && !g->allow_switch_off && is_active_and_enabled() &&
        g->active_toggles().size() == 1 && is_on_)
        return;  // the last one on in the group stays on
    // The state is stored before the group is told, so listeners of the other toggles already see
    // this one on.
    is_on_ = on;
    update_graphic();
    if (on && g)
        g->notify_on(this);
    if (notify)
        on_value_changed.invoke(is_on_);
}

void Toggle::set_is_on(bool on) {
    assign(on, true);
}

void Toggle::set_is_on_without_notify(bool on) {
    // Silences this toggle's listeners only: the members that notify_on() switches off still call
    // theirs.
    assign(on, false);
}

void Toggle::update_graphic() {
    if (Graphic* g = graphic.get())
        g->set_enabled(is_on_);
}

void Toggle::on_pointer_click(const PointerEvent&) {
    if (is_interactable())
        set_is_on(!is_on_);
}

void ToggleGroup::describe(ClassDescriber& d) {
    d.field("allowSwitchOff", &ToggleGroup::allow_switch_off);
}

void ToggleGroup::join(Toggle* t) {
    // Drops references to toggles that no longer exist, then adds t unless it is already a member,
    // so joining twice is harmless.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end())
        toggles_.push_back(t);
}

void ToggleGroup::leave(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

bool ToggleGroup::any_toggles_on() const {
    return !active_toggles().empty();
}

std::vector<Toggle*> ToggleGroup::active_toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_)
        if (Toggle* t = r.get(); t && t->is_on())
            out.push_back(t);
    return out;
}

void ToggleGroup::set_all_toggles_off() {
    const bool saved = allow_switch_off;
    // Without lifting the rule, assign() would refuse to switch off the last member.
    allow_switch_off = true;
    for (Toggle* t : active_toggles())
        t->set_is_on(false);
    allow_switch_off = saved;
}

void ToggleGroup::notify_on(Toggle* on) {
    // Walks a copy, so listeners that make toggles join or leave do not disturb the loop.
    for (Toggle* t : active_toggles()) {
        if (t == on)
            continue;
        // Turned off directly: the group rule would keep a sole member on.
        t->is_on_ = false;
        t->update_graphic();
        t->on_value_changed.invoke(false);
    }
}

}  // namespace eng
