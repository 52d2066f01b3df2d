/*
 * Feeds the snake's ground speed into a FollowedLoop each frame, and that loop alone decides when
 * the source plays, how loud and at what pitch.
 */
#include "game/player/crawl_sound.hpp"

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"

void CrawlSound::describe(eng::ClassDescriber& d) {
    d.field("scales", &CrawlSound::scales);
    d.field("body", &CrawlSound::body);
    d.field("cue", &CrawlSound::cue);
    d.readonly("speed", &CrawlSound::speed);
    d.readonly("crawling", &CrawlSound::crawling);
}

void CrawlSound::start() {
    loop_.set_cue(cue, "CrawlSound on " + game_object().path() + ": cue");
}

float CrawlSound::speed() const {
    const eng::Rigidbody* b = body.get();
    if (!b)
        return 0.0f;
    // Dropping the vertical part keeps a fall from counting as crawling: a velocity of (3, -9, 4)
    // gives 5.
    eng::Vector3 v = b->velocity();
    v.y = 0.0f;
    return glm::length(v);
}

// Reads the source, not the speed, so it stays true while the loop fades out after the snake has
// stopped.
bool CrawlSound::crawling() const {
    const eng::AudioSource* source = scales.get();
    return source && source->is_playing();
}

void CrawlSound::update() {
    if (eng::AudioSource* source = scales.get())
        loop_.update(*source, speed(), eng::Time::delta_time());
}

// The body is looked up once, so the Rigidbody has to be on the snake before this call.
void add_crawl_sound(eng::GameObject& snake) {
    auto* source = snake.add_component<eng::AudioSource>();
    source->spatial = true;
    source->play_on_awake = false;
    auto* sound = snake.add_component<CrawlSound>();
    sound->scales = source;
    sound->body = snake.get_component<eng::Rigidbody>();
}
