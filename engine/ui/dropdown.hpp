#pragma once
// A choice among options. A click opens the list (one row per option below the control, each
// as tall as the control); a click on a row selects it and closes the list, a click anywhere
// else just closes it. A change calls on_value_changed with the index and updates the caption.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/event.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"

namespace eng {

struct DropdownOption {
    std::string text;
    SpritePtr image;
};

class Dropdown final : public Selectable {
    ENG_COMPONENT(Dropdown)
    static void describe(ClassDescriber& d);

    void awake() override { refresh_shown_value(); }
    void on_disable() override;

    Ref<Text> caption_text;
    Ref<Image> caption_image;
    Event<int> on_value_changed;

    const std::vector<DropdownOption>& options() const { return options_; }
    void add_options(const std::vector<std::string>& texts);
    void add_options(const std::vector<DropdownOption>& options);
    void clear_options();

    int value() const { return value_; }
    // Clamped to the options; listeners hear of a change only.
    void set_value(int index);
    void set_value_without_notify(int index);
    void refresh_shown_value();
    std::string selected_text() const;

    bool is_expanded() const { return expanded_; }
    void show();
    void hide();
    // Row i of the open list on the screen.
    Rect item_screen_rect(int index) const;
    // The row under a screen point of the open list, or -1.
    int item_at(const Vector2& p) const;

    void on_pointer_click(const PointerEvent& e) override;

  private:
    void assign(int index, bool notify);

    std::vector<DropdownOption> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace eng
