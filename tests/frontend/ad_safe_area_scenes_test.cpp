// Every scene of the game keeps its full-screen panels clear of the banner strip (unless a panel
// declines the vertical fit and covers the whole height), with one safe-area manager for the run.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/scenes.hpp"
#include "game/services/ad_safe_area.hpp"
#include "game/services/ad_safe_area_manager.hpp"
#include "tests/frontend/frontend_fixture.hpp"

namespace {

TEST(AdSafeAreaScenes, EveryFullScreenPanelOfEverySceneLeavesTheStripFree) {
    test::FrontEnd game;  // online, advertising on: the strip is reserved
    // The consent dialog and every scene of the build, so a scene added later is held to it too.
    std::vector<std::string> scenes = {"Consent"};
    for (Scenes s : {Scenes::SplashScreen, Scenes::MainMenu, Scenes::LevelSelection,
                     Scenes::PlayerSelection, Scenes::GunSelection, Scenes::GamePlay})
        if (game.world().has_scene(scene_name(s)))
            scenes.emplace_back(scene_name(s));
    ASSERT_GE(scenes.size(), 5u);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        game.start(scene);
        int panels = 0;
        for (eng::GameObject* root : game.world().active_scene().roots()) {
            if (!root->get_component<eng::Canvas>())
                continue;
            for (eng::Transform* t : root->transform().children()) {
                eng::GameObject& child = t->game_object();
                const auto* r = child.get_component<eng::RectTransform>();
                // Stretched from the bottom-left corner over the width: a full-screen panel.
                if (!r || child.get_component<eng::Graphic>() ||
                    r->anchor_min != eng::Vector2{0.0f} || r->anchor_max.x != 1.0f ||
                    r->size_delta != eng::Vector2{0.0f})
                    continue;
                ++panels;
                child.set_active(true);  // a hidden dialog or step fits as it opens
                const auto* fit = child.get_component<AdSafeArea>();
                EXPECT_NE(fit, nullptr) << child.name();
                // The damage glow's panels, along the screen's own edges, decline the vertical
                // fit and cover the whole height; every other one leaves the strip free.
                const bool whole_height =
                    child.name() == "HitDirection" || child.name() == "LowHealth";
                if (fit) {
                    EXPECT_EQ(fit->ConformY, !whole_height) << child.name();
                }
                EXPECT_NEAR(r->anchor_max.y, whole_height ? 1.0f : 0.8611111f, 1e-5f)
                    << child.name();
            }
        }
        EXPECT_GT(panels, 0);
        int managers = 0;
        game.world().for_each_object(
            [&](eng::GameObject& o) { managers += o.get_component<AdSafeAreaManager>() ? 1 : 0; },
            true);
        EXPECT_EQ(managers, 1);
    }
}

}  // namespace
