#pragma once
// Hands a scene's music to its sources on the scene's second frame instead of at its building:
// each track is asked for as it is added (prepare_music), made on a worker thread while the first
// frames are drawn, and taken on the second (waiting there if the worker is not done), so the
// first frame never waits for music and every run starts it on the same frame. Sources that would
// have played on awake start then, together, so loops made to run in step stay in step.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class AudioSource;
}

class DeferredMusic : public eng::Behaviour {
    ENG_COMPONENT(DeferredMusic)
    static void describe(eng::ClassDescriber& d);

    // `source` gets `track`, and plays it if it would have played on awake.
    void add(eng::AudioSource& source, std::string track);
    bool handed() const { return entries_.empty(); }

    void update() override;

  private:
    struct Entry {
        std::string track;
        eng::Ref<eng::AudioSource> source;
    };
    std::vector<Entry> entries_;
    int frames_ = 0;
};
