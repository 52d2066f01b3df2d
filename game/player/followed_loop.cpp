/*
 * Moves a fade level towards 1 while the followed amount is above the cue's `from` and towards 0
 * otherwise, then scales the volume by it. Until set_cue has succeeded, update does nothing.
 */
#include "game/player/followed_loop.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/math/math_util.hpp"
#include "engine/platform/log.hpp"
#include "game/content/sound_bank.hpp"

bool FollowedLoop::set_cue(std::string_view cue, std::string_view user) {
    cue_ = game_cue(cue);
    // Refusing a cue without `follow` here is what lets update dereference it unchecked.
    if (cue_ && !cue_->follow) {
        eng::log::errorf("{}: the sound '{}' has no play.follow; it stays silent", user, cue);
        cue_ = nullptr;
    }
    return cue_ != nullptr;
}

void FollowedLoop::update(eng::AudioSource& source, float amount, float dt) {
    if (!cue_)
        return;
    const LoopFollow& f = *cue_->follow;
    const bool on = amount > f.from;
    if (on)
        along_ = std::clamp((amount - f.from) / (f.to - f.from), 0.0f, 1.0f);
    // With a rise of 0.5, a 0.1 s frame adds 0.2; the 0.01 floor prevents division by zero.
    level_ =
        eng::move_towards(level_, on ? 1.0f : 0.0f, dt / std::max(on ? f.rise : f.fall, 0.01f));
    if (level_ <= 0.0f) {
        if (source.is_playing())
            source.stop();
        return;
    }
    source.set_pitch(eng::lerp(f.pitch_low, f.pitch_high, along_));
    source.set_volume(level_ * eng::lerp(f.volume_low, f.volume_high, along_));
    // Set up only on starting, so a loop already playing is not restarted.
    if (!source.is_playing()) {
        source.clip = cue_->variants.front();
        source.set_loop(true);
        source.set_priority(cue_->priority);
        source.play();
    }
}
