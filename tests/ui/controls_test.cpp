/*
 * Checks buttons, sliders, toggles and dropdowns, mostly through the pointer events a player would
 * cause. The current EventSystem finds the element under a canvas position and passes the press,
 * move or release to its control. Button listeners append names to a shared list, so a test sees
 * which controls reacted and in what order. Other controls report changes to lists local to their
 * test. Each clickable object carries an Image, the graphic that the pointer hits.
 */
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace eng;

namespace {

// Adds to the UI fixture a record of button calls, which tests clear between steps.
struct Controls : ui_test::UiFixture {
    std::vector<std::string> calls;

    Button* make_button(const char* name, GameObject* parent, Vector2 center,
                        Vector2 size = {200.0f, 80.0f}) {
        GameObject* obj = make_box(name, parent, center, size);
        obj->add_component<Image>();
        auto* b = obj->add_component<Button>();
        // The listener keeps the name as a pointer, so it must outlive the button; string literals
        // do.
        b->on_click.add_listener([this, name] { calls.push_back(name); });
        return b;
    }
};

// Covers both ways to fire a button, a pointer click and a direct press(). Neither may call
// listeners while the button is not interactable or its object is inactive.
TEST_F(Controls, ButtonListenersRunInAttachOrderOnlyWhenInteractableAndActive) {
    Button* b = make_button("Play", canvas_obj, {960.0f, 540.0f});
    b->on_click.add_listener([this] { calls.push_back("second"); });
    b->on_click.add_listener([this] { calls.push_back("third"); });
    EventSystem::current().click({960.0f, 540.0f});
    EXPECT_EQ(calls, (std::vector<std::string>{"Play", "second", "third"}));

    calls.clear();
    b->set_interactable(false);
    EventSystem::current().click({960.0f, 540.0f});
    b->press();
    EXPECT_TRUE(calls.empty());

    b->set_interactable(true);
    b->game_object().set_active(false);
    EventSystem::current().click({960.0f, 540.0f});
    b->press();
    EXPECT_TRUE(calls.empty());

    b->game_object().set_active(true);
    // The object is active again here, so the disabled component alone must stop the press.
    b->set_enabled(false);
    b->press();
    EXPECT_TRUE(calls.empty());
}

TEST_F(Controls, ClickNeedsPressAndReleaseOverTheSameControl) {
    make_button("A", canvas_obj, {300.0f, 300.0f});
    make_button("B", canvas_obj, {900.0f, 300.0f});
    auto& es = EventSystem::current();
    // Pressed on A and released on B, so neither counts as clicked.
    es.pointer_down(0, {300.0f, 300.0f});
    es.pointer_up(0, {900.0f, 300.0f});
    EXPECT_TRUE(calls.empty());
    // Two fingers at once, each on its own button.
    es.pointer_down(1, {300.0f, 300.0f});
    // Each pointer id keeps its own pressed control, so the second press does not replace the
    // first.
    es.pointer_down(2, {900.0f, 300.0f});
    es.pointer_up(2, {900.0f, 300.0f});
    es.pointer_up(1, {300.0f, 300.0f});
    // Clicks fire on release, so B comes first although A was pressed first.
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
}

TEST_F(Controls, PointerGoesToTheTopmostElement) {
    make_button("Under", canvas_obj, {960.0f, 540.0f});
    // A later sibling is drawn over an earlier one.
    make_button("Over", canvas_obj, {960.0f, 540.0f});
    EventSystem::current().click({960.0f, 540.0f});
    // Just one button hears the click; it does not pass on to the one beneath.
    EXPECT_EQ(calls, std::vector<std::string>{"Over"});

    // A canvas with a higher sort order is over both, whatever the hierarchy.
    calls.clear();
    // The two earlier buttons are on the fixture's canvas, so sort order 5 has to beat sibling
    // order.
    GameObject* popup = make_canvas("Popup", 5);
    make_button("Popup button", popup, {960.0f, 540.0f});
    EventSystem::current().click({960.0f, 540.0f});
    EXPECT_EQ(calls, std::vector<std::string>{"Popup button"});

    // A plain image on top keeps the pointer from the buttons under it.
    calls.clear();
    // Covers the whole 1920 x 1080 area on the highest canvas but has no control, so a click there
    // ends without a listener.
    GameObject* blocker =
        make_box("Blocker", make_canvas("Top", 9), {960.0f, 540.0f}, {1920.0f, 1080.0f});
    blocker->add_component<Image>();
    EventSystem::current().click({960.0f, 540.0f});
    EXPECT_TRUE(calls.empty());
    // The raycast returns the graphic that was hit, whether or not it has a control.
    EXPECT_EQ(EventSystem::current().raycast({960.0f, 540.0f}), blocker->get_component<Image>());
    // Unless it is no raycast target.
    blocker->get_component<Image>()->raycast_target = false;
    // With the blocker passed over, the next hit is the popup at order 5, not the buttons below
    // it.
    EventSystem::current().click({960.0f, 540.0f});
    EXPECT_EQ(calls, std::vector<std::string>{"Popup button"});
}

// Sets apart two switches of a group: blocks_raycasts decides whether the pointer hits its
// elements, interactable whether its controls respond.
TEST_F(Controls, NonBlockingCanvasGroupLetsThePointerThrough) {
    make_button("Back", canvas_obj, {960.0f, 540.0f});
    GameObject* overlay = make_canvas("Overlay", 3);
    auto* group = overlay->add_component<CanvasGroup>();
    // The panel's image covers the canvas, so Back is reachable only if the group lets the pointer
    // through both the panel and Front.
    GameObject* panel = make_box("Panel", overlay, {960.0f, 540.0f}, {1920.0f, 1080.0f});
    panel->add_component<Image>();
    make_button("Front", panel, {960.0f, 540.0f});

    EventSystem::current().click({960.0f, 540.0f});
    EXPECT_EQ(calls, std::vector<std::string>{"Front"});

    calls.clear();
    // Set on the overlay's root, the switch must also reach the panel and the button nested inside
    // it.
    group->blocks_raycasts = false;
    EventSystem::current().click({960.0f, 540.0f});
    EXPECT_EQ(calls, std::vector<std::string>{"Back"});

    // A group that is not interactable disables its controls; they still block.
    calls.clear();
    group->blocks_raycasts = true;
    group->interactable = false;
    // The button's own flag was never changed; it reads as not interactable because of the group
    // two levels up.
    auto* front = panel->transform().child(0)->game_object().get_component<Button>();
    EXPECT_FALSE(front->is_interactable());
    EventSystem::current().click({960.0f, 540.0f});
    // Empty means that Front did not respond and that the click did not fall through to Back
    // either.
    EXPECT_TRUE(calls.empty());

    // A child group that ignores its parents is interactable again.
    auto* own = front->game_object().add_component<CanvasGroup>();
    // The search for groups stops at this one, so the overlay's group no longer counts.
    own->ignore_parent_groups = true;
    EXPECT_TRUE(front->is_interactable());
}

TEST_F(Controls, SliderClampsRoundsAndReportsChanges) {
    GameObject* obj = make_box("Volume", canvas_obj, {960.0f, 540.0f}, {400.0f, 40.0f});
    obj->add_component<Image>();
    GameObject* fill = create_ui_object("Fill", obj);
    auto* s = obj->add_component<Slider>();
    // The slider shows its value by moving the right anchor of this rect, from 0 to 1 across the
    // bar.
    s->fill_rect = fill->get_component<RectTransform>();
    std::vector<float> heard;
    s->on_value_changed.add_listener([&](float v) { heard.push_back(v); });

    s->set_value(0.25f);
    s->set_value(0.25f);  // no change, no call
    s->set_value(3.0f);
    EXPECT_EQ(s->value(), 1.0f);
    // Listeners hear the clamped value, 1 and not 3, and nothing for the repeated 0.25.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(fill->get_component<RectTransform>()->anchor_max.x, 1.0f);

    s->set_max_value(10.0f);
    // From here values are rounded to whole numbers within 0 to 10, so 6.6 becomes 7.
    s->set_whole_numbers(true);
    s->set_value(6.6f);
    EXPECT_EQ(s->value(), 7.0f);
    // Pressed a quarter along the bar (2.5 rounds up), then dragged to four fifths.
    EventSystem::current().pointer_down(0, {860.0f, 540.0f});
    EXPECT_EQ(s->value(), 3.0f);
    // 1080 lies 320 along the bar: 320 / 400 * 10 = 8, and the fill's anchor follows to 0.8.
    EventSystem::current().pointer_move(0, {1080.0f, 540.0f});
    EventSystem::current().pointer_up(0, {1080.0f, 540.0f});
    EXPECT_EQ(s->value(), 8.0f);
    EXPECT_NEAR(fill->get_component<RectTransform>()->anchor_max.x, 0.8f, 1e-6f);
}

TEST_F(Controls, TogglesInAGroupAreExclusive) {
    auto* group = canvas_obj->add_component<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        GameObject* obj =
            make_box("T", canvas_obj, {200.0f + 300.0f * i, 100.0f}, {100.0f, 100.0f});
        obj->add_component<Image>();
        auto* t = obj->add_component<Toggle>();
        // The first toggle starts on, and states are set before joining the group, so the group
        // begins with exactly one on.
        t->set_is_on(i == 0);
        t->set_group(group);
        toggles.push_back(t);
    }
    std::vector<bool> second_heard;
    toggles[1]->on_value_changed.add_listener([&](bool on) { second_heard.push_back(on); });
    // The centres are at x = 200, 500 and 800, so this click hits the second toggle and must turn
    // the first one off.
    EventSystem::current().click({500.0f, 100.0f});
    EXPECT_FALSE(toggles[0]->is_on());
    EXPECT_TRUE(toggles[1]->is_on());
    EXPECT_FALSE(toggles[2]->is_on());
    // The only one on cannot be clicked off.
    EventSystem::current().click({500.0f, 100.0f});
    EXPECT_TRUE(toggles[1]->is_on());
    // The refused click reports nothing; the listener has heard just the one change.
    EXPECT_EQ(second_heard, std::vector<bool>{true});
    // With this allowed, clicking the toggle that is on leaves the group with none on.
    group->allow_switch_off = true;
    EventSystem::current().click({500.0f, 100.0f});
    EXPECT_FALSE(group->any_toggles_on());
}

TEST_F(Controls, DropdownSelectsFromItsOpenList) {
    GameObject* obj = make_box("Attack", canvas_obj, {960.0f, 800.0f}, {300.0f, 60.0f});
    obj->add_component<Image>();
    GameObject* label = create_ui_object("Label", obj);
    auto* caption = label->add_component<Text>();
    auto* dd = obj->add_component<Dropdown>();
    dd->caption_text = caption;
    dd->add_options(std::vector<std::string>{"Melee", "Shoot", "Special"});
    std::vector<int> heard;
    dd->on_value_changed.add_listener([&](int v) { heard.push_back(v); });
    // Adding options shows the first one in the caption, without a choice being made.
    EXPECT_EQ(caption->text, "Melee");

    auto& es = EventSystem::current();
    es.click({960.0f, 800.0f});
    ASSERT_TRUE(dd->is_expanded());
    // Row 2 lies two control heights below the control.
    es.click({960.0f, 800.0f - 60.0f * 2});
    EXPECT_FALSE(dd->is_expanded());
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(caption->text, "Shoot");
    // A click off the list closes it and selects nothing.
    es.click({960.0f, 800.0f});
    // The click before this one opened the list again, so this one tests closing without a choice.
    es.click({100.0f, 100.0f});
    EXPECT_FALSE(dd->is_expanded());
    // Three options give indices 0 to 2, so 9 is clamped to 2.
    dd->set_value(9);
    EXPECT_EQ(dd->value(), 2);
    // One call for the row chosen and one for the clamped value; opening and closing the list adds
    // none.
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

}  // namespace
