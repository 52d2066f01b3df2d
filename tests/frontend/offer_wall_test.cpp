// The menu's offer wall: hidden on arrival, opened by its control, and a rewarded video watched to
// its end marks the session's offer done, takes the banner away and closes the wall.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/sdk/ad_sdk.hpp"
#include "game/core/game_manager.hpp"
#include "tests/frontend/frontend_fixture.hpp"

namespace {

constexpr const char* wall = "Canvas/OfferWallPanel";

TEST(OfferWall, AVideoWatchedToItsEndMarksTheSessionAndTakesTheBannerAway) {
    for (eng::ShowResult result : {eng::ShowResult::Finished, eng::ShowResult::Skipped}) {
        const bool finished = result == eng::ShowResult::Finished;
        SCOPED_TRACE(finished ? "finished" : "skipped");
        test::FrontEnd game;
        game.start("MainMenu");
        game.seconds(1.5f);  // the networks load the banner and the videos
        EXPECT_FALSE(game.shown(wall)) << "hidden when the menu opens";
        ASSERT_EQ(game.ads().banners().size(), 1u);

        ASSERT_TRUE(game.press("Canvas/Header/OfferWallBtn"));
        EXPECT_TRUE(game.shown(wall));
        ASSERT_TRUE(game.press(std::string(wall) + "/Box/WatchBtn"));
        ASSERT_TRUE(game.ads().showing());
        EXPECT_EQ(game.ads().showing()->kind, eng::AdOverlayKind::RewardedVideo);
        ASSERT_TRUE(game.ads().end_overlay(result));
        game.frames(2);

        EXPECT_EQ(GameManager::Instance().SessionAd, finished);
        EXPECT_EQ(game.shown(wall), !finished);
        EXPECT_EQ(game.ads().banners().empty(), finished);
        // Watched, the offer is not made again for the session, on this visit or the next.
        EXPECT_EQ(game.shown("Canvas/Header/OfferWallBtn"), !finished);
        game.start("MainMenu");
        EXPECT_EQ(game.shown("Canvas/Header/OfferWallBtn"), !finished);
    }
}

TEST(OfferWall, LaterClosesTheWallWithoutAVideo) {
    test::FrontEnd game;
    game.start("MainMenu");
    ASSERT_TRUE(game.press("Canvas/Header/OfferWallBtn"));
    ASSERT_TRUE(game.press(std::string(wall) + "/Box/CloseBtn"));
    EXPECT_FALSE(game.shown(wall));
    EXPECT_FALSE(game.ads().showing());
    EXPECT_FALSE(GameManager::Instance().SessionAd);
}

}  // namespace
