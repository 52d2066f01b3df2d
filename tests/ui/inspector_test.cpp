/*
 * Checks that live UI elements can be listed as JSON, read and written through described fields
 * found by name, and clicked by sending an operation name. Each test builds its elements under the
 * fixture's canvas and compares the JSON or the component state with what was set. A field write
 * reports its outcome as a string, empty when it was accepted.
 */
#include "engine/core/field_codec.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_inspector.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace eng;

namespace {

using Inspector = ui_test::UiFixture;

TEST_F(Inspector, ListsActiveElementsInHierarchyOrderWithTheirState) {
    GameObject* hud = create_ui_object("HUD", canvas_obj);
    auto* health = create_ui_object("Health", hud)->add_component<Image>();
    health->color = colors::red;
    health->set_fill_amount(0.5f);
    health->sprite = Sprite::create("bar", Texture::solid("bar", 4, 4, colors::white));
    auto* label = create_ui_object("Coins", hud)->add_component<Text>();
    label->text = "<color=yellow>12</color>";
    GameObject* pause = create_ui_object("Pause", hud);
    pause->add_component<Button>()->set_interactable(false);
    GameObject* hidden = create_ui_object("Hidden", hud);
    hidden->add_component<Text>();
    hidden->set_active(false);

    const nlohmann::json list = list_ui_elements();
    // Six objects exist, but HUD carries no control of its own and Hidden is inactive, so four
    // entries remain. The assert stops the test before the indexing below could run past the end.
    ASSERT_EQ(list.size(), 4u);  // canvas, image, text, button
    EXPECT_EQ(list[0]["kind"], "Canvas");
    EXPECT_EQ(list[1]["path"], "Canvas/HUD/Health");
    EXPECT_EQ(list[1]["kind"], "Image");
    EXPECT_EQ(list[1]["fill"], 0.5);
    EXPECT_EQ(list[1]["color"], "#FF0000FF");
    EXPECT_EQ(list[1]["sprite"], "bar");
    // The listed text is what a player reads: the colour tags around 12 are stripped.
    EXPECT_EQ(list[2]["text"], "12");
    EXPECT_EQ(list[3]["kind"], "Button");
    EXPECT_EQ(list[3]["interactable"], false);
}

TEST_F(Inspector, DescribedFieldsReadAndWriteElementState) {
    auto* text = create_ui_object("T", canvas_obj)->add_component<Text>();
    auto* slider = create_ui_object("S", canvas_obj)->add_component<Slider>();
    const ClassInfo& ti = text->class_info();
    ASSERT_NE(ti.find_field("color"), nullptr);
    EXPECT_EQ(ti.find_field("color")->set(*text, nlohmann::json("#00FF00")), "");
    EXPECT_EQ(text->color, colors::green);
    // Six hex digits were written and eight come back, because a colour given without alpha
    // becomes opaque.
    EXPECT_EQ(ti.find_field("color")->get(*text), "#00FF00FF");
    EXPECT_NE(ti.find_field("color")->set(*text, nlohmann::json("green-ish")), "");
    EXPECT_EQ(ti.find_field("text")->set(*text, nlohmann::json("Hi")), "");
    EXPECT_EQ(text->text, "Hi");

    const FieldInfo* value = slider->class_info().find_field("value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->set(*slider, nlohmann::json(4.0)), "");
    // The write of 4.0 is accepted, not refused, and the slider clamps it to its upper limit of 1.
    EXPECT_EQ(value->get(*slider), 1.0);
    EXPECT_EQ(slider->class_info().find_field("interactable")->get(*slider), true);
}

TEST_F(Inspector, ClickByOperationNameGoesThroughTheControl) {
    auto* button = create_ui_object("B", canvas_obj)->add_component<Button>();
    int presses = 0;
    button->on_click.add_listener([&] { ++presses; });
    EXPECT_EQ(button->game_object().send_message("OnPointerClick"), 1);
    button->set_interactable(false);
    // The disabled button still gets the message, but the count stays at 1.
    button->game_object().send_message("OnPointerClick");
    EXPECT_EQ(presses, 1);
}

}  // namespace
