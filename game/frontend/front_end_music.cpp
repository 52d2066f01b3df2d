#include "game/frontend/front_end_music.hpp"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_source.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/math/math_util.hpp"
#include "game/content/sound_bank.hpp"
#include "game/core/game_settings.hpp"

void FrontEndMusic::describe(eng::ClassDescriber& d) {
    d.field("crossfade", &FrontEndMusic::crossfade);
    d.readonly("screen", &FrontEndMusic::screen);
    d.readonly("playing", &FrontEndMusic::playing);
}

FrontEndMusic* FrontEndMusic::find() {
    return eng::GameObject::find_first_component<FrontEndMusic>();
}

FrontEndMusic& FrontEndMusic::here() {
    if (FrontEndMusic* music = find())
        return *music;
    eng::GameObject* obj = eng::GameObject::create("FrontEndMusic");
    eng::dont_destroy_on_load(*obj);
    auto* music = obj->add_component<FrontEndMusic>();
    for (eng::Ref<eng::AudioSource>& deck : music->decks) {
        auto* source = obj->add_component<eng::AudioSource>();
        source->bus = eng::AudioBus::music;
        source->set_priority(0);
        source->set_loop(true);
        source->play_on_awake = false;
        source->set_fade(0.0f);
        deck = source;
    }
    return *music;
}

void FrontEndMusic::set_screen(std::string_view track) {
    screen_ = track;
    choose();
}

void FrontEndMusic::set_overlay(std::string_view track) {
    overlay_ = track;
    choose();
}

std::string FrontEndMusic::playing() const {
    if (!pending_.empty())
        return pending_;
    const eng::AudioSource* deck = decks[current_].get();
    return wanted_ && deck ? deck->clip_name() : std::string();
}

void FrontEndMusic::choose() {
    const std::string& want = overlay_.empty() ? screen_ : overlay_;
    // A track not made yet is made on a worker while this frame and the next are drawn, and
    // comes in after them: a screen's first frame never waits for its music, and every run
    // starts it on the same frame.
    pending_.clear();
    if (!want.empty() && !music_made(want)) {
        prepare_music(want);
        pending_ = want;
        pending_frames_ = 0;
        return;
    }
    eng::AudioSource* now = decks[current_].get();
    eng::AudioSource* spare = decks[1 - current_].get();
    wanted_ = false;
    if (want.empty() || !now || !spare)
        return;
    wanted_ = true;
    // Already sounding, coming in or on its way out: it goes on from where it is.
    if (now->is_playing() && now->clip_name() == want)
        return;
    if (spare->is_playing() && spare->clip_name() == want) {
        current_ = 1 - current_;
        return;
    }
    eng::AudioClipPtr clip = game_music(want);  // a missing track is the bank's error
    if (!clip) {
        wanted_ = false;
        return;
    }
    spare->stop();
    spare->clip = std::move(clip);
    spare->set_fade(0.0f);
    spare->play();
    current_ = 1 - current_;
}

void FrontEndMusic::update() {
    if (!pending_.empty() && ++pending_frames_ >= music_handover_frame) {
        const std::string track = std::exchange(pending_, {});
        game_music(track);  // takes it from the worker, waiting if it is not done
        choose();
    }
    const float step = eng::Time::unscaled_delta_time() / std::max(crossfade, 0.01f);
    const float volume = GameSettings::Instance().get(GameSettings::MusicVolume);
    for (std::size_t i = 0; i < decks.size(); ++i) {
        eng::AudioSource* deck = decks[i].get();
        if (!deck)
            continue;
        const float goal = wanted_ && i == current_ ? 1.0f : 0.0f;
        deck->set_volume(volume);
        deck->set_fade(eng::move_towards(deck->fade(), goal, step));
        if (goal == 0.0f && deck->fade() <= 0.0f && deck->is_playing())
            deck->stop();
    }
}
