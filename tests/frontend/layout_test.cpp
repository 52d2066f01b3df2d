// Every front-end screen and dialog at the largest text size, on screens of 16:9, 4:3 and 21:9
// and with a cut-out on each edge: every control lies whole inside the safe area, no control
// overlaps another, and every text fits its box (laid out with the real font, as drawn).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/platform/sdl/canvas_painter.hpp"
#include "engine/render/gl/font.hpp"
#include "engine/render/gl/text_layout.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/screen_cutout.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/services/ad_safe_area.hpp"
#include "tests/frontend/frontend_fixture.hpp"

namespace {

// A screen to lay out, in pixels, with the cut-out from which check() works out the safe area. The
// name appears only in failure traces.
struct Shape {
    const char* name;
    int width, height;
    eng::ScreenCutout cutout;
};
using Edge = eng::ScreenCutout::Edge;
const Shape shapes[] = {
    {"16:9", 1920, 1080, {}},
    {"4:3", 1440, 1080, {}},
    {"21:9", 2520, 1080, {}},
    {"16:9 left cut-out", 1920, 1080, {Edge::left, 80}},
    {"16:9 right cut-out", 1920, 1080, {Edge::right, 80}},
    {"16:9 top cut-out", 1920, 1080, {Edge::top, 80}},
    {"16:9 bottom cut-out", 1920, 1080, {Edge::bottom, 80}},
};

// One screen as the player reaches it: the scene, the presses that open it, and the objects
// whose controls and texts make it up.
struct Walk {
    const char* name;
    const char* scene;
    // Pressed in order, with two frames run after each. An empty string presses nothing and only
    // lets two more frames pass before the next press.
    std::vector<const char*> presses;
    // Each must be active once the presses are done, which proves that the walk reached its
    // screen. Controls of all the roots are checked against one another, not just within their own
    // root.
    std::vector<const char*> roots;
};
// The daily rewards panel is already up when the main menu starts, so walks to other menu screens
// close it first, while "calendar" and "reward pop-up" make use of it.
const Walk walks[] = {
    {"consent", "Consent", {}, {"Canvas/Consent"}},
    {"menu",
     "MainMenu",
     {"Canvas/DailyRewardsPanel/Box/CloseBtn"},
     {"Canvas/Header", "Canvas/Buttons"}},
    {"calendar", "MainMenu", {}, {"Canvas/DailyRewardsPanel"}},
    {"reward pop-up",
     "MainMenu",
     {"Canvas/DailyRewardsPanel/Box/ClaimBtn"},
     {"Canvas/RewardCollectPanel"}},
    {"help",
     "MainMenu",
     {"Canvas/DailyRewardsPanel/Box/CloseBtn", "Canvas/Buttons/HelpBtn"},
     {"Canvas/HelpScreen"}},
    {"help modes",
     "MainMenu",
     {"Canvas/DailyRewardsPanel/Box/CloseBtn", "Canvas/Buttons/HelpBtn",
      "Canvas/HelpScreen/Box/ModesTab"},
     {"Canvas/HelpScreen"}},
    {"reset",
     "MainMenu",
     {"Canvas/DailyRewardsPanel/Box/CloseBtn", "Canvas/Buttons/ResetBtn"},
     {"Canvas/ResetDialogue"}},
    {"exit",
     "MainMenu",
     {"Canvas/DailyRewardsPanel/Box/CloseBtn", "Canvas/Buttons/ExitBtn"},
     {"Canvas/ExitDialogue"}},
    {"offer wall",
     "MainMenu",
     {"Canvas/DailyRewardsPanel/Box/CloseBtn", "Canvas/Header/OfferWallBtn"},
     {"Canvas/OfferWallPanel"}},
    {"store",
     "MainMenu",
     {"Canvas/DailyRewardsPanel/Box/CloseBtn", "Canvas/Header/StoreBtn"},
     {"Canvas/Store"}},
    {"not enough coins",
     "MainMenu",
     {"Canvas/DailyRewardsPanel/Box/CloseBtn", "Canvas/Header/StoreBtn", "",
      "Canvas/Store/Box/Item1"},
     {"Canvas/NotEnoughCoins"}},
    {"modes", "LevelSelection", {}, {"Canvas/ModePanel", "Canvas/Promotion"}},
    {"skies",
     "LevelSelection",
     {"Canvas/ModePanel/CareerBtn"},
     {"Canvas/SkyPanel", "Canvas/Promotion"}},
    {"levels",
     "LevelSelection",
     {"Canvas/ModePanel/CareerBtn", "Canvas/SkyPanel/Sky0"},
     {"Canvas/LevelPanel", "Canvas/Promotion"}},
    {"robots", "PlayerSelection", {"Canvas/Selection/NextBtn"}, {"Canvas/Selection"}},
    {"robot store", "PlayerSelection", {"Canvas/Selection/StoreBtn"}, {"Canvas/Store"}},
    {"pause", "GamePlay", {"Canvas/HUD/PauseBtn"}, {"Canvas/PauseMenu"}},
    {"pause help",
     "GamePlay",
     {"Canvas/HUD/PauseBtn", "Canvas/PauseMenu/HelpBtn"},
     {"Canvas/HelpScreen"}},
    {"quit level", "GamePlay", {"Canvas/HUD/ExitBtn"}, {"Canvas/GameExit"}},
};

struct Box {
    std::string path;
    eng::Rect r;
};

// Climbs from the object to the topmost parent, putting each name in front, which gives the same
// form as the paths in the walks, such as "Canvas/Store/Box/Item1".
std::string path_of(const eng::GameObject& obj) {
    std::string p = obj.name();
    for (const eng::Transform* t = obj.transform().parent(); t; t = t->parent())
        p = t->game_object().name() + "/" + p;
    return p;
}

std::string text(const eng::Rect& r) {
    return "x " + std::to_string(static_cast<int>(r.x)) + " y " +
           std::to_string(static_cast<int>(r.y)) + " w " +
           std::to_string(static_cast<int>(r.width)) + " h " +
           std::to_string(static_cast<int>(r.height));
}

// These four kinds alone take part in the safe area and overlap checks. Texts are held only to
// their own boxes.
bool is_control(const eng::GameObject& obj) {
    return obj.get_component<eng::Button>() || obj.get_component<eng::Slider>() ||
           obj.get_component<eng::Toggle>() || obj.get_component<eng::Dropdown>();
}

class Layout {
  public:
    // The text scale is static and outlives the game, so it is set back to 1 for the tests that
    // run afterwards.
    ~Layout() { eng::Text::set_size_scale(1.0f); }

    void check(const Shape& shape, const Walk& walk) {
        // Each check gets a game of its own, so what one walk claims or opens cannot change the
        // next. It has to come before the settings below, because its constructor resets the
        // session state they would be written to.
        test::FrontEnd game;
        // The largest text size, as the player chose it (saved, so each scene applies it).
        GameSettings::Instance().Set(GameSettings::TextSize, 2.0f);
        eng::Screen::set_size(shape.width, shape.height);
        const eng::Rect safe = shape.cutout.safe_area(shape.width, shape.height);
        eng::Screen::set_safe_area(safe);
        // Play as the level selection leaves it: career level 1.
        GameManager& gm = GameManager::Instance();
        // Set before start(), so the scene finds these values when it loads. The fixture has just
        // replaced the game manager with a new one.
        gm.freeMode = gm.survivalMode = gm.fpsMode = false;
        gm.CurrentLevel = 1;
        game.start(walk.scene);
        game.frames(2);
        // The setting holds an index, so 2.0 picks entry 2 of text_scales. If the scene did not
        // apply it, the fit checks below would run on smaller text and prove little.
        ASSERT_EQ(eng::Text::size_scale(), GameSettings::text_scales[2]);
        // While banner space is kept, the strip at the top is no place for a control either.
        eng::Rect usable = safe;
        if (AdSafeArea::Sim == SimDevice::AdSpace_Top) {
            // On a screen 1080 high the strip is 150 pixels, so the usable area ends at 930. With
            // usable.y at 0 the height is capped at 930, and with usable.y at 80 at 850, which
            // leaves the top edge where it was.
            const float strip = 0.1388889f * static_cast<float>(shape.height);
            usable.height =
                std::min(usable.height, static_cast<float>(shape.height) - strip - usable.y);
        }
        for (const char* press : walk.presses) {
            if (*press) {
                ASSERT_TRUE(game.press(press)) << press;
            }
            game.frames(2);
        }
        std::vector<Box> controls;
        for (const char* root : walk.roots) {
            eng::GameObject* obj = game.find(root);
            ASSERT_TRUE(obj && obj->active_in_hierarchy()) << root;
            collect(*obj, controls);
        }
        // With an empty list the loops below would pass without checking anything.
        EXPECT_FALSE(controls.empty());
        for (const Box& b : controls) {
            // Rectangles have y growing upwards, so y is the lower edge and y plus height the
            // upper one. Half a pixel is allowed on each side for rounding.
            EXPECT_GE(b.r.x, usable.x - 0.5f) << b.path << " left of the safe area";
            EXPECT_GE(b.r.y, usable.y - 0.5f) << b.path << " below the safe area " << text(b.r);
            EXPECT_LE(b.r.x + b.r.width, usable.x + usable.width + 0.5f) << b.path;
            EXPECT_LE(b.r.y + b.r.height, usable.y + usable.height + 0.5f)
                << b.path << " above the safe area " << text(b.r);
        }
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const eng::Rect &a = controls[i].r, &b = controls[j].r;
                // Two boxes are apart when one ends before the other begins on either axis, give
                // or take half a pixel. If a ends at x 300, b may begin at 299.6, but from 299
                // they must be apart vertically.
                const bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
                                   a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
                EXPECT_TRUE(apart) << controls[i].path << " overlaps " << controls[j].path << " ("
                                   << text(a) << " and " << text(b) << ")";
            }
        // Size and safe area are set on eng::Screen, not on the game, so they are put back by
        // hand.
        eng::Screen::set_size(1920, 1080);
        eng::Screen::set_safe_area({});
    }

  private:
    // Walks the tree from root, listing active controls and checking texts on the way. A hidden
    // object ends its branch, so closed pages and panels add nothing. A control nested in another
    // is listed as well, and the pair then counts as overlapping.
    void collect(eng::GameObject& root, std::vector<Box>& controls) {
        if (!root.active_in_hierarchy())
            return;
        const eng::RectTransform* rt = root.get_component<eng::RectTransform>();
        if (rt && is_control(root))
            controls.push_back({path_of(root), rt->screen_rect()});
        if (const eng::Text* t = root.get_component<eng::Text>(); t && rt && !t->text.empty())
            expect_fits(*t, *rt, path_of(root));
        for (eng::Transform* child : root.transform().children())
            collect(child->game_object(), controls);
    }

    // As the interface painter lays it out.
    void expect_fits(const eng::Text& t, const eng::RectTransform& rt, const std::string& path) {
        const eng::gl::TextStyle style = eng::gl::text_style(t);
        const eng::Rect box = rt.screen_rect();
        const eng::gl::TextLayout l = eng::gl::layout_text_fitted(
            fonts_, t.runs(), box, style, eng::gl::normal_pixel_size(t, style));
        // A box 200 wide therefore accepts text up to 203 wide, and the height gets the same
        // allowance.
        constexpr float slack = 3.0f;  // glyph overhang
        EXPECT_LE(l.bounds.width, box.width + slack) << path << " \"" << t.text << "\" too wide";
        EXPECT_LE(l.bounds.height, box.height + slack)
            << path << " \"" << t.text << "\" too tall: " << l.lines << " lines";
    }

    // Kept for the life of the Layout, so one font library serves every shape and walk.
    eng::gl::FontLibrary fonts_;
};

TEST(FrontEndLayout, EveryScreenKeepsItsControlsApartInsideTheSafeAreaAndItsTextInItsBoxes) {
    Layout layout;
    for (const Shape& shape : shapes)
        for (const Walk& walk : walks) {
            // Names the walk and the shape in each failure, since the checks themselves report
            // only paths and rectangles.
            SCOPED_TRACE(::testing::Message() << walk.name << " at " << shape.name);
            layout.check(shape, walk);
        }
}

}  // namespace
