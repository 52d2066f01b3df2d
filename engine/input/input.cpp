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
    auto it = axes_.find(name);
    return blocked_ || it == axes_.end() ? 0.0f : it->second;
}

void Input::reset() {
    for (auto& [name, value] : axes_)
        value = 0.0f;
    buttons_.release_all();
    keys_.release_all();
}

void Input::poll_input() {
    buttons_.latch();
    keys_.latch();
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
