/*
 * Keeps the options, the chosen index and whether the list is open. Setting a value goes through
 * assign, which clamps it, refreshes the caption and only then notifies listeners. A click here
 * just toggles the list; the event system uses item_at to turn a release over a row into
 * set_value.
 */
#include "engine/ui/dropdown.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

void Dropdown::describe(ClassDescriber& d) {
    Selectable::describe(d);
    d.property("value", &Dropdown::value, &Dropdown::set_value);
    d.readonly("selectedText", &Dropdown::selected_text);
    d.readonly("expanded", &Dropdown::is_expanded);
}

void Dropdown::on_disable() {
    Selectable::on_disable();
    // Closed here so that the list does not reappear open when the control is enabled again.
    expanded_ = false;
}

void Dropdown::add_options(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options_.push_back({t, nullptr});
    refresh_shown_value();
}

void Dropdown::add_options(const std::vector<DropdownOption>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    refresh_shown_value();
}

void Dropdown::clear_options() {
    options_.clear();
    // Returns to index 0 without invoking on_value_changed, even if another option was selected.
    value_ = 0;
    refresh_shown_value();
}

void Dropdown::assign(int index, bool notify) {
    // With no options last is 0, which keeps the clamp range valid and gives value 0; with three
    // options, index 7 becomes 2.
    const int last = std::max(static_cast<int>(options_.size()) - 1, 0);
    const int next = std::clamp(index, 0, last);
    const bool changed = next != value_;
    value_ = next;
    refresh_shown_value();
    if (changed && notify)
        on_value_changed.invoke(value_);
}

void Dropdown::set_value(int index) {
    assign(index, true);
}

void Dropdown::set_value_without_notify(int index) {
    assign(index, false);
}

std::string Dropdown::selected_text() const {
    return value_ < static_cast<int>(options_.size()) ? options_[value_].text : std::string();
}

void Dropdown::refresh_shown_value() {
    if (Text* t = caption_text.get())
        t->text = selected_text();
    if (Image* img = caption_image.get())
        img->sprite = value_ < static_cast<int>(options_.size()) ? options_[value_].image : nullptr;
}

void Dropdown::show() {
    if (is_interactable() && !options_.empty())
        expanded_ = true;
}

void Dropdown::hide() {
    expanded_ = false;
}

Rect Dropdown::item_screen_rect(int index) const {
    const RectTransform* rt = rect_transform();
    if (!rt)
        return Rect{};
    const Rect r = rt->screen_rect();
    // Rows go downward as y decreases: for a control at y 500 and 40 high, row 0 starts at 460 and
    // row 2 at 380.
    return Rect(r.x, r.y - r.height * static_cast<float>(index + 1), r.width, r.height);
}

int Dropdown::item_at(const Vector2& p) const {
    if (!expanded_)
        return -1;
    for (int i = 0; i < static_cast<int>(options_.size()); ++i)
        if (item_screen_rect(i).contains(p))
            return i;
    return -1;
}

void Dropdown::on_pointer_click(const PointerEvent&) {
    if (expanded_)
        hide();
    else
        show();
}

}  // namespace eng
