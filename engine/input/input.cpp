#include "engine/input/input.hpp"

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
    return (it == axes_.end() ? 0.0f : it->second) +
           (drag == drag_rates_.end() ? 0.0f : drag->second);
}

void Input::add_drag(std::string_view axis, float screen_widths) {
    auto it = drags_.find(axis);
    if (it == drags_.end())
        drags_.emplace(std::string(axis), screen_widths);
    else
        it->second += screen_widths;
}

void Input::reset() {
    for (auto& [name, value] : axes_)
        value = 0.0f;
    drags_.clear();
    drag_rates_.clear();
    buttons_.release_all();
    keys_.release_all();
}

void Input::poll_input() {
    buttons_.latch();
    keys_.latch();
    // A frame of no time keeps its drags for the next one.
    const double dt = World::current().time().unscaled_delta;
    if (dt <= 0.0)
        return;
    for (auto& [name, rate] : drag_rates_)
        rate = 0.0f;
    for (const auto& [name, widths] : drags_)
        drag_rates_[name] = static_cast<float>(widths / dt) * drag_scale_;
    drags_.clear();
}

void Input::Switches::set(std::string_view name, bool down) {
    auto it = states_.find(name);
    if (it == states_.end())
        it = states_.emplace(std::string(name), State{}).first;
    State& s = it->second;
    if (s.down == down)
        return;
    s.down = down;
    (down ? s.pressed_since : s.released_since) = true;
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

void Input::Switches::latch() {
    for (auto& [name, s] : states_) {
        s.held = s.down;
        s.pressed = s.pressed_since;
        s.released = s.released_since;
        s.pressed_since = s.released_since = false;
    }
}

void Input::Switches::release_all() {
    for (auto& [name, s] : states_)
        set(name, false);
}

}  // namespace eng
