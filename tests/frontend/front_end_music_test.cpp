// The front end's music: each screen plays its own track, a change of screen crossfades to the
// next one's, the store's plays while it is open, and the music fades out when play begins.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_settings.hpp"
#include "game/frontend/front_end_music.hpp"
#include "tests/frontend/frontend_fixture.hpp"
#include "tests/support/log_watch.hpp"

namespace {

// The deck playing `track`, or null.
const eng::AudioSource* deck(const char* track) {
    const FrontEndMusic* music = FrontEndMusic::find();
    if (music)
        for (const eng::Ref<eng::AudioSource>& d : music->decks)
            if (d && d->is_playing() && d->clip_name() == track)
                return d.get();
    return nullptr;
}

float fade_of(const char* track) {
    const eng::AudioSource* d = deck(track);
    return d ? d->fade() : 0.0f;
}

TEST(FrontEndMusic, EachScreenPlaysItsTrackAndAChangeOfScreenCrossfadesToTheNext) {
    test::LogWatch log;
    test::FrontEnd game;
    game.world().register_scene("Play", 50, [](eng::Scene&) {});
    game.start("MainMenu");
    ASSERT_TRUE(FrontEndMusic::find());
    EXPECT_EQ(FrontEndMusic::find()->playing(), "Menu");
    game.seconds(1.5f);
    EXPECT_FLOAT_EQ(fade_of("Menu"), 1.0f);
    ASSERT_TRUE(deck("Menu"));
    const float menu_time = deck("Menu")->time();

    // The store over the menu: its own track while it is open, the menu's again once closed.
    ASSERT_TRUE(game.press("Canvas/Header/StoreBtn"));
    game.frames(1);
    EXPECT_EQ(FrontEndMusic::find()->playing(), "Store");
    game.seconds(0.6f);
    EXPECT_GT(fade_of("Store"), 0.3f) << "halfway across, both sound";
    EXPECT_GT(fade_of("Menu"), 0.3f);
    EXPECT_NEAR(fade_of("Store") + fade_of("Menu"), 1.0f, 0.02f);
    ASSERT_TRUE(game.press("Canvas/Store/Box/CloseBtn"));
    game.frames(1);
    EXPECT_EQ(FrontEndMusic::find()->playing(), "Menu");
    ASSERT_TRUE(deck("Menu"));
    EXPECT_GT(deck("Menu")->time(), menu_time) << "still sounding, it goes on where it was";
    game.seconds(1.5f);
    EXPECT_FLOAT_EQ(fade_of("Menu"), 1.0f);
    EXPECT_EQ(deck("Store"), nullptr) << "faded out and stopped";

    // Screen to screen, one kept player: the track changes, the last one fades out.
    for (const char* screen : {"LevelSelection", "PlayerSelection"}) {
        SCOPED_TRACE(screen);
        game.start(screen);
        EXPECT_EQ(FrontEndMusic::find()->playing(), screen);
        game.seconds(1.5f);
        EXPECT_FLOAT_EQ(fade_of(screen), 1.0f);
        for (const char* other : {"Menu", "LevelSelection", "PlayerSelection", "Store"})
            if (std::string_view(other) != screen) {
                EXPECT_EQ(deck(other), nullptr) << other;
            }
    }

    // The music slider reaches the player whichever screen made it.
    GameSettings::Instance().Set(GameSettings::MusicVolume, 0.4f);
    game.frames(1);
    ASSERT_TRUE(deck("PlayerSelection"));
    EXPECT_FLOAT_EQ(deck("PlayerSelection")->volume(), 0.4f);
    GameSettings::Instance().Set(GameSettings::MusicVolume, 1.0f);

    // Into play: the front end's music goes.
    game.start("Play");
    EXPECT_EQ(FrontEndMusic::find()->playing(), "");
    game.seconds(1.5f);
    EXPECT_EQ(deck("PlayerSelection"), nullptr);
    EXPECT_EQ(log.count(eng::log::Level::error), 0u);
}

}  // namespace
