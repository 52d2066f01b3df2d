// The driver's view of interface elements and its pointer presses, on the test scene's HUD.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"

using nlohmann::json;

namespace {

// Both path and kind must match, and the first match wins. When there is none the result is a JSON
// null, so the caller's check fails instead of reading some other element.
json element(const json& ui_answer, const std::string& path, const std::string& kind) {
    for (const json& e : ui_answer["elements"])
        if (e["path"] == path && e["kind"] == kind)
            return e;
    return nullptr;
}

}  // namespace

TEST(DriverUi, ListsElementsAndPressesOnlyInteractableButtons) {
    test::TempDir data;
    test::ZorvaProcess zorva(
        {"--headless", "--drive", "--scene", "DriverTest", "--data-dir", data.path().string()});
    json ui = zorva.command({{"cmd", "ui"}, {"under", "Canvas"}});
    ASSERT_TRUE(ui.value("ok", false)) << ui.dump();
    json score = element(ui, "Canvas/Score", "Text");
    ASSERT_TRUE(score.is_object()) << ui.dump();
    EXPECT_EQ(score["text"], "Score: 0");  // markup is not part of what a reader sees
    EXPECT_EQ(element(ui, "Canvas/Health", "Image")["fill"], 0.5);
    // The locked button is still listed. Only its `interactable` flag tells it apart, and the
    // click on it below is answered with `clicked` false.
    EXPECT_EQ(element(ui, "Canvas/Locked/StoreBtn", "Button")["interactable"], false);
    for (const json& e : ui["elements"])
        EXPECT_TRUE(e["path"].get<std::string>().starts_with("Canvas")) << e.dump();

    EXPECT_EQ(zorva.command({{"cmd", "click"}, {"path", "Canvas/AddBtn"}})["clicked"], true);
    EXPECT_EQ(zorva.command({{"cmd", "click"}, {"path", "Canvas/Locked/StoreBtn"}})["clicked"],
              false);
    // The earlier answer is a snapshot and does not follow the game, so the list is asked for
    // again. The score went from 0 to 10 by the one press that got through.
    ui = zorva.command({{"cmd", "ui"}, {"under", "Canvas"}});
    EXPECT_EQ(element(ui, "Canvas/Score", "Text")["text"], "Score: 10");

    // The same fill amount read the other way, as a plain field of the Image component, must agree
    // with the `fill` of the element list.
    json got = zorva.command({{"cmd", "get"}, {"path", "Canvas/Health"}, {"component", "Image"}});
    EXPECT_EQ(got["components"][0]["fields"]["fillAmount"], 0.5) << got.dump();
}
