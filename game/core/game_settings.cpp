/*
 * Keeps the player's settings in one array of floats, backed by the preferences store, and passes
 * each on to the system it governs. Load fills the array from the store, defines the input
 * actions, lays stored bindings over their defaults and then applies everything. Set follows the
 * same path for one value: limit it, store it, apply it. Some settings need no push and are read
 * where they are used. Display settings are sent together as one request, and only once a display
 * value has been stored or set.
 */
#include "game/core/game_settings.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/audio/audio_system.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/render/display.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_actions.hpp"
#include "game/core/game_manager.hpp"

namespace {

// The settings the window is made from; the enum keeps them in one run.
bool is_display(GameSettings::Id id) {
    return id >= GameSettings::WindowMode && id <= GameSettings::FrameCap;
}

std::string binding_key(const std::string& action) {
    return "Binding." + action;
}

}  // namespace

// Each row gives the id, the preference key, the fallback, the lowest and highest value, and
// whether it is stored as an int. Rows must stand in the order of the enum, because entry() uses
// the id as an index. Changing a key abandons the value stored under the old one.
const std::vector<GameSettings::Entry>& GameSettings::entries() {
    static const std::vector<Entry> all = {
        {MusicVolume, "MusicVolume", 1.0f, 0.0f, 1.0f, false},
        {EffectsVolume, "EffectsVolume", 1.0f, 0.0f, 1.0f, false},
        {WindowMode, "WindowMode", 0.0f, 0.0f, 2.0f, true},
        {WindowWidth, "WindowWidth", 1280.0f, 320.0f, 7680.0f, true},
        {WindowHeight, "WindowHeight", 720.0f, 240.0f, 4320.0f, true},
        {Vsync, "Vsync", 1.0f, 0.0f, 1.0f, true},
        {FrameCap, "FrameCap", 60.0f, 0.0f, 240.0f, true},
        {FovOffset, "FovOffset", 0.0f, -10.0f, 20.0f, false},
        {ShowFramerate, "ShowFramerate", 0.0f, 0.0f, 1.0f, true},
        {TouchLookSpeed, "TouchLookSpeed", 1.0f, 0.25f, 4.0f, false},
        {InvertY, "InvertY", 0.0f, 0.0f, 1.0f, true},
        {ToggleCrouch, "ToggleCrouch", 0.0f, 0.0f, 1.0f, true},
        {ToggleAim, "ToggleAim", 1.0f, 0.0f, 1.0f, true},
        {TextSize, "TextSize", 0.0f, 0.0f, 2.0f, true},
        {ColourBlindPalette, "ColourBlindPalette", 0.0f, 0.0f, 1.0f, true},
        {ReduceShake, "ReduceShake", 0.0f, 0.0f, 1.0f, true},
        {ReduceSlowMotion, "ReduceSlowMotion", 0.0f, 0.0f, 1.0f, true},
    };
    return all;
}

const GameSettings::Entry& GameSettings::entry(Id id) {
    return entries()[id];
}

GameSettings& GameSettings::Instance() {
    static GameSettings settings;
    return settings;
}

void GameSettings::Load(eng::Input& input) {
    eng::Prefs& prefs = eng::Prefs::global();
    display_chosen_ = false;
    for (const Entry& s : entries()) {
        // The fallback goes in first, so every `continue` below leaves a usable value.
        values_[s.id] = s.fallback;
        if (!prefs.has_key(s.key))
            continue;
        // NaN marks a value that could not be read. For ints, INT_MIN plays that part, as it lies
        // below every row's range; both then end in the same warning.
        float v = std::numeric_limits<float>::quiet_NaN();
        if (s.whole) {
            const int i = prefs.get_int(s.key, INT_MIN);
            if (i != INT_MIN)
                v = static_cast<float>(i);
        } else {
            v = prefs.get_float(s.key, std::numeric_limits<float>::quiet_NaN());
        }
        // A stored value out of range is dropped for the fallback, not clamped as in Set: a stored
        // FrameCap of 500 gives 60, while Set(FrameCap, 500) gives 240.
        if (std::isnan(v) || v < s.min || v > s.max) {
            eng::log::warningf("Settings: {} is not a value from {} to {}; using {}", s.key, s.min,
                               s.max, s.fallback);
            continue;
        }
        values_[s.id] = v;
        if (is_display(s.id))
            display_chosen_ = true;
    }
    // The actions must exist before stored bindings can be decoded onto them. The loop runs over
    // the defined actions, so a stored binding for an unknown one is never looked at.
    define_game_input_actions(input);
    eng::InputBindings& bindings = input.bindings();
    for (const eng::InputAction& a : bindings.actions()) {
        const std::string key = binding_key(a.id);
        if (!prefs.has_key(key))
            continue;
        if (!bindings.decode(a.id, prefs.get_string(key, "?")))
            eng::log::warningf("Settings: {} is not a binding; using the default", key);
    }
    ApplyAll(input);
}

// Infinite and NaN values are ignored, leaving the old value in place. Rounding comes before
// clamping: 2.6 for WindowMode rounds to 3 and is then held to 2. The bounds of whole settings are
// whole themselves, so the result stays so.
void GameSettings::Set(Id id, float value) {
    const Entry& s = entry(id);
    if (!std::isfinite(value))
        return;
    value = std::clamp(s.whole ? std::round(value) : value, s.min, s.max);
    values_[id] = value;
    eng::Prefs& prefs = eng::Prefs::global();
    if (s.whole)
        prefs.set_int(s.key, static_cast<int>(value));
    else
        prefs.set_float(s.key, value);
    prefs.save();
    // This has to come before apply, as request_display does nothing until the flag is set.
    if (is_display(id))
        display_chosen_ = true;
    apply(id, eng::Input::current());
}

// The clamp keeps the table index within 0 to 2.
float GameSettings::text_scale() const {
    return text_scales[std::clamp(whole(TextSize), 0, 2)];
}

// Normal or faster time passes through unchanged, as does NaN, which fails the comparison. Even a
// scale of 0 comes out as 0.75, so a full stop does not survive this call.
float GameSettings::slow_motion(float time_scale) const {
    // A quarter of the slowing is kept: 0.4 becomes 0.85.
    if (!on(ReduceSlowMotion) || !(time_scale < 1.0f))
        return time_scale;
    return 1.0f - (1.0f - time_scale) * 0.25f;
}

// An action at its default has its key removed rather than written, so Load leaves it on whatever
// default the game then defines.
void GameSettings::SaveBindings(const eng::Input& input) {
    eng::Prefs& prefs = eng::Prefs::global();
    for (const eng::InputAction& a : input.bindings().actions()) {
        if (input.bindings().is_default(a.id))
            prefs.delete_key(binding_key(a.id));
        else
            prefs.set_string(binding_key(a.id), input.bindings().encode(a.id));
    }
    prefs.save();
}

void GameSettings::ResetBindings(eng::Input& input) {
    input.bindings().reset_to_defaults();
    SaveBindings(input);
}

// Load calls this only after all values are in place, so the requests made for the several display
// settings all carry the same complete set.
void GameSettings::ApplyAll(eng::Input& input) {
    for (const Entry& s : entries())
        apply(s.id, input);
}

// Until the player has chosen some display value, the window is left as it is and the fallbacks
// are not forced on it. After that, all five values are sent, including those still at their
// fallback.
void GameSettings::request_display() const {
    if (!display_chosen_)
        return;
    eng::DisplayRequest r;
    // The stored number is cast directly, so the values 0 to 2 must keep their meaning in
    // eng::WindowMode.
    r.mode = static_cast<eng::WindowMode>(whole(WindowMode));
    r.width = whole(WindowWidth);
    r.height = whole(WindowHeight);
    r.vsync = on(Vsync);
    r.frame_cap = whole(FrameCap);
    eng::Display::request(r);
}

// Pushes the value already held in values_; callers must store it first. With no default case, the
// compiler can warn when a new id is not handled here.
void GameSettings::apply(Id id, eng::Input& input) {
    switch (id) {
        case MusicVolume:
            GameManager::Instance().SFX_bgVolume = get(id);
            break;
        case EffectsVolume:
            // The controls' click, the jingles and the pickups carry it in their own volume
            // (the controllers set it); every other effect hears it through the bus.
            GameManager::Instance().SFX_buttonVolume = get(id);
            // Without an audio system the bus is skipped, but the session's volume above is still
            // set.
            if (eng::AudioSystem* audio = eng::AudioSystem::find())
                audio->set_bus_volume(eng::AudioBus::effects, get(id));
            break;
        case WindowMode:
        case WindowWidth:
        case WindowHeight:
        case Vsync:
        case FrameCap:
            request_display();
            break;
        case TouchLookSpeed:
            input.set_touch_drag_factor(get(id));
            break;
        case InvertY:
            input.set_inverted("Mouse Y", on(id));
            break;
        case ToggleCrouch:
            input.set_toggle("Crouch", on(id));
            break;
        case TextSize:
            eng::Text::set_size_scale(text_scale());
            break;
        // Read where they are used: the camera, the frame-rate counter, the markers, the shake.
        case ToggleAim:  // the aim control toggles; PlayerController lets go of a held aim
        case FovOffset:
        case ShowFramerate:
        case ColourBlindPalette:
        case ReduceShake:
        case ReduceSlowMotion:
        case Count:
            break;
    }
}
