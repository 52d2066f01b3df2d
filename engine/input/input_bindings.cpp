/*
 * Holds the keys and controller input bound to each action and turns the physical input state into
 * named virtual controls. Public calls look an id up by linear search, and the resulting index
 * addresses both actions_ and bound_, so the two vectors must keep the same length and order.
 * Rebinding checks the name, takes the key or input away from other actions, then writes it.
 * Changes to the bindings raise version_, while evaluate only reads and merges the actions that
 * share a control.
 */
#include "engine/input/input_bindings.hpp"

#include <algorithm>
#include <map>

namespace eng {

namespace {

// keys() and pad() return references, so the answer for an unknown id has to outlive the call.
const InputBindings::Keys no_keys{};
const std::string no_pad;

}  // namespace

// Built on the first call, so it is usable whatever the order of static initialisation. bind_pad
// and decode accept exactly these spellings, case included.
const std::vector<std::string>& pad_input_names() {
    static const std::vector<std::string> names = {"A",
                                                   "B",
                                                   "X",
                                                   "Y",
                                                   "Back",
                                                   "Start",
                                                   "LeftStick",
                                                   "RightStick",
                                                   "LeftShoulder",
                                                   "RightShoulder",
                                                   "DPadUp",
                                                   "DPadDown",
                                                   "DPadLeft",
                                                   "DPadRight",
                                                   "LeftTrigger",
                                                   "RightTrigger",
                                                   "LeftStickUp",
                                                   "LeftStickDown",
                                                   "LeftStickLeft",
                                                   "LeftStickRight",
                                                   "RightStickUp",
                                                   "RightStickDown",
                                                   "RightStickLeft",
                                                   "RightStickRight"};
    return names;
}

// Accepts printable ASCII without the space. Comma and bar are refused because encode separates
// the fields with them, and a key holding either would not survive decode.
bool is_bindable_key_name(std::string_view name) {
    if (name.empty() || name.size() > 32)
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return c > ' ' && c < 127 && c != ',' && c != '|'; });
}

void InputBindings::define(const std::vector<InputAction>& actions) {
    for (const InputAction& a : actions) {
        Bound b;
        // Defaults beyond key_slots are dropped, and slots without a default stay empty.
        for (std::size_t i = 0; i < a.default_keys.size() && i < b.keys.size(); ++i)
            b.keys[i] = a.default_keys[i];
        b.pad = a.default_pad;
        const int at = index_of(a.id);
        if (at >= 0) {
            // A known id is replaced in place, so indices and order hold, but its current binding
            // gives way to the defaults.
            actions_[at] = a;
            bound_[at] = b;
        } else {
            actions_.push_back(a);
            bound_.push_back(b);
        }
    }
    ++version_;
}

int InputBindings::index_of(std::string_view id) const {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// The pointer refers into actions_, so a later define that adds actions can invalidate it.
const InputAction* InputBindings::find(std::string_view id) const {
    const int at = index_of(id);
    return at < 0 ? nullptr : &actions_[at];
}

const InputBindings::Keys& InputBindings::keys(std::string_view id) const {
    const int at = index_of(id);
    return at < 0 ? no_keys : bound_[at].keys;
}

const std::string& InputBindings::pad(std::string_view id) const {
    const int at = index_of(id);
    return at < 0 ? no_pad : bound_[at].pad;
}

// An empty key or pad means that kind is not being taken. Without the empty checks it would match
// the unbound slots and report their actions as losers. If several actions held the input,
// taken_from ends up with the last one's id; if none did, it is left untouched.
void InputBindings::unbind_elsewhere(int except, std::string_view key, std::string_view pad,
                                     std::optional<std::string>& taken_from) {
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        if (static_cast<int>(i) == except)
            continue;
        Bound& b = bound_[i];
        for (std::string& k : b.keys)
            if (!key.empty() && k == key) {
                k.clear();
                taken_from = actions_[i].id;
            }
        if (!pad.empty() && b.pad == pad) {
            b.pad.clear();
            taken_from = actions_[i].id;
        }
    }
}

// An empty result means either that the request was refused or that nobody lost the key; only a
// binding that took place raises version_.
std::optional<std::string> InputBindings::bind_key(std::string_view id, int slot,
                                                   std::string_view key) {
    const int at = index_of(id);
    if (at < 0 || slot < 0 || slot >= key_slots || !is_bindable_key_name(key))
        return std::nullopt;
    std::optional<std::string> taken_from;
    unbind_elsewhere(at, key, {}, taken_from);
    Keys& keys = bound_[at].keys;
    // The same key in the action's other slot moves rather than doubles.
    for (std::string& k : keys)
        if (k == key)
            k.clear();
    // Written after the loop above, which would otherwise erase the new binding too. With "J" in
    // slot 0, binding "J" to slot 1 turns {"J", ""} into {"", "J"}.
    keys[slot] = key;
    ++version_;
    return taken_from;
}

std::optional<std::string> InputBindings::bind_pad(std::string_view id, std::string_view pad) {
    const int at = index_of(id);
    const auto& names = pad_input_names();
    // An empty name is not in the list, so unbinding goes through clear_pad instead.
    if (at < 0 || std::find(names.begin(), names.end(), pad) == names.end())
        return std::nullopt;
    std::optional<std::string> taken_from;
    unbind_elsewhere(at, {}, pad, taken_from);
    bound_[at].pad = pad;
    ++version_;
    return taken_from;
}

void InputBindings::clear_key(std::string_view id, int slot) {
    const int at = index_of(id);
    if (at < 0 || slot < 0 || slot >= key_slots)
        return;
    bound_[at].keys[slot].clear();
    ++version_;
}

void InputBindings::clear_pad(std::string_view id) {
    const int at = index_of(id);
    if (at < 0)
        return;
    bound_[at].pad.clear();
    ++version_;
}

void InputBindings::reset_to_defaults() {
    // Passes a copy, so define does not read from the list it is overwriting.
    define(std::vector<InputAction>(actions_));
}

// An unknown id counts as default.
bool InputBindings::is_default(std::string_view id) const {
    const int at = index_of(id);
    if (at < 0)
        return true;
    const InputAction& a = actions_[at];
    for (int i = 0; i < key_slots; ++i) {
        // A slot without a default must be empty to match: with the single default "Space", slot 0
        // has to hold "Space" and slot 1 nothing.
        const std::string& want =
            i < static_cast<int>(a.default_keys.size()) ? a.default_keys[i] : no_pad;
        if (bound_[at].keys[i] != want)
            return false;
    }
    return bound_[at].pad == a.default_pad;
}

// Empty slots keep their comma so that positions survive: {"", "J"} with pad "A" gives ",J|A", and
// a fully unbound action gives ",|".
std::string InputBindings::encode(std::string_view id) const {
    const int at = index_of(id);
    if (at < 0)
        return {};
    std::string text;
    for (int i = 0; i < key_slots; ++i) {
        if (i > 0)
            text += ',';
        text += bound_[at].keys[i];
    }
    return text + '|' + bound_[at].pad;
}

// Parses into locals and assigns only after the last check, so a refused text leaves the binding
// and version_ alone.
bool InputBindings::decode(std::string_view id, std::string_view text) {
    const int at = index_of(id);
    // Splits at the first bar; a second one would end up in the controller name and fail its
    // lookup.
    const std::size_t bar = text.find('|');
    if (at < 0 || bar == std::string_view::npos)
        return false;
    Keys keys;
    std::string_view rest = text.substr(0, bar);
    for (int i = 0; i < key_slots; ++i) {
        const std::size_t comma = rest.find(',');
        const std::string_view key = rest.substr(0, comma);
        if (!key.empty() && !is_bindable_key_name(key))
            return false;
        keys[i] = key;
        // Running out of commas is right only at the last slot. "Space,|A" reads "Space", then an
        // empty key, and passes; "Space|A" stops at slot 0 and is refused.
        if (comma == std::string_view::npos) {
            if (i + 1 < key_slots)
                return false;
            rest = {};
        } else {
            rest = rest.substr(comma + 1);
        }
    }
    // Text left after the last slot means too many keys, as in "A,B,C|".
    if (!rest.empty())
        return false;
    const std::string_view pad = text.substr(bar + 1);
    const auto& names = pad_input_names();
    if (!pad.empty() && std::find(names.begin(), names.end(), pad) == names.end())
        return false;
    bound_[at] = {keys, std::string(pad)};
    ++version_;
    return true;
}

// Searches in definition order and returns the first match; an empty key finds nothing, although
// unbound slots are stored as empty strings.
const InputAction* InputBindings::action_with_key(std::string_view key) const {
    for (std::size_t i = 0; i < bound_.size(); ++i)
        for (const std::string& k : bound_[i].keys)
            if (!key.empty() && k == key)
                return &actions_[i];
    return nullptr;
}

std::vector<InputBindings::ControlValue> InputBindings::evaluate(
    const std::function<bool(std::string_view)>& key_held,
    const std::function<float(std::string_view)>& pad_value) const {
    struct Axis {
        float positive = 0.0f, negative = 0.0f;
    };
    // Keyed by control name, so several actions can feed one control. The maps also fix the output
    // order: buttons by name, then axes by name.
    std::map<std::string, bool, std::less<>> buttons;
    std::map<std::string, Axis, std::less<>> axes;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const InputAction& a = actions_[i];
        const Bound& b = bound_[i];
        float value = 0.0f;
        for (const std::string& k : b.keys)
            if (!k.empty() && key_held(k))
                value = 1.0f;
        if (!b.pad.empty()) {
            const float p = pad_value(b.pad);
            // A button needs the input above 0.5 and ignores pad_scale. On an axis a key counts as
            // 1, so a stick at 0.8 with scale 2 gives 1.6 and outweighs it.
            value = std::max(value, a.target == BindingTarget::button ? (p > 0.5f ? 1.0f : 0.0f)
                                                                      : p * a.pad_scale);
        }
        for (const std::string& control : a.controls) {
            if (a.target == BindingTarget::button) {
                // The lookup creates the entry even when nothing is held, so released buttons are
                // still reported, with value 0.
                bool& held = buttons[control];
                held = held || value > 0.0f;
            } else {
                float& half = a.target == BindingTarget::axis_positive ? axes[control].positive
                                                                       : axes[control].negative;
                half = std::max(half, value);
            }
        }
    }
    std::vector<ControlValue> out;
    for (const auto& [name, held] : buttons)
        out.push_back({name, false, held ? 1.0f : 0.0f});
    // Opposite halves cancel: 1 and 1 give 0, and 0.8 against 0.3 gives 0.5.
    for (const auto& [name, axis] : axes)
        out.push_back({name, true, axis.positive - axis.negative});
    return out;
}

}  // namespace eng
