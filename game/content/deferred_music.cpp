/*
 * Queues sources with their tracks until update's count reaches music_handover_frame, then gives
 * each living source its clip, starts those due to play, empties the queue and disables itself.
 * Call add before that handover, since update stops running after it.
 */
#include "game/content/deferred_music.hpp"

#include <utility>

#include "engine/audio/audio_source.hpp"
#include "game/content/sound_bank.hpp"

void DeferredMusic::describe(eng::ClassDescriber&) {}

void DeferredMusic::add(eng::AudioSource& source, std::string track) {
    prepare_music(track);
    entries_.push_back({std::move(track), &source});
}

void DeferredMusic::update() {
    // An empty queue does not advance the count, so it starts with the first update that finds an
    // entry.
    if (entries_.empty() || ++frames_ < music_handover_frame)
        return;
    std::vector<eng::AudioSource*> starting;
    for (Entry& e : entries_) {
        eng::AudioClipPtr clip = game_music(e.track);
        eng::AudioSource* source = e.source.get();
        if (!source)
            continue;
        source->clip = std::move(clip);
        if (source->play_on_awake && source->is_active_and_enabled())
            starting.push_back(source);
    }
    // Started in a second pass, after all clips are taken, so waiting for one track cannot pull
    // the starts apart.
    for (eng::AudioSource* source : starting)
        source->play();
    entries_.clear();
    set_enabled(false);
}
