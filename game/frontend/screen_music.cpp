/*
 * Hands its track to the shared FrontEndMusic when enabled and withdraws it when disabled, using
 * either the screen slot or the overlay slot as the overlay flag says.
 */
#include "game/frontend/screen_music.hpp"

#include <utility>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "game/frontend/front_end_music.hpp"

void ScreenMusic::describe(eng::ClassDescriber& d) {
    d.field("track", &ScreenMusic::track);
    d.field("overlay", &ScreenMusic::overlay);
}

void ScreenMusic::on_enable() {
    FrontEndMusic& music = FrontEndMusic::here();
    if (overlay)
        music.set_overlay(track);
    else
        music.set_screen(track);
}

void ScreenMusic::on_disable() {
    // Going with its scene: the next scene names its own, or the music fades out into play.
    FrontEndMusic* music = FrontEndMusic::find();
    if (!music || music->game_object().is_destroy_marked())
        return;
    // The screen slot is cleared only while it still holds this track: if the next screen was
    // enabled first and named another track, that one must stay.
    if (overlay)
        music->set_overlay({});
    else if (music->screen() == track)
        music->set_screen({});
}

void add_screen_music(eng::GameObject& screen, std::string track, bool overlay) {
    auto* music = screen.add_component<ScreenMusic>();
    music->track = std::move(track);
    music->overlay = overlay;
}
