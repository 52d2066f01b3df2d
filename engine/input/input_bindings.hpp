#pragma once
// Bindings of the physical controls to the game's actions. An action drives one or more named
// virtual buttons, or one half of a virtual axis, from up to `key_slots` keyboard keys and one
// game-controller input. The player may rebind any slot; a key or controller input belongs to
// at most one action, so binding it takes it from the action that held it.
// Key names are the input store's ("Space", "J", "LeftArrow", "Mouse0" for the left button off
// the interface); controller inputs are named "A", "B", "X", "Y", "Back", "Start", "LeftStick",
// "RightStick", "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
// "LeftTrigger", "RightTrigger" and the stick halves "LeftStickUp" ... "RightStickRight".
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class BindingTarget { button, axis_positive, axis_negative };

struct InputAction {
    std::string id;     // the name the binding is stored under ("Jump", "MoveLeft")
    std::string label;  // shown to the player ("Jump", "Move left")
    // The virtual buttons it holds down, or (for an axis half) the axis it drives.
    std::vector<std::string> controls;
    BindingTarget target = BindingTarget::button;
    std::vector<std::string> default_keys;  // at most key_slots
    std::string default_pad;
    float pad_scale = 1.0f;  // axis units at a full stick or trigger
};

// Every controller input name, in the order a settings screen lists them.
const std::vector<std::string>& pad_input_names();

class InputBindings {
  public:
    static constexpr int key_slots = 2;
    using Keys = std::array<std::string, key_slots>;  // empty string: slot unbound

    // Adds the actions (replacing those of the same id), bound to their defaults.
    void define(const std::vector<InputAction>& actions);
    const std::vector<InputAction>& actions() const { return actions_; }
    const InputAction* find(std::string_view id) const;

    const Keys& keys(std::string_view id) const;
    const std::string& pad(std::string_view id) const;

    // Binds a key slot or the controller input of an action. Another action that held the key
    // or input loses it; its id is returned so the player can be told. Binding to an unknown
    // action or slot changes nothing and returns nothing.
    std::optional<std::string> bind_key(std::string_view id, int slot, std::string_view key);
    std::optional<std::string> bind_pad(std::string_view id, std::string_view pad);
    void clear_key(std::string_view id, int slot);
    void clear_pad(std::string_view id);
    void reset_to_defaults();
    bool is_default(std::string_view id) const;

    // The action's binding as one line of text, "Space,|A" (keys, then the controller input
    // after the bar), and back. A malformed text or a name that is no key or controller input
    // is refused and the binding stays.
    std::string encode(std::string_view id) const;
    bool decode(std::string_view id, std::string_view text);

    // The action holding a key or controller input, if any.
    const InputAction* action_with_key(std::string_view key) const;

    // The virtual controls from the physical state: each bound button (held when any of its
    // keys or its controller input is) and each bound axis (its positive half less its negative
    // half, each the largest of its inputs). `pad_value` is 0..1.
    struct ControlValue {
        std::string name;
        bool axis = false;
        float value = 0.0f;
    };
    std::vector<ControlValue> evaluate(
        const std::function<bool(std::string_view)>& key_held,
        const std::function<float(std::string_view)>& pad_value) const;

    // Rises with every change of a binding, so screens know to redraw.
    std::uint64_t version() const { return version_; }

  private:
    struct Bound {
        Keys keys;
        std::string pad;
    };
    int index_of(std::string_view id) const;
    void unbind_elsewhere(int except, std::string_view key, std::string_view pad,
                          std::optional<std::string>& taken_from);

    std::vector<InputAction> actions_;
    std::vector<Bound> bound_;  // parallel to actions_
    std::uint64_t version_ = 0;
};

// Whether a name is one a key binding can use (a letter, digit, named key or mouse button).
bool is_bindable_key_name(std::string_view name);

}  // namespace eng
