/*
 * Checks colours and rectangles by value. Colours go from hex text or bytes to floats and back,
 * with clamping and rounding on the way out, and are blended and multiplied. Rectangles are
 * checked by their edges, where touching must not count as overlapping.
 */
#include <gtest/gtest.h>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"

using namespace eng;

TEST(Color, HexParsesGoodTextAndRefusesBad) {
    struct Good {
        const char* text;
        std::array<std::uint8_t, 4> bytes;
    };
    // Six digits imply an alpha of 255, eight give it explicitly, and letters may be of either
    // case: 7f is 127 and 80 is 128.
    const Good good[] = {{"#FF0000", {255, 0, 0, 255}},
                         {"#00ff7f80", {0, 255, 127, 128}},
                         {"#aBcDeF", {171, 205, 239, 255}},
                         {"#00000000", {0, 0, 0, 0}}};
    for (const Good& g : good) {
        std::optional<Color> c = Color::from_hex(g.text);
        ASSERT_TRUE(c) << g.text;
        EXPECT_EQ(c->to_bytes(), g.bytes) << g.text;
    }
    // Besides wrong lengths and a missing or doubled #, the list holds spaces, a minus sign and
    // 0x, which a general number parser could accept.
    const char* bad[] = {"",        "#",          "FF0000",    "#FF000",  "#FF00000",
                         "#GG0000", "#FF0000FF0", " #FF0000",  "#FF 000", "#-F0000",
                         "red",     "#FF0000\n",  "#0x000000", "##FF0000"};
    for (const char* b : bad)
        EXPECT_FALSE(Color::from_hex(b)) << '"' << b << '"';
    EXPECT_EQ(Color::from_hex("#12AB34CD")->to_hex(), "#12AB34CD");
}

TEST(Color, BytesLerpAndConstants) {
    EXPECT_EQ(Color::from_bytes(255, 0, 51), Color(1, 0, 0.2f));
    // Channels are clamped and then rounded: 2 becomes 255, -1 becomes 0, and 0.5 * 255 = 127.5
    // becomes 128.
    EXPECT_EQ((Color(2, -1, 0.5f, 1).to_bytes()), (std::array<std::uint8_t, 4>{255, 0, 128, 255}));
    EXPECT_EQ(lerp(colors::black, colors::white, 2), colors::white);
    EXPECT_EQ(lerp(colors::black, colors::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Alpha is extrapolated like the other channels, from 0 through 1 to 2.
    EXPECT_EQ(lerp_unclamped(colors::clear, colors::red, 2), Color(2, 0, 0, 2));
    EXPECT_EQ(colors::white * colors::red, colors::red);
}

TEST(Rect, EdgesContainsAndOverlaps) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.min(), Vector2(10, 20));
    EXPECT_EQ(r.max(), Vector2(40, 60));
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.contains({10, 20}));   // minimum edge inside
    EXPECT_FALSE(r.contains({40, 30}));  // maximum edge outside
    EXPECT_FALSE(r.contains({5, 30}));
    // A negative size spans the same area.
    EXPECT_TRUE(Rect(40, 60, -30, -40).contains({20, 30}));
    EXPECT_EQ(Rect::from_min_max({1, 2}, {4, 6}), Rect(1, 2, 3, 4));

    struct Case {
        Rect other;
        bool overlaps;
    };
    // The third and fourth rows only share an edge with r, at x = 40 and x = 10, and so do not
    // overlap.
    const Case cases[] = {{{0, 0, 15, 25}, true},   {{20, 30, 1, 1}, true},
                          {{40, 20, 5, 5}, false},  {{0, 0, 10, 100}, false},
                          {{0, 0, 100, 100}, true}, {{50, 70, 1, 1}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y;
        // Overlap must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.overlaps(r), c.overlaps);
    }
}
