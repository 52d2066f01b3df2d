/*
 * Runs the splash on two clocks that share only WaitTime: the StartGame() coroutine decides when
 * the next scene loads, while update() adds up frame times just to draw the bar. Music preparation
 * is a separate coroutine that neither of them waits for.
 */
#include "game/frontend/zorva_splash_screen.hpp"

#include <algorithm>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/image.hpp"
#include "game/content/sound_bank.hpp"
#include "game/core/game_initialization.hpp"

void Zorva_SplashScreen::describe(eng::ClassDescriber& d) {
    d.field("NextScene", &Zorva_SplashScreen::NextScene);
    d.field("WaitTime", &Zorva_SplashScreen::WaitTime);
    d.field("LoadingBar", &Zorva_SplashScreen::LoadingBar);
    d.field("PreparedMusic", &Zorva_SplashScreen::PreparedMusic);
}

void Zorva_SplashScreen::start() {
    eng::Application::set_screen_sleep_timeout(eng::SleepTimeout::NeverSleep);
    eng::Time::set_time_scale(1.0f);
    eng::AudioListener::set_pause(false);
    InitializeGameIfNeeded();
    start_coroutine(StartGame());
    if (!PreparedMusic.empty())
        start_coroutine(PrepareMusic());
}

void Zorva_SplashScreen::update() {
    elapsed_ += eng::Time::delta_time();
    const float length = 1.5f * WaitTime;
    // A WaitTime of 0 or less draws a full bar and avoids the division; the cap holds the bar at 1
    // if frames run past the end.
    if (eng::Image* bar = LoadingBar.get())
        bar->set_fill_amount(length > 0.0f ? std::min(elapsed_ / length, 1.0f) : 1.0f);
}

eng::Routine Zorva_SplashScreen::StartGame() {
    // With WaitTime at 2 the waits are 1 and 2 seconds, matching the 3 seconds over which update()
    // fills the bar.
    co_await eng::wait_seconds(WaitTime * 0.5f);
    co_await eng::wait_seconds(WaitTime);
    eng::World::current().load_scene(scene_name(NextScene));
}

eng::Routine Zorva_SplashScreen::PrepareMusic() {
    co_await eng::next_frame();
    prepare_music(PreparedMusic);
}
