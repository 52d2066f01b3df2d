#pragma once
// The front end's music: one player kept across scene loads, so a track can run on from one
// screen to the next. Each screen names its track (ScreenMusic); the player crossfades from what
// plays to it over `crossfade` seconds of real time (the store over a paused game still fades).
// A track already playing goes on where it is; with no screen naming one (play has begun) it
// fades out and stops. An overlay's track (the store's) plays while it is open and gives the
// screen's back when it closes. The music slider reaches both decks.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class AudioSource;
}

class FrontEndMusic : public eng::Behaviour {
    ENG_COMPONENT(FrontEndMusic)
    static void describe(eng::ClassDescriber& d);

    float crossfade = 1.2f;
    std::array<eng::Ref<eng::AudioSource>, 2> decks;

    // The world's player, made and kept across loads the first time; find() does not make one.
    static FrontEndMusic& here();
    static FrontEndMusic* find();

    void set_screen(std::string_view track);   // empty: no screen's
    void set_overlay(std::string_view track);  // empty: none open
    const std::string& screen() const { return screen_; }
    // The track coming in or playing; empty when the music is going or gone.
    std::string playing() const;

    void update() override;

  private:
    void choose();

    std::string screen_;
    std::string overlay_;
    std::size_t current_ = 0;
    bool wanted_ = false;  // the current deck is coming in, not going
};
