/*
 * Holds the table that ties each player action to the virtual axis or button it drives and to its
 * default inputs, and installs that table in the input store. Movement and looking use pairs of
 * entries that drive the two halves of one axis; the other actions are buttons. The table is built
 * on first use, and the reference handed out stays valid from then on.
 */
#include "game/core/game_actions.hpp"

#include "engine/input/input.hpp"

namespace {

using eng::BindingTarget;
using eng::InputAction;

// The right stick turns the view at this many units of "Mouse X"/"Mouse Y" at full tilt.
constexpr float stick_look_scale = 2.5f;

// Each direction is an action of its own, so it can be remapped alone: MoveLeft and MoveRight both
// drive "Horizontal", with opposite halves. `keys` may be empty, as for the look actions, which
// have only a stick default here.
InputAction axis_half(const char* id, const char* label, const char* axis, BindingTarget half,
                      std::vector<std::string> keys, const char* pad, float pad_scale = 1.0f) {
    return {id, label, {axis}, half, std::move(keys), pad, pad_scale};
}

// One action may drive several controls: Fire drives both "FireBullets" and "Fire1", so code that
// reads either one responds to the same key.
InputAction button(const char* id, const char* label, std::vector<std::string> controls,
                   std::vector<std::string> keys, const char* pad) {
    return {id, label, std::move(controls), BindingTarget::button, std::move(keys), pad, 1.0f};
}

}  // namespace

const std::vector<InputAction>& game_input_actions() {
    constexpr auto plus = BindingTarget::axis_positive, minus = BindingTarget::axis_negative;
    // No key or controller input occurs twice among these defaults. A new entry should keep to
    // that, or one press would drive two actions.
    static const std::vector<InputAction> actions = {
        axis_half("MoveForward", "Move forward", "Vertical", plus, {"W", "UpArrow"}, "LeftStickUp"),
        axis_half("MoveBack", "Move back", "Vertical", minus, {"S", "DownArrow"}, "LeftStickDown"),
        axis_half("MoveLeft", "Move left", "Horizontal", minus, {"A", "LeftArrow"},
                  "LeftStickLeft"),
        axis_half("MoveRight", "Move right", "Horizontal", plus, {"D", "RightArrow"},
                  "LeftStickRight"),
        axis_half("LookLeft", "Look left", "Mouse X", minus, {}, "RightStickLeft",
                  stick_look_scale),
        axis_half("LookRight", "Look right", "Mouse X", plus, {}, "RightStickRight",
                  stick_look_scale),
        axis_half("LookUp", "Look up", "Mouse Y", plus, {}, "RightStickUp", stick_look_scale),
        axis_half("LookDown", "Look down", "Mouse Y", minus, {}, "RightStickDown",
                  stick_look_scale),
        button("Jump", "Jump", {"Jump"}, {"Space"}, "A"),
        button("Crouch", "Crouch", {"Crouch"}, {"C"}, "B"),
        button("Fire", "Fire", {"FireBullets", "Fire1"}, {"J", "Mouse0"}, "RightTrigger"),
        button("Aim", "Aim mode", {"Aim"}, {"F"}, "Y"),
        button("Special", "Special attack", {"Special"}, {"Q"}, "LeftShoulder"),
        button("EnergyBall", "Energy ball", {"EnergyBall"}, {"E"}, "RightShoulder"),
        button("Missile", "Missile", {"Missile"}, {"R"}, "DPadUp"),
        button("AttackKind", "Attack kind", {"AttackKind"}, {"T"}, "DPadRight"),
        button("Car", "Car form and back", {"Car"}, {"V"}, "DPadLeft"),
        button("Snake", "Snake form and back", {"Snake"}, {"N"}, "DPadDown"),
        button("Stomp", "Stomp", {"Stomp"}, {"G"}, "LeftStick"),
        button("Pause", "Pause", {"Pause"}, {"P"}, "Start"),
    };
    return actions;
}

void define_game_input_actions(eng::Input& input) {
    input.bindings().define(game_input_actions());
}
