#pragma once
// The snake's movement: a looped rasp of scales on the ground, on the snake's own spatial
// source, that starts when it crawls and stops when it lies still. It follows the speed over the
// ground in metres a second, as the cue's "follow" in effects.json says.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "game/player/followed_loop.hpp"

namespace eng {
class AudioSource;
class Rigidbody;
}  // namespace eng

class CrawlSound : public eng::Behaviour {
    ENG_COMPONENT(CrawlSound)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::AudioSource> scales;
    eng::Ref<eng::Rigidbody> body;
    std::string cue = "SnakeCrawl";

    void start() override;
    void update() override;
    // Metres a second over the ground now.
    float speed() const;
    bool crawling() const;

  private:
    FollowedLoop loop_;
};

// The rasp on `snake`: its source and the component that drives it.
void add_crawl_sound(eng::GameObject& snake);
