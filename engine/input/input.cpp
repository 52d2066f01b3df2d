/*
 * Stores what input sources write and turns it into a steady picture for each frame. Sources
 * change live state at any time; poll_input then applies the bindings, latches the switches and
 * converts drags to rates, in that order. Buttons, keys and controller inputs share the Switches
 * class, which keeps live state apart from the latched state that game code reads. Axes have no
 * such split and read back as soon as they are set.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace eng {

Input& Input::current() {
    return World::current().system<Input>();
}

void Input::set_axis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end())
        axes_.emplace(std::string(name), value);
    else
        it->second = value;
}

float Input::get_axis(std::string_view name) const {
    if (blocked_)
        return 0.0f;
    auto it = axes_.find(name);
    auto drag = drag_rates_.find(name);
    // Stored value and drag rate add up before the sign is applied: 0.25 with a rate of 0.5 reads
    // 0.75, or -0.75 when inverted.
    const float value =
        (it == axes_.end() ? 0.0f : it->second) + (drag == drag_rates_.end() ? 0.0f : drag->second);
    return inverted_.count(name) != 0 ? -value : value;
}

void Input::set_inverted(std::string_view axis, bool inverted) {
    if (inverted)
        inverted_.emplace(axis);
    else if (auto it = inverted_.find(axis); it != inverted_.end())
        inverted_.erase(it);
}

void Input::set_pad_input(std::string_view name, float value) {
    auto it = pad_values_.find(name);
    if (it == pad_values_.end())
        pad_values_.emplace(std::string(name), value);
    else
        it->second = value;
    // The analog value is kept as well as a switch, which gives the input edges and tap detection.
    // Exactly 0.5 still counts as up.
    pads_.set(name, value > 0.5f);
}

float Input::get_pad_input(std::string_view name) const {
    auto it = pad_values_.find(name);
    return it == pad_values_.end() ? 0.0f : it->second;
}

// Must run before the switches are latched: it relies on the since-last-latch flags to notice
// taps, and the buttons it sets are then latched in the same frame.
void Input::apply_bindings() {
    const auto values = bindings_.evaluate(
        [this](std::string_view key) { return keys_.down_or_tapped(key); },
        [this](std::string_view pad) {
            // A press let go since the last frame still counts once.
            return pads_.down_or_tapped(pad) && get_pad_input(pad) <= 0.5f ? 1.0f
                                                                           : get_pad_input(pad);
        });
    for (const InputBindings::ControlValue& c : values) {
        auto it = bound_values_.find(c.name);
        const float before = it == bound_values_.end() ? 0.0f : it->second;
        // Comparing with the last bound value, not the control's current one, leaves alone what
        // another source wrote under the same name.
        if (before == c.value)
            continue;
        bound_values_[c.name] = c.value;
        if (c.axis)
            set_axis(c.name, c.value);
        else
            set_button(c.name, c.value > 0.0f);
    }
    // A control no binding drives any more (rebound elsewhere) is let go once.
    for (auto& [name, value] : bound_values_) {
        if (value == 0.0f)
            continue;
        const bool still = std::any_of(values.begin(), values.end(),
                                       [&name = name](const auto& c) { return c.name == name; });
        if (!still) {
            // The stored value does not say whether the name was an axis or a button, so both are
            // released. Zeroing it makes the next frame skip this entry.
            value = 0.0f;
            set_axis(name, 0.0f);
            set_button(name, false);
        }
    }
}

void Input::add_drag(std::string_view axis, float screen_widths) {
    auto it = drags_.find(axis);
    if (it == drags_.end())
        drags_.emplace(std::string(axis), screen_widths);
    else
        it->second += screen_widths;
}

// Switches are released, not erased, so toggle settings survive and held ones give an up edge at
// the next latch. Forgetting the bound values matters too: a key pressed again before the next
// frame would otherwise match its old value and never be written.
void Input::reset() {
    for (auto& [name, value] : axes_)
        value = 0.0f;
    drags_.clear();
    drag_rates_.clear();
    buttons_.release_all();
    keys_.release_all();
    pads_.release_all();
    for (auto& [name, value] : pad_values_)
        value = 0.0f;
    bound_values_.clear();
}

void Input::poll_input() {
    apply_bindings();
    buttons_.latch();
    keys_.latch();
    pads_.latch();
    // A frame of no time keeps its drags for the next one.
    const double dt = World::current().time().unscaled_delta;
    // The switches are already latched by now; only the drag conversion is put off, which also
    // avoids dividing by zero.
    if (dt <= 0.0)
        return;
    // Zeroed first, so an axis dragged last frame but not in this one stops turning.
    for (auto& [name, rate] : drag_rates_)
        rate = 0.0f;
    // With a scale of 1, a drag of 0.1 widths in a 0.02 second frame gives a rate of 5; a reader
    // multiplying by 0.02 gets 0.1 back.
    for (const auto& [name, widths] : drags_)
        drag_rates_[name] = static_cast<float>(widths / dt) * drag_scale_;
    drags_.clear();
}

void Input::Switches::set(std::string_view name, bool down) {
    auto it = states_.find(name);
    if (it == states_.end())
        it = states_.emplace(std::string(name), State{}).first;
    State& s = it->second;
    const bool was = s.source;
    s.source = down;
    // Only a change of the source from up to down flips a toggle: the first press turns it on, the
    // release is ignored, the second press turns it off. Repeated down calls from a held source do
    // nothing.
    if (s.toggle) {
        if (!down || was)
            return;
        down = !s.down;
    }
    set_state(s, down);
}

// Setting the same state again records no edge. The edge flags add up until the latch, so a press
// and release in between leave both set.
void Input::Switches::set_state(State& s, bool down) {
    if (s.down == down)
        return;
    s.down = down;
    (down ? s.pressed_since : s.released_since) = true;
}

void Input::Switches::set_toggle(std::string_view name, bool toggle) {
    // The entry is created if missing, so a toggle can be configured before the button is first
    // used.
    auto it = states_.find(name);
    if (it == states_.end())
        it = states_.emplace(std::string(name), State{}).first;
    State& s = it->second;
    if (s.toggle == toggle)
        return;
    s.toggle = toggle;
    // A toggle starts released; a held button follows its source again.
    set_state(s, toggle ? false : s.source);
}

bool Input::Switches::down_or_tapped(std::string_view name) const {
    const State* s = find(name);
    return s && (s->down || s->pressed_since);
}

std::vector<std::string> Input::Switches::pressed_names() const {
    std::vector<std::string> names;
    for (const auto& [name, s] : states_)
        if (s.pressed)
            names.push_back(name);
    return names;
}

const Input::Switches::State* Input::Switches::find(std::string_view name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

bool Input::Switches::held(std::string_view name) const {
    const State* s = find(name);
    return s && s->held;
}

bool Input::Switches::pressed(std::string_view name) const {
    const State* s = find(name);
    return s && s->pressed;
}

bool Input::Switches::released(std::string_view name) const {
    const State* s = find(name);
    return s && s->released;
}

// Publishes live state for one frame and clears the pending edges. A tap between two latches shows
// as pressed and released together, with held false.
void Input::Switches::latch() {
    for (auto& [name, s] : states_) {
        s.held = s.down;
        s.pressed = s.pressed_since;
        s.released = s.released_since;
        s.pressed_since = s.released_since = false;
    }
}

void Input::Switches::release_all() {
    for (auto& [name, s] : states_) {
        // Clearing the source lets the next press of a toggle count as a fresh one.
        s.source = false;
        set_state(s, false);
    }
}

}  // namespace eng
