// The ad-aware safe area: panels fitted to the device's safe area, kept clear of the banner strip
// while the manager reserves it (online, ads on), and what a refresh changes.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/save_data.hpp"
#include "game/scenes/ad_safe_area_ui.hpp"
#include "game/scenes/frontend_ui.hpp"
#include "game/services/ad_safe_area.hpp"
#include "game/services/ad_safe_area_manager.hpp"
#include "tests/support/log_watch.hpp"

namespace {

using eng::Rect;
using eng::Vector2;

// A strip of 150 px on a 1080 px high screen leaves (1080 - 150) / 1080 = 0.8611111 of the height.
// The strip scales with the screen, so at 720 px it is 100 px and 620 / 720 gives the same share.
constexpr float strip_free = 0.8611111f;

// Screen, offline flag, Sim and save data are all reached through statics, so each test starts by
// putting them in a known state and the destructor undoes what the next test would not set itself.
// The world is a member, so it exists before the constructor body runs and is still alive while
// the destructor body does.
class SafeArea {
  public:
    // A screen of this size with the device's own safe area (empty: the whole screen).
    SafeArea(int w, int h, Rect device = {}, bool online = true) {
        eng::Screen::set_size(w, h);
        eng::Screen::set_safe_area(device);
        eng::Application::set_offline(!online);
        // The manager writes Sim, so it starts at None: a strip seen later was then chosen within
        // this test and not left by an earlier one.
        AdSafeArea::Sim = SimDevice::None;
    }
    ~SafeArea() {
        AdSafeArea::Sim = SimDevice::None;
        eng::Application::set_offline(false);
        // Only one test fills this in; dropping it keeps its RemoveAds from reaching the tests
        // that expect a strip.
        SaveData::Instance.reset();
    }
    // A scene load: its manager, then a full-screen panel.
    AdSafeArea& scene(bool conform_y = true) {
        // The manager comes before the panel, so whether the strip is reserved is already decided
        // when the panel is fitted.
        eng::GameObject::create("AdSafeAreaManager")->add_component<AdSafeAreaManager>();
        return panel(conform_y);
    }
    // Builds a canvas of its own on each call, so a test may call it again for another scene. The
    // world owns the panel, so the returned reference is good only while this object lives.
    AdSafeArea& panel(bool conform_y = true) {
        AdSafeArea* fit = nullptr;
        {
            // Set up as the editor would, before the panel wakes.
            eng::Construction batch;
            eng::GameObject* canvas = frontend_ui::canvas("Canvas");
            eng::GameObject* p = eng::create_ui_object("Panel", canvas);
            p->get_component<eng::RectTransform>()->stretch_to_parent();
            fit = p->add_component<AdSafeArea>();
            fit->ConformY = conform_y;
        }
        // One frame lets the fit and the layout settle, so callers can read anchors and rectangles
        // at once.
        world.frame(1.0 / 60.0);
        return *fit;
    }

    eng::World world;
};

// Anchors are fractions of the parent, here a canvas as large as the screen. The tolerance of 1e-5
// is about 0.02 px across 1920 px.
void expect_anchors(const AdSafeArea& a, Vector2 lo, Vector2 hi) {
    const eng::RectTransform& r = *a.Panel.get();
    EXPECT_NEAR(r.anchor_min.x, lo.x, 1e-5f);
    EXPECT_NEAR(r.anchor_min.y, lo.y, 1e-5f);
    EXPECT_NEAR(r.anchor_max.x, hi.x, 1e-5f);
    EXPECT_NEAR(r.anchor_max.y, hi.y, 1e-5f);
}

TEST(AdSafeArea, PanelsFitTheReservedStripAndTheDevicesArea) {
    struct Case {
        const char* what;
        int w, h;
        Rect device;
        bool online;
        bool conform_y;
        Vector2 lo, hi;
    };
    // The device area {80, 0, 1840, 1080} runs from x = 80 to 1920, so only the left anchor moves,
    // to 80 / 1920 = 0.0417.
    const float notch = 80.0f / 1920.0f;
    // Heights count from the bottom: a strip or cut-out at the top lowers the upper anchor and
    // leaves the lower one at 0. The last row keeps 1800 of 1920 px, an upper anchor of 0.9375,
    // with nothing more taken for the strip.
    const std::vector<Case> cases = {
        {"online, landscape: the top 150 px left out",
         1920,
         1080,
         {},
         true,
         true,
         {0, 0},
         {1, strip_free}},
        {"offline: the device's area",
         1920,
         1080,
         {80, 0, 1840, 1080},
         false,
         true,
         {notch, 0},
         {1, 1}},
        {"ConformY off: the full height even with the strip",
         1920,
         1080,
         {},
         true,
         false,
         {0, 0},
         {1, 1}},
        {"a cut-out and the strip: clear of both",
         1920,
         1080,
         {80, 0, 1840, 1080},
         true,
         true,
         {notch, 0},
         {1, strip_free}},
        {"portrait with the strip: the whole screen", 1080, 1920, {}, true, true, {0, 0}, {1, 1}},
        {"portrait with the strip: the device's area",
         1080,
         1920,
         {0, 0, 1080, 1800},
         true,
         true,
         {0, 0},
         {1, 1800.0f / 1920.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each row, so no row sees the manager, panel or Sim of the one before.
        SafeArea s(c.w, c.h, c.device, c.online);
        AdSafeArea& panel = s.scene(c.conform_y);
        // Sim follows the online state alone in these rows. Portrait and ConformY off still expect
        // AdSpace_Top, so it is the panel's fitting that disregards the strip there, not the
        // manager.
        EXPECT_EQ(AdSafeArea::Sim, c.online ? SimDevice::AdSpace_Top : SimDevice::None);
        expect_anchors(panel, c.lo, c.hi);
    }
}

TEST(AdSafeArea, TheOnline1920x1080PanelCoversAllButTheTop150Pixels) {
    SafeArea s(1920, 1080);
    AdSafeArea& panel = s.scene();
    // The same fit as in the table's first row, read in pixels after layout: 1080 - 150 = 930
    // high, resting on the bottom edge.
    const Rect r = panel.Panel->screen_rect();
    EXPECT_NEAR(r.y, 0.0f, 0.01f);
    EXPECT_NEAR(r.height, 930.0f, 0.01f);
    EXPECT_NEAR(r.width, 1920.0f, 0.01f);
}

TEST(AdSafeArea, AdvertisingRemovedGivesTheStripBackAndOfflineLaterKeepsIt) {
    {
        SafeArea s(1920, 1080);
        s.scene();
        ASSERT_EQ(AdSafeArea::Sim, SimDevice::AdSpace_Top);
        eng::Application::set_offline(true);
        // Being offline leaves Sim as it was and does not clear it: AdSpace_Top stays here, while
        // the offline row of the table began at None and stayed at None.
        expect_anchors(s.scene(), {0, 0}, {1, strip_free});
        EXPECT_EQ(AdSafeArea::Sim, SimDevice::AdSpace_Top) << "going offline keeps the strip";

        // Back online before the flag is set, so RemoveAds is the only reason left for the strip
        // to go.
        eng::Application::set_offline(false);
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData::Instance->RemoveAds = true;
        expect_anchors(s.scene(), {0, 0}, {1, 1});
        EXPECT_EQ(AdSafeArea::Sim, SimDevice::None) << "no banner will come";
    }
}

TEST(AdSafeArea, ARefreshWithNothingChangedDoesNothing) {
    SafeArea s(1920, 1080);
    AdSafeArea& panel = s.scene();
    // Logging is on before the first refresh, so an empty log means that no work was done, not
    // that messages were off.
    panel.Logging = true;
    eng::RectTransform& r = *panel.Panel.get();
    r.anchor_max = {0.5f, 0.5f};  // moved by hand: an unchanged refresh leaves it
    test::LogWatch quiet;
    panel.Refresh();
    EXPECT_EQ(r.anchor_max, (Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(quiet.lines().empty());

    // The new size is what makes the next refresh act. The strip becomes 150 * 720 / 1080 = 100
    // px, hence h=620 in the log, and the anchors set by hand are replaced by the same share as at
    // 1080.
    eng::Screen::set_size(1280, 720);
    test::LogWatch log;
    panel.Refresh();
    expect_anchors(panel, {0, 0}, {1, strip_free});
    EXPECT_TRUE(log.has(eng::log::Level::info, {"New safe area applied to Panel: x=0, y=0, w=1280, "
                                                "h=620",
                                                "on full extents w=1280, h=720"}));
}

TEST(AdSafeArea, AnotherScenesManagerDecidesAgainAndGoes) {
    // Starting offline leaves Sim at None, so the change to AdSpace_Top below can come only from
    // the second scene's manager.
    SafeArea s(1920, 1080, {}, false);
    s.scene();
    AdSafeAreaManager* kept = AdSafeAreaManager::InstanceIfAny();
    ASSERT_NE(kept, nullptr);
    eng::Application::set_offline(false);
    s.scene();
    EXPECT_EQ(AdSafeArea::Sim, SimDevice::AdSpace_Top) << "the copy re-evaluated as it woke";
    EXPECT_EQ(AdSafeAreaManager::InstanceIfAny(), kept);
    int managers = 0;
    // The frame at the end of scene() has let the second manager go. Counting the components in
    // the world shows that it is really gone, which InstanceIfAny() alone would not.
    s.world.for_each_object(
        [&](eng::GameObject& o) { managers += o.get_component<AdSafeAreaManager>() ? 1 : 0; },
        true);
    EXPECT_EQ(managers, 1);
}

TEST(AdSafeArea, ADialogsBackdropStillCoversTheWholeScreen) {
    SafeArea s(1920, 1080, {80, 0, 1840, 1080});
    eng::GameObject* canvas = frontend_ui::canvas("Canvas");
    eng::GameObject* box = frontend_ui::dialog("Dialog", canvas, "Title", {600.0f, 400.0f}, true);
    // No scene() here: this call, made once the dialog exists, has to bring about both the
    // component on the dialog and the strip that the last check relies on.
    place_ad_safe_area();
    s.world.frame(1.0 / 60.0);
    // dialog() returns the inner box; the fitted object is its parent, which also holds the
    // backdrop.
    eng::GameObject& dialog = box->transform().parent()->game_object();
    ASSERT_NE(dialog.get_component<AdSafeArea>(), nullptr);
    // The backdrop is a child of the fitted dialog, whose area is only 1840 by 930 at (80, 0), so
    // it has to reach past its parent to shade the whole screen.
    const Rect shade = dialog.transform()
                           .find("Backdrop")
                           ->game_object()
                           .get_component<eng::RectTransform>()
                           ->screen_rect();
    EXPECT_NEAR(shade.x, 0.0f, 0.01f);
    EXPECT_NEAR(shade.y, 0.0f, 0.01f);
    EXPECT_NEAR(shade.width, 1920.0f, 0.01f);
    EXPECT_NEAR(shade.height, 1080.0f, 0.01f);
    const Rect r = box->get_component<eng::RectTransform>()->screen_rect();
    // The box centres in what is left after cut-out and strip: x = 80 + 920 = 1000 and y = 465,
    // not the screen's 960 and 540.
    EXPECT_NEAR(r.center().x, 80.0f + 1840.0f / 2.0f, 0.01f) << "centred in the safe area";
    EXPECT_NEAR(r.center().y, 930.0f / 2.0f, 0.01f);
}

}  // namespace
