#pragma once
// The virtual input store: named axes, buttons and raw keys. Every source (keyboard and mouse,
// game controllers, on-screen controls, the driver) writes here; game code reads only here.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.hpp"
#include "engine/input/input_bindings.hpp"

namespace eng {

class Input final : public System {
  public:
    // The store of the current world.
    static Input& current();

    // Axes hold the value last set (virtual axes have no smoothing); unknown axes read 0. A look
    // axis also reads the frame's drags (see add_drag).
    void set_axis(std::string_view name, float value);
    float get_axis(std::string_view name) const;

    // Pointer drags that turn the view, in screen widths. Each frame the drags since the last
    // one become a rate added to the axis: widths per second times drag_scale(). A reader that
    // multiplies the axis by frame time thus turns the same for the same drag at any frame rate.
    void add_drag(std::string_view axis, float screen_widths);
    void set_drag_scale(float axis_per_width_per_second) {
        drag_scale_ = axis_per_width_per_second;
    }
    float drag_scale() const { return drag_scale_; }
    // A finger's drags count this many times a mouse's (the player's touch look speed).
    void add_touch_drag(std::string_view axis, float screen_widths) {
        add_drag(axis, screen_widths * touch_drag_factor_);
    }
    void set_touch_drag_factor(float factor) { touch_drag_factor_ = factor; }
    float touch_drag_factor() const { return touch_drag_factor_; }
    float get_axis_raw(std::string_view name) const { return get_axis(name); }

    // Buttons and keys stay as set until changed. The down and up edges are seen by the whole
    // frame that follows the change, so a press and release between two frames still counts.
    void set_button(std::string_view name, bool down) { buttons_.set(name, down); }
    bool get_button(std::string_view name) const { return !blocked_ && buttons_.held(name); }
    bool get_button_down(std::string_view name) const {
        return !blocked_ && buttons_.pressed(name);
    }
    bool get_button_up(std::string_view name) const { return !blocked_ && buttons_.released(name); }

    // A toggled button flips at each press of its source and ignores the release (a crouch the
    // player chose to toggle rather than hold).
    void set_toggle(std::string_view button, bool toggle) { buttons_.set_toggle(button, toggle); }
    // An inverted axis reads the other way round, drags included (invert the look's Y).
    void set_inverted(std::string_view axis, bool inverted);

    void set_key(std::string_view name, bool down) { keys_.set(name, down); }
    bool get_key(std::string_view name) const { return !blocked_ && keys_.held(name); }
    bool get_key_down(std::string_view name) const { return !blocked_ && keys_.pressed(name); }
    bool get_key_up(std::string_view name) const { return !blocked_ && keys_.released(name); }

    // Raw game-controller inputs by name (see InputBindings), 0..1; what the bindings read.
    void set_pad_input(std::string_view name, float value);
    float get_pad_input(std::string_view name) const;

    // The actions' bindings, turned into virtual buttons and axes at the start of each frame
    // from the raw keys and controller inputs. A control is written only when its bound value
    // changes, so on-screen controls writing the same names are not overwritten.
    InputBindings& bindings() { return bindings_; }
    const InputBindings& bindings() const { return bindings_; }

    // Keys and controller inputs that went down this frame (for "press a key" capture).
    std::vector<std::string> keys_pressed() const { return keys_.pressed_names(); }
    std::vector<std::string> pad_inputs_pressed() const { return pads_.pressed_names(); }

    // While blocked (a full-screen ad covers the game) the game reads every axis as 0 and every
    // button and key as up; sources keep writing, so the state is there again once unblocked.
    void set_blocked(bool blocked) { blocked_ = blocked; }
    bool blocked() const { return blocked_; }

    // Releases everything and zeroes every axis (e.g. when the window loses focus).
    void reset();

    // Start of a frame: changes since the last frame become this frame's edges.
    void poll_input() override;

  private:
    // Named switches with per-frame edges.
    class Switches {
      public:
        void set(std::string_view name, bool down);
        void set_toggle(std::string_view name, bool toggle);
        // Down as last set, or pressed and let go again since the last latch (a tap).
        bool down_or_tapped(std::string_view name) const;
        bool held(std::string_view name) const;
        bool pressed(std::string_view name) const;
        bool released(std::string_view name) const;
        void latch();
        void release_all();
        std::vector<std::string> pressed_names() const;

      private:
        struct State {
            bool down = false;            // live state, as last set
            bool pressed_since = false;   // went down since the last latch
            bool released_since = false;  // went up since the last latch
            bool held = false;            // this frame's state
            bool pressed = false;         // this frame's down edge
            bool released = false;        // this frame's up edge
            bool toggle = false;          // presses flip it
            bool source = false;          // a toggle's source, as last set
        };
        void set_state(State& s, bool down);
        const State* find(std::string_view name) const;
        std::map<std::string, State, std::less<>> states_;
    };

    void apply_bindings();

    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> inverted_;
    std::map<std::string, float, std::less<>> pad_values_;
    std::map<std::string, float, std::less<>> bound_values_;  // as the bindings last wrote them
    InputBindings bindings_;
    std::map<std::string, float, std::less<>> drags_;       // since the last frame
    std::map<std::string, float, std::less<>> drag_rates_;  // this frame's
    float drag_scale_ = 1.0f;
    float touch_drag_factor_ = 1.0f;
    Switches buttons_;
    Switches keys_;
    Switches pads_;
    bool blocked_ = false;
};

}  // namespace eng
