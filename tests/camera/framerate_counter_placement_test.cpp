// Where the scenes put the frame-rate counter: shown by F3 (as a player's keyboard sends it) in
// a box that lies over nothing the scene draws on its screen, and gone again on the next F3.
#include <gtest/gtest.h>

#include "engine/math/rect.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"

namespace {

using nlohmann::json;

// The interface dump gives a rectangle as an array in the order x, y, width, height.
eng::Rect rect_of(const json& e) {
    const json& r = e["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: x 0 to 10 beside
// x 10 to 20 passes.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The result points into the list passed in, so that list must outlive any use of the element.
const json* find_element(const json& list, std::string_view path) {
    for (const json& e : list)
        if (e["path"] == path && e["kind"] == "Image")
            return &e;
    return nullptr;
}

// Drawn on the screen: not a canvas or a group, not see-through, not a backdrop over the whole screen.
bool draws_something(const json& e) {
    if (e["kind"] == "Canvas" || e["kind"] == "CanvasGroup")
        return false;
    // The last two digits of the colour text are taken as its alpha, so "00" means invisible. An
    // element without a colour still counts as drawn.
    if (e.contains("color") && e["color"].get<std::string>().ends_with("00"))
        return false;
    const eng::Rect r = rect_of(e);
    // Falling short in one direction is enough: a bar 1920 wide and 100 high counts as drawn.
    return r.width < 1920.0f || r.height < 1080.0f;
}

TEST(FramerateCounterPlacement, F3ShowsItOverNothingTheSceneDraws) {
    for (const char* scene : {"GamePlay", "MainMenu"}) {
        SCOPED_TRACE(scene);
        // Declared before the process, so the directory is destroyed after it.
        test::TempDir data;
        test::ZorvaProcess zorva({"--headless", "--drive", "--data-dir", data.path().string()});
        ASSERT_TRUE(zorva.started());
        // A refused command marks the test as failed but does not stop it; the reply is returned
        // for the caller to read.
        auto ok = [&](const json& cmd) {
            json a = zorva.command(cmd);
            EXPECT_TRUE(a.is_object() && a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
            return a;
        };
        auto f3 = [&] {
            // Press and release each get a frame of their own, so the game steps once with the key
            // down.
            for (bool down : {true, false}) {
                ok({{"cmd", "input"}, {"key", "F3"}, {"down", down}});
                ok({{"cmd", "step"}, {"frames", 1}});
            }
        };
        ok({{"cmd", "load"}, {"scene", scene}});
        ok({{"cmd", "step"}, {"frames", 10}});
        EXPECT_EQ(find_element(ok({{"cmd", "ui"}})["elements"], "FramerateCounter/Background"),
                  nullptr)
            << "hidden until asked for";

        f3();
        // Kept in a named copy because backdrop points into it through the loop below.
        const json elements = ok({{"cmd", "ui"}})["elements"];
        const json* backdrop = find_element(elements, "FramerateCounter/Background");
        ASSERT_NE(backdrop, nullptr);
        const eng::Rect box = rect_of(*backdrop);
        int others = 0;
        for (const json& e : elements) {
            const std::string path = e["path"];
            // The counter's own parts lie on its backdrop and would be reported as overlaps.
            if (path.starts_with("FramerateCounter") || !draws_something(e))
                continue;
            ++others;
            EXPECT_FALSE(overlap(box, rect_of(e))) << path << " lies under the counter";
        }
        // Without this, an empty or barely loaded screen would pass the overlap check with nothing
        // compared.
        EXPECT_GT(others, 5) << "the scene's screen is there";

        f3();
        EXPECT_EQ(find_element(ok({{"cmd", "ui"}})["elements"], "FramerateCounter/Background"),
                  nullptr);
        // Closing the input comes before the wait, and the process must then exit with status 0.
        zorva.close_input();
        EXPECT_EQ(zorva.wait(), 0) << zorva.error_output();
    }
}

}  // namespace
