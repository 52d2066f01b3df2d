/*
 * Builds the settings dialog and the main menu's way into it. The screen's controller holds a
 * Layout callback; a call to it clears the card, lays out title, tabs, the rows that fit, notice
 * and bottom bar from the controller's current page and first row, and returns how many rows it
 * placed. Controls act on the controller through named operations, or on a setting through its
 * row's own functions. The layout object lasts for one pass while listeners live on, so the
 * lambdas capture copies and, where they need the controller, a reference checked before use.
 */
#include "game/scenes/settings_ui.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/core/game_settings.hpp"
#include "game/frontend/zorva_main_menu.hpp"
#include "game/frontend/zorva_settings.hpp"
#include "game/scenes/ui_build.hpp"

using eng::GameObject;
using eng::Vector2;
using ui_build::Place;

namespace {

// The card fills the dialog (which the ad-aware safe area may shrink) less this margin.
constexpr float card_margin = 15.0f;
// Left edge of the controls, from the card's left edge.
constexpr float control_x = 640.0f;
const eng::Color card_colour{0.08f, 0.09f, 0.12f, 1.0f};
const eng::Color tab_colour{0.2f, 0.22f, 0.26f, 0.9f};
const eng::Color current_tab_colour{0.95f, 0.6f, 0.1f, 1.0f};

// Places in the card by their top-left corner, in the card's units from its top-left.
Place at(float left, float top, float width, float height) {
    // The offset runs from the card's top-left anchor to the control's centre, and y grows
    // upwards, so the top is negated: at(640, 0, 62, 62) gives an offset of (671, -31).
    return {{0.0f, 1.0f}, {left + width / 2.0f, -(top + height / 2.0f)}, {width, height}};
}

eng::Button* card_button(const char* name, GameObject* parent, const std::string& label,
                         const Place& place, int font_size = 26) {
    eng::Button* b = ui_build::button(name, parent, label, place);
    if (auto* caption = b->game_object().get_component_in_children<eng::Text>())
        caption->font_size = font_size;
    return b;
}

// One pass over the card. It is made, used and dropped inside the Layout callback, so no listener
// may capture `this`.
class CardLayout {
  public:
    CardLayout(Zorva_Settings& c, GameObject* card)
        : c_(c), card_(card), s_(eng::Text::size_scale()), self_(&c) {
        const eng::Rect r = card->get_component<eng::RectTransform>()->rect();
        card_width = r.width;
        card_height = r.height;
    }

    int build() {
        // The loop walks a copy of the child list, since destroying children may change the live
        // one under it.
        for (eng::Transform* child : std::vector<eng::Transform*>(card_->transform().children()))
            eng::destroy(&child->game_object());
        // Heights grow with the text scale, while the 10 units between rows stay fixed: scale 1
        // gives a pitch of 72, scale 1.5 gives 103.
        const float title_h = 64.0f * s_, tab_h = 70.0f * s_, bar_h = 70.0f * s_,
                    notice_h = 44.0f * s_, row_h = 62.0f * s_, pitch = row_h + 10.0f;
        float top = 18.0f;
        ui_build::text("Title", card_, "SETTINGS", at(0.0f, top, card_width, title_h), 44);
        top += title_h + 14.0f;
        tabs(top, tab_h);
        top += tab_h + 24.0f;
        // The rows end above the notice and the bar, which are placed up from the card's lower
        // edge. On a card 1050 high at scale 1, top is 190 and bottom 898, so 708 / 72 fits 9
        // rows; at scale 1.5 they are 257 and 841, which fits 5.
        const float bottom = card_height - 18.0f - bar_h - 10.0f - notice_h - 10.0f;
        // At least 1 however small the card, so bar() never divides by zero.
        const int fit = std::max(1, static_cast<int>((bottom - top) / pitch));
        const auto& rows = c_.rows();
        const int first = c_.first_row();
        const int shown = std::min(fit, static_cast<int>(rows.size()) - first);
        GameObject* list = ui_build::panel("Rows", card_, true);
        for (int i = 0; i < shown; ++i)
            row(list, rows[first + i], top + pitch * static_cast<float>(i), row_h);
        eng::Text* notice =
            ui_build::text("Notice", card_, c_.notice(),
                           at(60.0f, bottom + 10.0f, card_width - 120.0f, notice_h), 26);
        notice->color = {1.0f, 0.85f, 0.4f, 1.0f};
        bar(card_height - 18.0f - bar_h, bar_h, fit, static_cast<int>(rows.size()));
        return shown;
    }

  private:
    void tabs(float top, float h) {
        // A tab's index is compared with the number of the current page, so this order must match
        // SettingsPage. The second string names the controller operation a press runs.
        static constexpr std::array<std::pair<const char*, const char*>, 4> pages = {
            {{"AUDIO", "ShowAudio"},
             {"VIDEO", "ShowVideo"},
             {"CONTROLS", "ShowControls"},
             {"ACCESSIBILITY", "ShowAccessibility"}}};
        constexpr float w = 400.0f, gap = 20.0f;
        // Centres four tabs and three gaps, 1660 units in all: on a card 1890 wide the first
        // starts at 115.
        const float left = (card_width - 4.0f * w - 3.0f * gap) / 2.0f;
        GameObject* row = ui_build::panel("Tabs", card_, true);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const auto [label, op] = pages[i];
            eng::Button* tab = card_button(label, row, label,
                                           at(left + static_cast<float>(i) * (w + gap), top, w, h));
            tab->game_object().get_component<eng::Image>()->color =
                static_cast<int>(c_.page()) == static_cast<int>(i) ? current_tab_colour
                                                                   : tab_colour;
            tab->on_click.add_listener(eng::persistent_call(c_, op));
        }
    }

    void row(GameObject* list, const SettingRow& r, float top, float h) {
        GameObject* obj = ui_build::panel(r.name, list, true, at(0.0f, top, card_width, h));
        eng::Text* label =
            ui_build::text("Label", obj, r.label, at(60.0f, 0.0f, control_x - 80.0f, h), 28);
        label->alignment = eng::TextAnchor::middle_left;
        switch (r.kind) {
            case SettingRow::Kind::slider:
                slider(obj, r, h);
                break;
            case SettingRow::Kind::toggle:
                toggle(obj, r, h);
                break;
            case SettingRow::Kind::choice:
                choice(obj, r, h);
                break;
            case SettingRow::Kind::binding:
                binding(obj, r, h);
                break;
        }
    }

    void slider(GameObject* obj, const SettingRow& r, float h) {
        const float bar = 36.0f;
        eng::Slider* s = ui_build::slider(
            "Slider", obj, at(control_x + bar / 2.0f, (h - bar) / 2.0f, 700.0f, bar));
        // The range goes in before the value, so the value is not held against the default range.
        // The value goes in without notice and before the listener is added, so laying out the
        // screen writes nothing back to the setting.
        s->set_min_value(r.min);
        s->set_max_value(r.max);
        s->set_value_without_notify(r.value());
        s->on_value_changed.add_listener(r.set);
    }

    void toggle(GameObject* obj, const SettingRow& r, float h) {
        const float box = std::min(h, 60.0f * s_);
        eng::Toggle* t =
            ui_build::toggle("Toggle", obj, "", at(control_x, (h - box) / 2.0f, box, box));
        // The setting is a float: any value but 0 shows as on, and a press writes exactly 1 or 0.
        t->set_is_on_without_notify(r.value() != 0.0f);
        t->on_value_changed.add_listener([set = r.set](bool on) { set(on ? 1.0f : 0.0f); });
    }

    void choice(GameObject* obj, const SettingRow& r, float h) {
        const float arrow = h;
        const float value_w = 440.0f;
        // Makes the press handler for one arrow, with `by` as -1 or +1. The value beside the
        // arrows is plain text, so Refresh is called after the step for the new one to show. The
        // controller is looked up only then, in case the step ended it.
        auto step = [self = self_, step = r.step](int by) {
            return [self, step, by] {
                step(by);
                if (Zorva_Settings* c = self.get())
                    c->Refresh();
            };
        };
        card_button("Previous", obj, "<", at(control_x, 0.0f, arrow, h), 30)
            ->on_click.add_listener(step(-1));
        ui_build::text("Value", obj, r.shown(), at(control_x + arrow + 10.0f, 0.0f, value_w, h),
                       28);
        card_button("Next", obj, ">", at(control_x + arrow + value_w + 20.0f, 0.0f, arrow, h), 30)
            ->on_click.add_listener(step(+1));
    }

    void binding(GameObject* obj, const SettingRow& r, float h) {
        const eng::InputBindings& b = eng::Input::current().bindings();
        constexpr float w = 340.0f, gap = 20.0f;
        // The slot equal to key_slots is the controller's and lower ones index keys(); the three
        // names here and the loop's bound fit a key_slots of 2.
        static constexpr std::array<const char*, 3> names = {"Key 1", "Key 2", "Controller"};
        for (int slot = 0; slot < 3; ++slot) {
            const bool controller = slot == eng::InputBindings::key_slots;
            std::string label;
            if (c_.capturing(r.action, slot))
                label = controller ? "Press a button" : "Press a key";
            else
                label = binding_display_name(controller ? b.pad(r.action) : b.keys(r.action)[slot],
                                             controller);
            eng::Button* button =
                card_button(names[slot], obj, label,
                            at(control_x + static_cast<float>(slot) * (w + gap), 0.0f, w, h));
            // Action and slot are copied in, as the handler outlives this pass.
            button->on_click.add_listener([self = self_, action = r.action, slot] {
                if (Zorva_Settings* c = self.get())
                    c->BeginCapture(action, slot);
            });
        }
    }

    void bar(float top, float h, int fit, int total) {
        if (c_.page() == SettingsPage::Controls)
            card_button("ResetControlsBtn", card_, "RESET CONTROLS", at(60.0f, top, 480.0f, h))
                ->on_click.add_listener(eng::persistent_call(c_, "ResetControls"));
        if (total > fit) {
            // Rounds up, so a part-filled page counts: 12 rows at 5 a page make 3. The page number
            // rounds down, so first row 5 shows as 2 / 3, and so would row 7.
            const int pages = (total + fit - 1) / fit;
            const int page = c_.first_row() / fit + 1;
            const float arrow = h, text_w = 200.0f;
            const float left = (card_width - text_w) / 2.0f - arrow - 10.0f;
            card_button("PreviousBtn", card_, "<", at(left, top, arrow, h), 30)
                ->on_click.add_listener(eng::persistent_call(c_, "PreviousRows"));
            ui_build::text("PageText", card_, fmt::format("{} / {}", page, pages),
                           at(left + arrow + 10.0f, top, text_w, h), 28);
            card_button("NextBtn", card_, ">", at(left + arrow + text_w + 20.0f, top, arrow, h), 30)
                ->on_click.add_listener(eng::persistent_call(c_, "NextRows"));
        }
        card_button("BackBtn", card_, "BACK", at(card_width - 60.0f - 320.0f, top, 320.0f, h))
            ->on_click.add_listener(eng::persistent_call(c_, "Back"));
    }

    Zorva_Settings& c_;
    GameObject* card_;
    float s_;
    float card_width = 0.0f, card_height = 0.0f;
    // For listeners: get() is tested for null there, in case the controller has gone by the time
    // of a press.
    eng::Ref<Zorva_Settings> self_;
};

}  // namespace

Zorva_Settings* build_settings_screen(GameObject* canvas) {
    GameObject* dialog = ui_build::panel("SettingsMenu", canvas, false);
    ui_build::backdrop(dialog);
    eng::Image* card = ui_build::image("Card", dialog, card_colour, {});
    card->game_object().get_component<eng::RectTransform>()->size_delta =
        eng::Vector2(-2.0f * card_margin);
    auto* settings = dialog->add_component<Zorva_Settings>();
    settings->Card = &card->game_object();
    // Captures nothing and takes the controller as its argument, so the stored callback holds no
    // pointer that could go stale. With the card gone it reports 0 rows.
    settings->Layout = [](Zorva_Settings& c) {
        GameObject* card = c.Card.get();
        return card ? CardLayout(c, card).build() : 0;
    };
    return settings;
}

void build_main_menu_settings(Zorva_MainMenu& menu, GameObject* canvas) {
    GameObject* column = GameObject::find("Canvas/Buttons");
    // Built before the column is checked: without the column the menu still gets its screen, and
    // only the button is left out.
    Zorva_Settings* settings = build_settings_screen(canvas);
    menu.SettingsScreen = &settings->game_object();
    // The front end's music follows the music setting by itself (front_end_music.hpp).
    if (GameObject* click = GameObject::find("Sounds/ButtonSFX"))
        if (auto* source = click->get_component<eng::AudioSource>()) {
            // The source starts at the current effects volume and joins the controller's list of
            // effect sources; a menu without this sound skips both quietly.
            source->set_volume(GameSettings::Instance().get(GameSettings::EffectsVolume));
            settings->EffectSources.push_back(source);
        }
    if (column == nullptr) {
        eng::log::error("MainMenu: no \"Canvas/Buttons\" column; the settings have no button");
        return;
    }
    eng::Button* open = ui_build::button("SettingsBtn", column, "SETTINGS",
                                         {{1.0f, 1.0f}, {-230.0f, -290.0f}, {300.0f, 80.0f}});
    if (auto* caption = open->game_object().get_component_in_children<eng::Text>())
        caption->font_size = 34;
    open->on_click.add_listener(eng::set_active_call(settings->game_object(), true));
}
