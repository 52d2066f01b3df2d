/*
 * Checks the fill amount of images and the splitting of rich text into styled runs. The parser is
 * tested directly with a base colour, which text outside colour tags keeps. A Text component is
 * then checked to use its own colour as that base and to leave tags as they are when rich text is
 * off.
 */
#include <nlohmann/json.hpp>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace eng;

namespace {

// Code that adds to or subtracts from the fill can overshoot, so the setter must hold it within 0
// to 1.
TEST(Image, FillAmountIsClampedOnEveryWrite) {
    World world;
    auto* bar = create_ui_object("Health")->add_component<Image>();
    bar->type = ImageType::filled;
    bar->set_fill_amount(bar->fill_amount() + 100.0f);
    EXPECT_EQ(bar->fill_amount(), 1.0f);
    bar->set_fill_amount(0.01f);
    // 0.01 - 0.045 is below zero, so the stored value must be 0.
    bar->set_fill_amount(bar->fill_amount() - 0.045f);
    EXPECT_EQ(bar->fill_amount(), 0.0f);
    bar->set_fill_amount(0.4f);
    EXPECT_FLOAT_EQ(bar->fill_amount(), 0.4f);
    // NaN fails every ordered comparison, so a plain range check could let it through; it has to
    // become 0.
    bar->set_fill_amount(std::nanf(""));
    EXPECT_EQ(bar->fill_amount(), 0.0f);
    // The inspector writes through the same clamp.
    const FieldInfo* f = bar->class_info().find_field("fillAmount");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->set(*bar, nlohmann::json(7.5)), "");
    EXPECT_EQ(bar->fill_amount(), 1.0f);
}

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
    const Color base = colors::white;
    const auto runs =
        parse_rich_text("Get <color=#ff0000>100</color> coins, <color=red>now</color>!", base);
    // Two coloured words and the three plain pieces around them make five runs. The hex and the
    // named red give equal colours.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0], (TextRun{"Get ", base}));
    EXPECT_EQ(runs[1], (TextRun{"100", colors::red}));
    EXPECT_EQ(runs[2], (TextRun{" coins, ", base}));
    EXPECT_EQ(runs[3], (TextRun{"now", colors::red}));
    EXPECT_EQ(runs[4], (TextRun{"!", base}));
}

TEST(RichText, NestingStylesAndMalformedTags) {
    const Color base = colors::black;
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // After text and colour, a run lists bold, italic and size. An eight-digit hex colour ends in
    // alpha: 80 is 128 of 255.
    const Case cases[] = {
        // Nested colours return to the outer one.
        {"<color=#00ff00>a<color=blue>b</color>c</color>",
         {{"a", colors::green}, {"b", colors::blue}, {"c", colors::green}}},
        // Bold and size with a colour; alpha in the hex form.
        {"<b>x<size=30><color=#ffffff80>y</color></size></b>",
         {{"x", base, true}, {"y", Color::from_bytes(255, 255, 255, 128), true, false, 30}}},
        // Unknown names, a stray closing tag and a lone < stay text.
        {"<color=nope>a</color> 1 < 2", {{"<color=nope>a</color> 1 < 2", base}}},
        // An open tag runs to the end.
        {"<i>lean", {{"lean", base, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_rich_text(c.text, base), c.runs);
    }
}

TEST(Text, RunsFollowTheRichTextSwitch) {
    World world;
    auto* t = create_ui_object("Label")->add_component<Text>();
    t->text = "<color=red>GO</color>";
    t->color = colors::yellow;
    EXPECT_EQ(t->displayed_text(), "GO");
    ASSERT_EQ(t->runs().size(), 1u);
    EXPECT_EQ(t->runs()[0].color, colors::red);
    // The text itself is unchanged, so the runs must follow the switch: the tags are shown and the
    // component's yellow applies.
    t->rich_text = false;
    EXPECT_EQ(t->displayed_text(), "<color=red>GO</color>");
    EXPECT_EQ(t->runs()[0].color, colors::yellow);
}

}  // namespace
