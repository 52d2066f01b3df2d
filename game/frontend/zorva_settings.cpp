/*
 * Describes each settings page as a list of rows whose closures read and write the settings, and
 * leaves the drawing to `Layout`. Refresh is the centre: it rebuilds the rows, keeps the first row
 * in range and calls Layout, whose returned count then sets how far paging moves. Rebinding runs
 * over several frames: BeginCapture arms a slot, update waits for input, and finish_capture binds,
 * saves and refreshes. Notices and capture state must be set before Refresh, since Layout reads
 * them while it runs.
 */
#include "game/frontend/zorva_settings.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/input/input.hpp"
#include "engine/render/display.hpp"
#include "engine/render/quality_settings.hpp"
#include "game/camera/easy_framerate_counter.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/player/look_sensitivity.hpp"

namespace {

using S = GameSettings;
using Kind = SettingRow::Kind;

SettingRow slider(S::Id id, const char* label) {
    SettingRow r;
    r.kind = Kind::slider;
    // Key and limits come from the setting's own entry, so the row cannot disagree with the store
    // about them.
    r.name = S::entry(id).key;
    r.label = label;
    r.min = S::entry(id).min;
    r.max = S::entry(id).max;
    // Only the id is captured and the settings are looked up on each call, so a copied row still
    // shows the present value.
    r.value = [id] { return S::Instance().get(id); };
    r.set = [id](float v) { S::Instance().Set(id, v); };
    return r;
}

// On and off travel as floats like any other setting. No range is set here, unlike for a slider.
SettingRow toggle(S::Id id, const char* label) {
    SettingRow r;
    r.kind = Kind::toggle;
    r.name = S::entry(id).key;
    r.label = label;
    r.value = [id] { return S::Instance().get(id); };
    r.set = [id](float v) { S::Instance().Set(id, v); };
    return r;
}

// A choice has no value or setter of its own: `shown` gives the text to display and `step` moves
// to a neighbour, +1 forward or -1 back.
SettingRow choice(const char* name, const char* label, std::function<std::string()> shown,
                  std::function<void(int)> step) {
    SettingRow r;
    r.kind = Kind::choice;
    r.name = name;
    r.label = label;
    r.shown = std::move(shown);
    r.step = std::move(step);
    return r;
}

// One of `count` values after `index`, round in either direction.
int stepped(int index, int step, int count) {
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one: from 0 back by 1 of 3, -1 % 3 = -1, + 3 = 2. Forward from 2 gives 3 % 3 = 0. `count`
    // must not be 0.
    return ((index + step) % count + count) % count;
}

// Steps a whole-numbered setting through a list of values.
SettingRow list_choice(S::Id id, const char* label, std::vector<int> values,
                       std::function<std::string(int)> show) {
    // The lambdas copy `show` and `values`, because the row outlives this call and its parameters.
    return choice(
        S::entry(id).key, label, [id, show] { return show(S::Instance().whole(id)); },
        [id, values](int step) {
            const auto at = std::find(values.begin(), values.end(), S::Instance().whole(id));
            // A stored value that is not in the list counts as the first one. With a frame cap of
            // 75, a step forward goes to 60 and a step back wraps to the last entry, 0, shown as
            // "None".
            const int index = at == values.end() ? 0 : static_cast<int>(at - values.begin());
            S::Instance().Set(
                id,
                static_cast<float>(values[stepped(index, step, static_cast<int>(values.size()))]));
        });
}

SettingRow resolution_choice() {
    return choice(
        "Resolution", "Resolution",
        [] {
            return fmt::format("{} x {}", S::Instance().whole(S::WindowWidth),
                               S::Instance().whole(S::WindowHeight));
        },
        [](int step) {
            const auto& sizes = eng::Display::resolutions();
            // Without this, stepped would divide by a count of 0.
            if (sizes.empty())
                return;
            const int w = S::Instance().whole(S::WindowWidth),
                      h = S::Instance().whole(S::WindowHeight);
            const auto at = std::find_if(sizes.begin(), sizes.end(), [&](const auto& r) {
                return r.width == w && r.height == h;
            });
            // A window size not in the list steps onto an end of it: forward starts from -1 and
            // lands on 0, back starts from 0 and wraps to the last. A plain 0 for both would skip
            // the first size going forward.
            const int index =
                at == sizes.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - sizes.begin());
            const eng::Resolution& r = sizes[stepped(index, step, static_cast<int>(sizes.size()))];
            // One choice is stored as two settings, so both must be written for the next step to
            // find the size in the list.
            S::Instance().Set(S::WindowWidth, static_cast<float>(r.width));
            S::Instance().Set(S::WindowHeight, static_cast<float>(r.height));
        });
}

SettingRow quality_choice() {
    return choice(
        "Quality", "Quality", [] { return eng::QualitySettings::current_name(); },
        [](int step) {
            const int level = static_cast<int>(eng::QualitySettings::level());
            // The 3 limits the levels to 0, 1 and 2, so it has to follow any change in the number
            // of quality levels.
            eng::QualitySettings::set_level(
                static_cast<eng::QualityLevel>(stepped(level, step, 3)));
        });
}

SettingRow framerate_toggle() {
    SettingRow r = toggle(S::ShowFramerate, "Frame-rate counter");
    // Replaces the setter from toggle(), so it must store the value itself before showing or
    // hiding the counter. A scene without that object just keeps the setting.
    r.set = [](float v) {
        S::Instance().Set(S::ShowFramerate, v);
        if (eng::GameObject* obj = eng::GameObject::find("FramerateCounter"))
            if (auto* counter = obj->get_component<EasyFramerateCounter>())
                counter->show(v != 0.0f);
    };
    return r;
}

SettingRow mute_toggle() {
    SettingRow r;
    r.kind = Kind::toggle;
    r.name = "Mute";
    r.label = "Mute";
    // The row is the reverse of MusicOn: muted reads 1 when MusicOn is false. With no save record
    // it reads 0.
    r.value = [] { return SaveData::Instance && !SaveData::Instance->MusicOn ? 1.0f : 0.0f; };
    r.set = [](float v) {
        // With no record there is nowhere to keep the choice, so the press is dropped and the
        // sound is left alone too.
        if (!SaveData::Instance)
            return;
        SaveData::Instance->MusicOn = v == 0.0f;
        // Pauses the listener itself, unlike the volume rows, which change the sources one by one.
        eng::AudioListener::set_pause(v != 0.0f);
        Zorva_SaveLoad::SaveProgress();
    };
    return r;
}

SettingRow look_speed() {
    SettingRow r;
    r.kind = Kind::slider;
    r.name = "LookSpeed";
    r.label = "Look speed";
    // The pause menu's range: 45 to 540 degrees for a drag across half the screen.
    r.min = LookSensitivity::min_degrees * 4.5f;
    // Both limits derive from LookSensitivity's own, so changing those moves this slider's range
    // as well.
    r.max = LookSensitivity::max_degrees / 2.0f;
    r.value = [] { return LookSensitivity::Saved(); };
    r.set = [](float v) {
        eng::GameObject* player = eng::GameObject::find_with_tag("Player");
        // With a player in the scene the change goes through its component, so the running look
        // control receives it; without one it is only stored. The inner test keeps a missing
        // player from being dereferenced.
        if (auto* look = player ? player->get_component<LookSensitivity>() : nullptr)
            look->SetDegreesPerHalfWidth(v);
        else
            LookSensitivity::Save(v);
    };
    return r;
}

SettingRow binding(const eng::InputAction& a) {
    SettingRow r;
    r.kind = Kind::binding;
    // The prefix keeps these row names apart from the setting keys used by the other rows.
    r.name = "Binding " + a.id;
    r.label = a.label;
    // The id, not the label, is what ties the row to its action when a capture begins.
    r.action = a.id;
    return r;
}

}  // namespace

std::string binding_display_name(const std::string& name, bool controller) {
    // Built on the first call and kept, since a name is looked up for every binding shown.
    static const std::map<std::string, std::string> pad = {
        {"LeftStick", "L Stick"},     {"RightStick", "R Stick"},
        {"LeftShoulder", "LB"},       {"RightShoulder", "RB"},
        {"LeftTrigger", "LT"},        {"RightTrigger", "RT"},
        {"DPadUp", "D-Pad Up"},       {"DPadDown", "D-Pad Down"},
        {"DPadLeft", "D-Pad Left"},   {"DPadRight", "D-Pad Right"},
        {"LeftStickUp", "L Up"},      {"LeftStickDown", "L Down"},
        {"LeftStickLeft", "L Left"},  {"LeftStickRight", "L Right"},
        {"RightStickUp", "R Up"},     {"RightStickDown", "R Down"},
        {"RightStickLeft", "R Left"}, {"RightStickRight", "R Right"}};
    static const std::map<std::string, std::string> keys = {
        {"Mouse0", "Left click"},  {"LeftArrow", "Left"},     {"RightArrow", "Right"},
        {"UpArrow", "Up"},         {"DownArrow", "Down"},     {"LeftShift", "L Shift"},
        {"RightShift", "R Shift"}, {"LeftControl", "L Ctrl"}, {"RightControl", "R Ctrl"}};
    // An empty name stands for a slot with nothing bound.
    if (name.empty())
        return "-";
    // Only the table for the given device is searched, so the flag must match where the name came
    // from.
    const auto& names = controller ? pad : keys;
    if (auto it = names.find(name); it != names.end())
        return it->second;
    // "Alpha5" has six characters and becomes "5". A longer name with the same start is left
    // whole.
    if (!controller && name.size() == 6 && name.starts_with("Alpha"))
        return name.substr(5);
    // Names in neither form are shown as they are.
    return name;
}

// `Layout` and `onClosed` are not registered here, so they have to be connected in code.
void Zorva_Settings::describe(eng::ClassDescriber& d) {
    d.field("Card", &Zorva_Settings::Card);
    d.field("MusicSources", &Zorva_Settings::MusicSources);
    d.field("EffectSources", &Zorva_Settings::EffectSources);
    d.op("ShowAudio", &Zorva_Settings::ShowAudio);
    d.op("ShowVideo", &Zorva_Settings::ShowVideo);
    d.op("ShowControls", &Zorva_Settings::ShowControls);
    d.op("ShowAccessibility", &Zorva_Settings::ShowAccessibility);
    d.op("NextRows", &Zorva_Settings::NextRows);
    d.op("PreviousRows", &Zorva_Settings::PreviousRows);
    d.op("ResetControls", &Zorva_Settings::ResetControls);
    d.op("Back", &Zorva_Settings::Back);
}

std::vector<SettingRow> Zorva_Settings::build_rows(SettingsPage page) {
    std::vector<SettingRow> rows;
    switch (page) {
        case SettingsPage::Audio: {
            SettingRow music = slider(S::MusicVolume, "Music");
            SettingRow effects = slider(S::EffectsVolume, "Effects");
            eng::Ref<Zorva_Settings> self = this;
            // The setters are wrapped while the rows are still locals; the list below takes
            // copies, so wrapping afterwards would change nothing on screen.
            for (SettingRow* r : {&music, &effects})
                r->set = [self, set = r->set](float v) {
                    set(v);
                    if (Zorva_Settings* s = self.get())
                        s->apply_volumes();
                };
            rows = {music, effects, mute_toggle()};
            break;
        }
        case SettingsPage::Video:
            // The numbers are WindowMode values, cast back only to fetch the name.
            rows = {list_choice(S::WindowMode, "Window", {0, 1, 2},
                                [](int m) {
                                    return std::string(
                                        eng::Display::mode_name(static_cast<eng::WindowMode>(m)));
                                }),
                    resolution_choice(),
                    toggle(S::Vsync, "Vsync"),
                    list_choice(S::FrameCap, "Frame cap", {30, 60, 120, 144, 0},
                                [](int fps) {
                                    return fps == 0 ? std::string("None")
                                                    : fmt::format("{} fps", fps);
                                }),
                    quality_choice(),
                    slider(S::FovOffset, "Field of view"),
                    framerate_toggle()};
            break;
        case SettingsPage::Controls:
            rows = {look_speed(), slider(S::TouchLookSpeed, "Touch look speed"),
                    toggle(S::InvertY, "Invert look Y"), toggle(S::ToggleCrouch, "Toggle crouch"),
                    toggle(S::ToggleAim, "Toggle aim")};
            // Whatever actions the game defines, so new ones are remappable as they come.
            for (const eng::InputAction& a : eng::Input::current().bindings().actions())
                rows.push_back(binding(a));
            break;
        case SettingsPage::Accessibility:
            rows = {list_choice(S::TextSize, "Text size", {0, 1, 2},
                                [](int size) {
                                    static const char* names[] = {"Normal", "Large", "Largest"};
                                    // Keeps a stored size outside 0 to 2 from reading past the
                                    // names: 5 shows "Largest".
                                    return std::string(names[std::clamp(size, 0, 2)]);
                                }),
                    toggle(S::ColourBlindPalette, "Colour-blind palette"),
                    toggle(S::ReduceShake, "Reduce camera shake"),
                    toggle(S::ReduceSlowMotion, "Reduce slow motion")};
            break;
    }
    return rows;
}

void Zorva_Settings::on_enable() {
    // Only the notice is cleared. The page and first row are kept, so the screen reopens where it
    // was left.
    notice_.clear();
    Refresh();
}

void Zorva_Settings::on_disable() {
    // Ends a waiting capture however the screen was closed, so reopening does not bind the next
    // key by surprise.
    capture_.reset();
    onClosed.invoke();
}

void Zorva_Settings::show_page(SettingsPage page) {
    // The capture belongs to a row of the page being left, and its first row would mean nothing on
    // the new one.
    capture_.reset();
    notice_.clear();
    page_ = page;
    first_row_ = 0;
    Refresh();
}

void Zorva_Settings::Refresh() {
    rows_ = build_rows(page_);
    // The page may have fewer rows than before. For an empty page the inner max turns -1 into 0,
    // since clamp needs its lower limit not to exceed the upper.
    first_row_ = std::clamp(first_row_, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
    // Called last because it reads the rows and first row set above. Without a layout the count is
    // 0.
    rows_shown_ = Layout ? Layout(*this) : 0;
}

void Zorva_Settings::NextRows() {
    // With 7 rows and 4 shown, the first press moves from row 0 to row 4; then 4 + 4 reaches past
    // 7 and further presses do nothing.
    if (first_row_ + rows_shown_ >= static_cast<int>(rows_.size()))
        return;
    first_row_ += rows_shown_;
    Refresh();
}

void Zorva_Settings::PreviousRows() {
    if (first_row_ == 0)
        return;
    // Moves at least one row even if the layout showed none, and stops at the top: from row 2 with
    // 5 shown it goes to 0.
    first_row_ = std::max(0, first_row_ - std::max(rows_shown_, 1));
    Refresh();
}

void Zorva_Settings::ResetControls() {
    capture_.reset();
    // The input object is passed in because its live bindings are what the screen and the game
    // read.
    S::Instance().ResetBindings(eng::Input::current());
    notice_ = "Controls are back to their defaults";
    Refresh();
}

void Zorva_Settings::Back() {
    capture_.reset();
    // Hiding the object is what closes the screen; onClosed is raised from on_disable, not here.
    game_object().set_active(false);
}

bool Zorva_Settings::capturing(const std::string& action, int slot) const {
    // Both parts must match, so just one slot of one action can be drawn as waiting.
    return capture_ && capture_->action == action && capture_->slot == slot;
}

void Zorva_Settings::BeginCapture(const std::string& action, int slot) {
    // There is one capture at a time: starting another replaces the one before.
    capture_ = Capture{action, slot};
    // Slots below key_slots take keyboard keys, the rest controller input; update and
    // finish_capture split them by the same test.
    notice_ = slot < eng::InputBindings::key_slots ? "Press a key (Escape cancels)"
                                                   : "Press a controller button (Escape cancels)";
    Refresh();
}

void Zorva_Settings::update() {
    const eng::Input& in = eng::Input::current();
    const std::vector<std::string> keys = in.keys_pressed();
    // Escape is looked for in the same snapshot of keys that the capture reads below.
    const bool back = std::find(keys.begin(), keys.end(), "Escape") != keys.end();
    if (!capture_) {
        if (back)
            Back();
        return;
    }
    // Tested before the binding step, so Escape cancels and cannot itself be bound. The screen
    // stays open; a second press closes it.
    if (back) {
        capture_.reset();
        notice_.clear();
        Refresh();
        return;
    }
    // Input from the other device is ignored: a key press does not fill a controller slot.
    const std::vector<std::string> pressed =
        capture_->slot < eng::InputBindings::key_slots ? keys : in.pad_inputs_pressed();
    // If several inputs arrive in one frame the first listed wins; if none does, the wait goes on.
    if (!pressed.empty())
        finish_capture(pressed.front());
}

void Zorva_Settings::finish_capture(const std::string& name) {
    // Needs a capture in progress. It is copied out because the reset on the next line destroys
    // the original, and the reset lets Refresh draw the slot as no longer waiting.
    const Capture c = *capture_;
    capture_.reset();
    eng::Input& in = eng::Input::current();
    eng::InputBindings& b = in.bindings();
    const bool controller = c.slot >= eng::InputBindings::key_slots;
    // Holds the id of the action that lost this input, or nothing if it was free. Controller
    // binding takes no slot number, as an action has one such slot.
    const std::optional<std::string> taken =
        controller ? b.bind_pad(c.action, name) : b.bind_key(c.action, c.slot, name);
    const eng::InputAction* action = b.find(c.action);
    // Falls back to the raw id if the action is not found, so the notice still names something.
    const std::string label = action ? action->label : c.action;
    const std::string shown = binding_display_name(name, controller);
    if (taken) {
        const eng::InputAction* from = b.find(*taken);
        notice_ = fmt::format("{} is now on {}, taken from {}", label, shown,
                              from ? from->label : *taken);
    } else {
        notice_ = fmt::format("{} is now on {}", label, shown);
    }
    // Saves the whole set, not one action, because a taken input changes two of them.
    S::Instance().SaveBindings(in);
    Refresh();
}

// Sets every listed source to the stored volume, replacing any level of its own. Empty references
// are skipped.
void Zorva_Settings::apply_volumes() {
    for (const auto& source : MusicSources)
        if (eng::AudioSource* a = source.get())
            a->set_volume(S::Instance().get(S::MusicVolume));
    for (const auto& source : EffectSources)
        if (eng::AudioSource* a = source.get())
            a->set_volume(S::Instance().get(S::EffectsVolume));
}
