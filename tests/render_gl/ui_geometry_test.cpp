// What the UI painter lays out before anything reaches the GPU: filled image shapes and text
// lines (glyphs from the real font through SDL_ttf; no window needed).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/resources.hpp"
#include "engine/render/gl/font.hpp"
#include "engine/render/gl/image_geometry.hpp"
#include "engine/render/gl/text_layout.hpp"
#include "tests/support/log_watch.hpp"

namespace {

using eng::FillMethod;
using eng::gl::fill_triangles;

// Checks layout results as plain data: triangles for partly filled images, and glyph rectangles
// with their bounds for text. Fill shapes are measured in a unit square, where the area equals the
// filled share of the image. Text goes through parse_rich_text into coloured runs, which the
// layout functions place in a box in pixels with y pointing up. The font tests need a working
// FontLibrary and stop at once without one.
float area(const std::vector<eng::Vector2>& tris) {
    float a = 0.0f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        // Half the cross product of two edges is the triangle's area: edges (1, 0) and (0, 1) give
        // 0.5. The absolute value makes the winding irrelevant, which matters since shapes are
        // built in both directions.
        const eng::Vector2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

TEST(FillShape, CoversTheFillFractionOfTheImageForEveryMethod) {
    const FillMethod methods[] = {FillMethod::horizontal, FillMethod::vertical,
                                  FillMethod::radial90, FillMethod::radial180,
                                  FillMethod::radial360};
    for (FillMethod m : methods)
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false})
                for (float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
                    const auto tris = fill_triangles(m, origin, cw, amount);
                    // Radial fills sweep angles, not areas, except at the quarter marks of a
                    // centred sweep, where symmetry makes the two agree.
                    const bool exact = m == FillMethod::horizontal || m == FillMethod::vertical ||
                                       amount == 0.0f || amount == 1.0f || amount == 0.5f ||
                                       (m == FillMethod::radial360 && amount == 0.25f);
                    // A centred sweep of 0.1 from the middle of an edge turns 36 degrees and
                    // covers 0.5 * 0.5 * 0.5 * tan 36° = 0.091 of the square, not 0.1. Such
                    // amounts skip the area check, but their points must still lie inside the
                    // image.
                    if (exact) {
                        EXPECT_NEAR(area(tris), amount, 1e-4f)
                            << static_cast<int>(m) << " origin " << origin << " cw " << cw
                            << " amount " << amount;
                    }
                    for (const auto& p : tris) {
                        EXPECT_GE(p.x, -1e-5f);
                        EXPECT_LE(p.x, 1.0f + 1e-5f);
                        EXPECT_GE(p.y, -1e-5f);
                        EXPECT_LE(p.y, 1.0f + 1e-5f);
                    }
                }
}

// Origin 1 is the right edge for a horizontal fill, so an amount of 0.3 covers x from 0.7 to 1.
// For the full radial fill, origin 2 is the top.
TEST(FillShape, HorizontalFromTheRightAndClockwiseRadialStartWhereTold) {
    const auto right = fill_triangles(FillMethod::horizontal, 1, true, 0.3f);
    for (const auto& p : right)
        EXPECT_GE(p.x, 0.7f - 1e-5f);
    // A quarter clockwise from the top: the top-right quadrant.
    const auto quarter = fill_triangles(FillMethod::radial360, 2, true, 0.25f);
    for (const auto& p : quarter) {
        EXPECT_GE(p.x, 0.5f - 1e-5f);
        EXPECT_GE(p.y, 0.5f - 1e-5f);
    }
}

struct TextLayoutTest : testing::Test {
    eng::gl::FontLibrary fonts;
    void SetUp() override { ASSERT_TRUE(fonts.ok()) << "no font"; }
    // Lays out at 20 pixels in white. Colour tags in the text override the white for the glyphs
    // they enclose.
    eng::gl::TextLayout lay(const std::string& text, eng::Rect box, eng::TextAnchor anchor,
                            bool wrap = true) {
        eng::gl::TextStyle s;
        s.pixel_size = 20;
        s.alignment = anchor;
        s.wrap = wrap;
        return eng::gl::layout_text(fonts, eng::parse_rich_text(text, eng::colors::white), box, s);
    }
};

TEST_F(TextLayoutTest, WrapsWordsInsideTheWidth) {
    const eng::Rect box{10, 0, 150, 400};
    const auto l =
        lay("the quick brown fox jumps over the lazy dog", box, eng::TextAnchor::upper_left);
    EXPECT_GE(l.lines, 3);
    for (const auto& g : l.glyphs) {
        EXPECT_GE(g.rect.x, box.x);
        EXPECT_LE(g.rect.x + g.rect.width, box.x + box.width + 2.0f);  // glyph overhang
    }
    // The same text without wrapping stays on one line and runs past the box, which shows that the
    // breaks above came from the width.
    const auto one =
        lay("the quick brown fox jumps over the lazy dog", box, eng::TextAnchor::upper_left, false);
    EXPECT_EQ(one.lines, 1);
    EXPECT_GT(one.bounds.width, box.width);
}

TEST_F(TextLayoutTest, AlignsLinesByTheAnchor) {
    const eng::Rect box{0, 0, 400, 200};
    const auto right = lay("Coins", box, eng::TextAnchor::lower_right);
    EXPECT_NEAR(right.bounds.x + right.bounds.width, 400.0f, 1.0f);
    // With y upwards, the bottom of the box is 0, and text anchored at the top has its upper edge
    // at 200.
    EXPECT_NEAR(right.bounds.y, 0.0f, 1.0f);
    const auto mid = lay("Coins", box, eng::TextAnchor::middle_center);
    EXPECT_NEAR(mid.bounds.center().x, 200.0f, 1.0f);
    EXPECT_NEAR(mid.bounds.center().y, 100.0f, 1.0f);
    const auto top = lay("Coins\nand more", box, eng::TextAnchor::upper_left);
    EXPECT_EQ(top.lines, 2);
    EXPECT_NEAR(top.bounds.y + top.bounds.height, 200.0f, 1.0f);
}

TEST_F(TextLayoutTest, ColourRunsColourTheirGlyphs) {
    const auto l =
        lay("ab<color=#ff0000>cd</color>e", {0, 0, 400, 50}, eng::TextAnchor::upper_left);
    // The tags yield no glyphs, so the five letters have the indices 0 to 4 and the red ones are 2
    // and 3.
    ASSERT_EQ(l.glyphs.size(), 5u);
    EXPECT_EQ(l.glyphs[1].color, eng::colors::white);
    EXPECT_EQ(l.glyphs[2].color, eng::colors::red);
    EXPECT_EQ(l.glyphs[3].color, eng::colors::red);
    EXPECT_EQ(l.glyphs[4].color, eng::colors::white);
    EXPECT_LT(l.glyphs[1].rect.x, l.glyphs[2].rect.x);
}

}  // namespace

// The asked size is an upper limit and the normal size a lower one. Between them the layout takes
// the largest size whose line fits, and at the lower limit it lets the line overflow.
TEST_F(TextLayoutTest, ALargerSizeShrinksToItsBoxButNeverBelowTheNormalSize) {
    struct Case {
        float box_width;
        int asked, normal;
        bool shrinks, fits;
    };
    const Case cases[] = {
        {1000.0f, 30, 20, false, true},  // room for the larger size
        {150.0f, 30, 20, true, true},    // the largest size that fits
        {40.0f, 30, 20, true, false},    // not even the normal size fits: the normal size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box_width);
        const eng::Rect box{0, 0, c.box_width, 40};
        eng::gl::TextStyle s;
        s.pixel_size = c.asked;
        s.wrap = false;
        const auto runs = eng::parse_rich_text("PLAY LEVELS", eng::colors::white);
        const auto l = eng::gl::layout_text_fitted(fonts, runs, box, s, c.normal);
        // The size used is read from the face of the first glyph. An empty layout gives 0 and
        // fails the check against the normal size.
        const int drawn = l.glyphs.empty() ? 0 : l.glyphs.front().face->pixel_size();
        EXPECT_EQ(drawn < c.asked, c.shrinks) << drawn;
        EXPECT_GE(drawn, c.normal);
        EXPECT_EQ(l.bounds.width <= box.width + 1.0f, c.fits) << l.bounds.width;
        // Laying the same runs out one size up and finding them too wide proves that the chosen
        // size is the largest that fits.
        if (c.shrinks && c.fits) {
            s.pixel_size = drawn + 1;
            EXPECT_GT(eng::gl::layout_text(fonts, runs, box, s).bounds.width, box.width + 1.0f)
                << "one size larger would not fit";
        }
    }
}

// Each face's atlas holds the printable ASCII and Latin-1 characters at every size up to the
// largest that fits the 2048-texel limit every GLES 3 device has, in every style, and is sized
// to them: at least a quarter of it is glyphs.
TEST(FontAtlas, EverySizeHoldsItsCharactersAndTakesLittleMoreThanTheyNeed) {
    // Created before the fonts, so that it sees warnings from every atlas filled below.
    test::LogWatch log;
    eng::gl::FontLibrary fonts;
    ASSERT_TRUE(fonts.ok()) << "no font";
    for (int size : {8, 20, 38, 64, 96, 128})
        for (int style : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " style " << style);
            eng::gl::FontFace* face = fonts.face(size, style);
            ASSERT_TRUE(face);
            double covered = 0.0;
            const double w = face->atlas_width(), h = face->atlas_height();
            for (char32_t cp = 32; cp < 256; ++cp) {
                // Skips the control characters 127 to 159, which leaves 95 ASCII and 96 Latin-1
                // characters to look up.
                if (cp >= 127 && cp < 160)
                    continue;
                const eng::gl::Glyph* g = face->glyph(cp);
                ASSERT_TRUE(g) << static_cast<int>(cp);
                EXPECT_GE(g->uv.x, 0.0f);
                EXPECT_GE(g->uv.y, 0.0f);
                EXPECT_LE(g->uv.x + g->uv.width, 1.0f);
                EXPECT_LE(g->uv.y + g->uv.height, 1.0f);
                // The uv rectangle is a fraction of the atlas, so multiplying by its width and
                // height gives the glyph's area in texels.
                covered += g->uv.width * w * g->uv.height * h;
            }
            EXPECT_GT(covered, 0.25 * w * h) << w << " x " << h;
        }
    EXPECT_EQ(log.count(eng::log::Level::warning), 0u) << "no atlas ran full";
}
