// The cross-promotion panels: the rotation through the developer's games, the list shared by every
// screen of the run, the tap, and the panels that stay hidden with nothing to show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/promo_icon.hpp"
#include "game/scenes/cross_promotion_ui.hpp"
#include "game/scenes/frontend_ui.hpp"
#include "game/services/zorva_cross_promotion.hpp"
#include "tests/frontend/frontend_fixture.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Runs promotion panels against developer lists and icons written to a temporary folder. Promotion
// points the resources root there, records opened links and steps its own world at 60 frames a
// second, so a test writes files, builds a screen, advances time and reads the panel. The game
// list and its Initialized flag are static and shared by the panels of a run, so they are cleared
// on both sides of a test. The last test uses the shipped assets through test::FrontEnd instead.
constexpr const char* store = "https://store.example/details?id=";

// Menu screens over an assets folder of the test's own.
class Promotion {
  public:
    // The members already exist when this body runs, so the temporary folder is there to become
    // the root. The opener keeps a pointer to this object, which must therefore stay in place
    // until the destructor removes it.
    Promotion() {
        eng::Resources::set_root(assets_.path());
        eng::Application::set_url_opener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        reset();
    }
    // Undoes the process-wide changes before the members go: the opener would otherwise point at a
    // dead object, and the root at a folder about to be removed.
    ~Promotion() {
        reset();
        eng::Application::set_url_opener({});
        eng::Resources::set_root(test::assets_dir());
    }

    void file(const std::string& path, const std::string& text) {
        const auto full = assets_.path() / path;
        std::filesystem::create_directories(full.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk when the next line of a test loads it.
        std::ofstream(full) << text;
    }
    // Writes a developer's list and one icon description per game, tied together by the bundle id.
    // For row "Palvex" and game "Alpha" the id is com.Palvex.Alpha, and the icon lies in
    // CrossPromotion/Icons/Palvex/com.Palvex.Alpha.json. Names go into the XML unescaped, so they
    // must be free of markup characters.
    void developer(const std::string& row, const std::vector<std::string>& games) {
        std::string xml = "<?xml version=\"1.0\"?>\n<games>\n";
        for (const std::string& g : games) {
            xml += "  <game><name>" + g + "</name><bundleid>com." + row + "." + g +
                   "</bundleid><appid>1</appid></game>\n";
            file("CrossPromotion/Icons/" + row + "/com." + row + "." + g + ".json",
                 R"({"top": "#FF8800", "bottom": "#882200", "glyph": "Fire", "mark": "#FFFFFF"})");
        }
        file("CrossPromotion/Developers/" + row + ".xml", xml + "</games>\n<!-- end -->\n");
    }

    // A screen with one promotion panel, running from its first frame.
    Zorva_CrossPromotion& screen(Developers who, Promo style, float rate = 5.0f) {
        eng::GameObject* canvas = frontend_ui::canvas("Canvas");
        auto* click = eng::GameObject::create("Click")->add_component<eng::AudioSource>();
        Zorva_CrossPromotion* promo = build_cross_promotion(
            canvas, style, who, {{0.5f, 1.0f}, {0.0f, -85.0f}, {620.0f, 130.0f}}, *click);
        // The link prefix and the rate are set before a frame has run, so the first turn already
        // uses them.
        promo->StoreAppPage = store;
        promo->RepeatRate = rate;
        return *promo;
    }
    // Counts from the frames already run, while until() takes a time from the beginning.
    void seconds(float s) { until(static_cast<float>(frames_) / 60.0f + s); }
    // Runs frames until `t` seconds have passed since the screens were built.
    void until(float t) {
        // The half frame rounds to the nearest whole frame, so float error cannot add one: 1.1 s
        // gives a limit near 65.5, and the loop stops at 66 frames. A time already reached runs
        // nothing.
        for (; static_cast<float>(frames_) < t * 60.0f - 0.5f; ++frames_)
            world.frame(1.0 / 60.0);
    }
    // True means that the panel was visible and its button pressed, not that a link opened.
    bool tap(Zorva_CrossPromotion& promo) {
        eng::GameObject* panel = promo.PromotionPanel.get();
        if (!panel || !panel->active_in_hierarchy())
            return false;
        panel->get_component<eng::Button>()->press();
        return true;
    }

    eng::World world;
    std::vector<std::string> opened;

  private:
    static void reset() {
        // Both parts go together: with the flag left set, the next screen would take the list as
        // already read and find it empty.
        Zorva_CrossPromotion::Initialized = false;
        Zorva_CrossPromotion::PromoGames.clear();
    }
    test::TempDir assets_;
    int frames_ = 0;
};

TEST(CrossPromotion, ThreeGamesCycleInFileOrderFromOneSecondEveryRepeatRate) {
    Promotion p;
    p.developer("Palvex", {"Alpha", "Beta", "Gamma"});
    Zorva_CrossPromotion& promo = p.screen(Developers::Palvex, Promo::Banner, 2.0f);
    p.until(0.9f);
    ASSERT_TRUE(promo.PromotionPanel->active_self());
    EXPECT_TRUE(promo.BannerPanel->active_self());
    EXPECT_EQ(promo.promoName, "") << "nothing before the first second";
    // Turns at 1, 3, 5 and 7 s: Alpha, Beta, Gamma, then Alpha again; each stays until the next.
    float turn = 1.0f;
    for (const char* expected : {"Alpha", "Beta", "Gamma", "Alpha"}) {
        SCOPED_TRACE(expected);
        // Looks 0.1 s after a turn and again 0.1 s before the next, at 1.1 s and 2.9 s for Alpha,
        // which brackets the moment of change without depending on the exact frame.
        p.until(turn + 0.1f);
        EXPECT_EQ(promo.promoName, expected);
        EXPECT_EQ(promo.Name_banner->text, expected);
        ASSERT_NE(promo.Icon_banner->sprite, nullptr);
        // The sprite carries its resource path without the .json ending.
        EXPECT_EQ(promo.Icon_banner->sprite->name(),
                  std::string("CrossPromotion/Icons/Palvex/com.Palvex.") + expected);
        EXPECT_EQ(promo.promoLink, std::string(store) + "com.Palvex." + expected)
            << "the link is the shown game's";
        turn += 2.0f;
        p.until(turn - 0.1f);
        EXPECT_EQ(promo.promoName, expected) << "until the next turn";
    }
}

// At the default rate of 5 the turns come at 1 s and 6 s. The taps fall at 0.5 s (nothing shown),
// 1.1 s (Alpha) and 6.1 s (Beta), which gives two links from three taps.
TEST(CrossPromotion, TheFrameStyleShowsTheIconAloneAndTheTapOpensTheShownGame) {
    Promotion p;
    p.developer("Palvex", {"Alpha", "Beta"});
    Zorva_CrossPromotion& promo = p.screen(Developers::Palvex, Promo::Frame);
    p.seconds(0.5f);
    EXPECT_TRUE(promo.FramePanel->active_self());
    EXPECT_EQ(promo.BannerPanel.get(), nullptr);
    ASSERT_TRUE(p.tap(promo));
    EXPECT_TRUE(p.opened.empty()) << "no game shown yet, nothing to open";

    p.seconds(0.6f);
    EXPECT_EQ(promo.Icon_frame->sprite->name(), "CrossPromotion/Icons/Palvex/com.Palvex.Alpha");
    ASSERT_TRUE(p.tap(promo));
    p.seconds(5.0f);
    ASSERT_TRUE(p.tap(promo));
    EXPECT_EQ(p.opened, (std::vector<std::string>{std::string(store) + "com.Palvex.Alpha",
                                                  std::string(store) + "com.Palvex.Beta"}));
}

TEST(CrossPromotion, ASecondScreenWithAnotherDeveloperShowsTheFirstOnesGames) {
    Promotion p;
    p.developer("Palvex", {"Alpha", "Beta"});
    p.developer("Quintor", {"Other"});
    Zorva_CrossPromotion& menu = p.screen(Developers::Palvex, Promo::Banner);
    p.seconds(1.1f);
    ASSERT_EQ(menu.promoName, "Alpha");
    // Built while the first screen still runs. Its own developer has a file with one game, so
    // showing Alpha proves that the shared list won.
    Zorva_CrossPromotion& second = p.screen(Developers::Quintor, Promo::Frame);
    p.seconds(1.1f);
    EXPECT_EQ(second.promoName, "Alpha") << "the list is read once per run";
    EXPECT_EQ(second.DeveloperFile, "") << "the second screen read no file";
    EXPECT_EQ(Zorva_CrossPromotion::PromoGames.size(), 2u);
}

TEST(CrossPromotion, NothingToShowHidesThePanel) {
    struct Case {
        const char* what;
        std::string file;  // empty: no developer file at all
    };
    // A bundle id with path parts and an entry without an id are both dropped, which leaves a list
    // as empty as the one with no games.
    const std::vector<Case> cases = {
        {"no file", ""},
        {"an empty list", "<games></games>"},
        {"only bad entries",
         "<games><game><name>A</name><bundleid>../../x</bundleid><appid>1</appid></game>"
         "<game><name>B</name><appid>2</appid></game></games>"},
        {"not XML", "<games><game>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Promotion p;
        if (!c.file.empty())
            p.file("CrossPromotion/Developers/Palvex.xml", c.file);
        // Set up before the screen, so a warning given while it is built is caught as well.
        test::LogWatch log;
        Zorva_CrossPromotion& promo = p.screen(Developers::Palvex, Promo::Banner, 1.0f);
        p.seconds(3.0f);
        EXPECT_FALSE(promo.PromotionPanel->active_self());
        EXPECT_EQ(promo.promoName, "");
        EXPECT_TRUE(log.has(eng::log::Level::warning, {"Zorva_CrossPromotion", "Palvex"}));
    }
}

TEST(CrossPromotion, AGameWithoutItsIconIsStillShownOnAPlainTile) {
    Promotion p;
    // Written by hand because developer() would add the icon description whose absence is the
    // point here.
    p.file("CrossPromotion/Developers/Palvex.xml",
           "<games><game><name>Bare</name><bundleid>com.a.bare</bundleid><appid>1</appid>"
           "</game></games>");
    test::LogWatch log;
    Zorva_CrossPromotion& promo = p.screen(Developers::Palvex, Promo::Banner);
    p.seconds(1.1f);
    EXPECT_EQ(promo.promoName, "Bare");
    EXPECT_EQ(promo.Icon_banner->sprite, promo_icon_placeholder());
    EXPECT_TRUE(
        log.has(eng::log::Level::warning, {"icon", "CrossPromotion/Icons/Palvex/com.a.bare"}));
}

TEST(CrossPromotion, TheMenuBannerAndTheLevelSelectionFrameShowTheShippedGames) {
    test::FrontEnd game;
    game.start("MainMenu");
    game.seconds(1.1f);
    auto* banner = game.find("CrossPromotion")->get_component<Zorva_CrossPromotion>();
    EXPECT_EQ(banner->PromoType, Promo::Banner);
    EXPECT_TRUE(game.shown("Canvas/Header/PromotionPanel/BannerPanel"));
    EXPECT_EQ(banner->Name_banner->text, "Robot Rally");
    ASSERT_NE(banner->Icon_banner->sprite, nullptr);
    ASSERT_TRUE(game.press("Canvas/Header/PromotionPanel"));
    ASSERT_EQ(game.opened_urls.size(), 1u);
    // Checks the two ends of the link, so the store page's address can change without touching the
    // test.
    EXPECT_TRUE(game.opened_urls[0].starts_with("https://"));
    EXPECT_TRUE(game.opened_urls[0].ends_with("com.palvex.robotrally"));

    // The process goes on without a relaunch, so this screen comes after the menu's panel has
    // already filled the shared list.
    game.start("LevelSelection");
    game.seconds(1.1f);
    auto* frame = game.find("CrossPromotion")->get_component<Zorva_CrossPromotion>();
    EXPECT_EQ(frame->PromoType, Promo::Frame);
    EXPECT_TRUE(game.shown("Canvas/Promotion/PromotionPanel/FramePanel"));
    EXPECT_NE(frame->Icon_frame->sprite, nullptr);
}

}  // namespace
