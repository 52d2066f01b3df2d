// The frame-rate counter over the gameplay scene in the real game's window: F3 shows it with the
// device summary and the window's figures, and F3 takes it away again. Its picture is kept as
// framerate_counter.png.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/math/rect.hpp"
#include "engine/platform/sdl/image_file.hpp"
#include "tests/window/driven_window.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

// Drives the game by JSON commands and pictures the same scene three times: before the counter,
// with it, and after it is gone. The UI listing supplies the counter's text and its box, and that
// one box is then measured in all three pictures. The size here is repeated in the expected
// "Display: 1280 x 720" text, so the two change together.
constexpr int width = 1280, height = 720;

// The array holds x, y, width, height in that order, with y counted up from the bottom of the
// screen.
eng::Rect rect_of(const json& e) {
    const json& r = e["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// Gives the first entry matching both path and kind, or null, which the test reads as "not on
// screen". The pointer goes into `list`, so the caller must keep that json alive in a variable.
const json* element(const json& list, std::string_view path, std::string_view kind) {
    for (const json& e : list)
        if (e["path"] == path && e["kind"] == kind)
            return &e;
    return nullptr;
}

// Pixels of `img` inside `r` (screen pixels from the bottom-left) that satisfy `pred`.
template <class Pred>
int count_in(const eng::RgbaImage& img, const eng::Rect& r, Pred pred) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            // Image rows run from the top while `r` counts from the bottom, so in a 720-row
            // picture y = 0 reads row 719.
            const std::uint8_t* p = img.at(x, img.height - 1 - y);
            n += pred(p[0], p[1], p[2]) ? 1 : 0;
        }
    return n;
}

double mean_brightness(const eng::RgbaImage& img, const eng::Rect& r) {
    double sum = 0.0;
    // The predicate accepts every pixel, so count_in serves as the loop: the lambda adds up the
    // brightness and the returned count is the box's pixel total.
    const int n = count_in(img, r, [&](int red, int green, int blue) {
        sum += (red + green + blue) / 3.0;
        return true;
    });
    // A box covering no pixels gives 0 instead of dividing by zero.
    return n > 0 ? sum / n : 0.0;
}

TEST(FramerateCounterWindow, F3ShowsTheDeviceAndTheWindowsFiguresOverThePlayAndTakesThemAway) {
    ZORVA_RUN_IN_XVFB();
    DrivenWindow zorva("data-framerate-counter", width, height);
    ASSERT_TRUE(zorva.started());
    // A frame runs after the key goes down and another after it comes up, so each call is one
    // complete press and the next call starts with the key released.
    auto f3 = [&] {
        zorva.ok({{"cmd", "input"}, {"key", "F3"}, {"down", true}});
        zorva.ok({{"cmd", "step"}, {"frames", 1}});
        zorva.ok({{"cmd", "input"}, {"key", "F3"}, {"down", false}});
        zorva.ok({{"cmd", "step"}, {"frames", 1}});
    };
    auto picture = [&](const std::string& name) {
        const auto path = artifacts_dir() / name;
        // A picture left by an earlier run must not pass for this one.
        std::filesystem::remove(path);
        zorva.ok({{"cmd", "screenshot"}, {"path", path.string()}});
        return eng::load_png(path);
    };
    zorva.ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    zorva.ok({{"cmd", "step"}, {"frames", 30}});
    const eng::RgbaImage hidden = picture("framerate_counter_hidden.png");
    ASSERT_EQ(hidden.width, width);
    json before = zorva.ok({{"cmd", "ui"}})["elements"];
    EXPECT_EQ(element(before, "FramerateCounter/Background", "Image"), nullptr);

    f3();
    zorva.ok({{"cmd", "step"}, {"frames", 60}});
    const eng::RgbaImage shown = picture("framerate_counter.png");
    ASSERT_EQ(shown.width, width);
    const json elements = zorva.ok({{"cmd", "ui"}})["elements"];

    const json* backdrop = element(elements, "FramerateCounter/Background", "Image");
    const json* text = element(elements, "FramerateCounter/FramerateCounterText", "Text");
    ASSERT_TRUE(backdrop && text);
    const eng::Rect box = rect_of(*backdrop);
    const std::string shown_text = (*text)["text"].get<std::string>();
    // The pieces leave out the values that depend on the machine, and the line breaks inside them
    // pin which line follows which.
    for (const char* piece : {"CPU: ", " cores \nRAM: ", " MB\nGPU: ", "Quality Settings: ",
                              "Display: 1280 x 720 @ ", "\n\nFPS: 60\nDraw calls: ", "Work: "})
        EXPECT_NE(shown_text.find(piece), std::string::npos) << piece << " in " << shown_text;
    EXPECT_EQ(shown_text.find("GPU: none"), std::string::npos) << "the window names the device";

    // Drawn: a darker box with light and green (the rate) text on it.
    EXPECT_LT(mean_brightness(shown, box), mean_brightness(hidden, box) * 0.7);
    EXPECT_GT(
        count_in(shown, box, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
        200);
    EXPECT_GT(
        count_in(shown, box, [](int r, int g, int b) { return g > 150 && r < 120 && b < 80; }), 20);

    f3();
    zorva.ok({{"cmd", "step"}, {"frames", 5}});
    const eng::RgbaImage again = picture("framerate_counter_hidden_again.png");
    ASSERT_EQ(again.width, width);
    const json after = zorva.ok({{"cmd", "ui"}})["elements"];
    EXPECT_EQ(element(after, "FramerateCounter/Background", "Image"), nullptr);
    // Unlike the background, the text element stays listed when the counter is hidden, with an
    // empty string.
    const json* cleared = element(after, "FramerateCounter/FramerateCounterText", "Text");
    ASSERT_TRUE(cleared);
    EXPECT_EQ((*cleared)["text"], "");
    // The scene has run 69 frames since the first picture (2 + 60 + 2 + 5), so the brightness need
    // only agree within 12 of 255.
    EXPECT_NEAR(mean_brightness(again, box), mean_brightness(hidden, box), 12.0);

    EXPECT_EQ(zorva.finish(), 0) << zorva.error_output();
}

}  // namespace
