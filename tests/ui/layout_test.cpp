/*
 * Checks how anchors, pivots, offsets, scale and the canvas factor combine into a rectangle in
 * screen pixels, and how the screen reports its safe area and display mode. Coordinates start at
 * the bottom-left with y going up, so a rectangle's x and y are its lower left corner. Tests may
 * resize the screen freely, since the fixture sets 1920 x 1080 again before each one.
 */
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace eng;

namespace {

using Layout = ui_test::UiFixture;

// The tolerance absorbs rounding in fractions such as 0.8611111, which times 1080 is only about
// 930.
void expect_rect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-2f);
    EXPECT_NEAR(r.y, y, 1e-2f);
    EXPECT_NEAR(r.width, w, 1e-2f);
    EXPECT_NEAR(r.height, h, 1e-2f);
}

TEST_F(Layout, AnchorsLeavingTheTopStripFree) {
    GameObject* panel = create_ui_object("Panel", canvas_obj);
    auto* rt = panel->get_component<RectTransform>();
    rt->stretch_to_parent();
    rt->anchor_max = {1.0f, 0.8611111f};
    // The top 150 pixels of 1080 are left out.
    expect_rect(rt->screen_rect(), 0.0f, 0.0f, 1920.0f, 930.0f);
}

TEST_F(Layout, PivotPositionSizeAndNesting) {
    GameObject* parent = create_ui_object("Bar", canvas_obj);
    auto* prt = parent->get_component<RectTransform>();
    prt->anchor_min = prt->anchor_max = {1.0f, 1.0f};  // top-right corner
    prt->pivot = {1.0f, 1.0f};
    prt->anchored_position = {-20.0f, -10.0f};
    prt->size_delta = {400.0f, 60.0f};
    // The anchor corner (1920, 1080) plus the offset puts the pivot at (1900, 1070). The pivot is
    // the bar's own top-right corner, so x = 1900 - 400 and y = 1070 - 60.
    expect_rect(prt->screen_rect(), 1500.0f, 1010.0f, 400.0f, 60.0f);

    GameObject* fill = create_ui_object("Fill", parent);
    auto* frt = fill->get_component<RectTransform>();
    frt->stretch_to_parent();
    frt->anchor_max = {0.25f, 1.0f};
    frt->size_delta = {-4.0f, -4.0f};  // a 2-pixel margin all round
    // A quarter of the 400-wide bar is 100 x 60; taking 4 off each side length leaves 96 x 56, set
    // in by 2 from (1500, 1010).
    expect_rect(frt->screen_rect(), 1502.0f, 1012.0f, 96.0f, 56.0f);

    // Scale about the pivot reaches the children.
    parent->transform().set_local_scale({2.0f, 2.0f, 1.0f});
    // The pivot stays at (1900, 1070) while the size doubles, so the bar grows left and down. The
    // child's margin doubles too, from 2 to 4.
    expect_rect(prt->screen_rect(), 1100.0f, 950.0f, 800.0f, 120.0f);
    expect_rect(frt->screen_rect(), 1104.0f, 954.0f, 192.0f, 112.0f);
}

TEST_F(Layout, CanvasScalesFromItsReferenceResolution) {
    auto* canvas = canvas_obj->get_component<Canvas>();
    canvas->reference_resolution = {960.0f, 540.0f};
    GameObject* box = make_box("Box", canvas_obj, {480.0f, 270.0f}, {100.0f, 50.0f});
    auto* rt = box->get_component<RectTransform>();
    // Twice the reference on both sides: twice as big, still centred.
    expect_rect(rt->screen_rect(), 860.0f, 490.0f, 200.0f, 100.0f);

    // A taller screen: the width asks for 2, the height for 4, halfway between is their mean
    // in log space.
    Screen::set_size(1920, 2160);
    canvas->match_width_or_height = 0.0f;
    EXPECT_FLOAT_EQ(canvas->scale_factor(), 2.0f);
    canvas->match_width_or_height = 1.0f;
    EXPECT_FLOAT_EQ(canvas->scale_factor(), 4.0f);
    canvas->match_width_or_height = 0.5f;
    // Halfway between 2 and 4 in log space is 2^1.5, about 2.828; a plain average would give 3.
    EXPECT_NEAR(canvas->scale_factor(), 2.8284271f, 1e-5f);
}

TEST_F(Layout, SafeAreaStaysOnTheScreen) {
    EXPECT_EQ(Screen::safe_area(), Rect(0.0f, 0.0f, 1920.0f, 1080.0f));
    Screen::set_safe_area(Rect(80.0f, 0.0f, 1900.0f, 1080.0f));
    // 80 + 1900 passes the right edge by 60, so the width is cut to 1840 and the left edge stays.
    EXPECT_EQ(Screen::safe_area(), Rect(80.0f, 0.0f, 1840.0f, 1080.0f));
}

TEST_F(Layout, DisplayModeInItsTextForm) {
    EXPECT_EQ(Screen::current_resolution().to_string(), "1920 x 1080 @ 60Hz");
    Screen::set_size(2400, 1080);
    Screen::set_refresh_rate(120);
    EXPECT_EQ(Screen::current_resolution().to_string(), "2400 x 1080 @ 120Hz");
    Screen::set_refresh_rate(0);  // a display that does not say
    EXPECT_EQ(Screen::current_resolution().refresh_rate, 60);
}

}  // namespace
