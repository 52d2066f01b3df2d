/*
 * Watches the bar's fill from frame to frame: start() seeds the remembered fill, so a bar that
 * begins part empty makes no false hurt sound.
 */
#include "game/player/player_health_sounds.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "game/content/game_sounds.hpp"

void PlayerHealthSounds::describe(eng::ClassDescriber& d) {
    d.field("bar", &PlayerHealthSounds::bar);
    d.field("low", &PlayerHealthSounds::low);
    d.field("beat", &PlayerHealthSounds::beat);
}

void PlayerHealthSounds::start() {
    if (const eng::Image* b = bar.get())
        last_ = b->fill_amount();
}

void PlayerHealthSounds::update() {
    const eng::Image* b = bar.get();
    if (!b)
        return;
    const float now = b->fill_amount();
    if (now < last_)
        play_effect_flat(now <= 0.0f ? "PlayerDeath" : "PlayerHurt");
    last_ = now;
    if (now <= 0.0f || now >= low) {
        since_beat_ = beat;  // the first beat comes at once
        return;
    }
    // With the defaults, a fill dropping to 0.2 beats at once and then about every 0.85 seconds.
    since_beat_ += eng::Time::delta_time();
    if (since_beat_ >= beat) {
        since_beat_ = 0.0f;
        play_effect_flat("LowHealth");
    }
}
