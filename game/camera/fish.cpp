/*
 * Varies the playback speed of two animators from one noise sample per frame, so a fish's path and
 * body speed up and slow down together.
 */
#include "game/camera/fish.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/time.hpp"
#include "engine/math/perlin.hpp"
#include "engine/math/random.hpp"
#include "game/core/animator_parameters.hpp"

void Fish::describe(eng::ClassDescriber& d) {
    d.field("reverse", &Fish::reverse);
    d.field("pathAnimator", &Fish::pathAnimator);
    d.field("fishAnimator", &Fish::fishAnimator);
    d.field("_rand1", &Fish::_rand1);
    d.field("_rand2", &Fish::_rand2);
}

void Fish::awake() {
    // The two factors set how fast this fish moves through the noise along each axis, so fish
    // sharing the same clock read different samples.
    _rand1 = eng::Random::global().range(0.5f, 1.5f);
    _rand2 = eng::Random::global().range(0.5f, 1.5f);
}

void Fish::update() {
    eng::Animator* path = pathAnimator.get();
    eng::Animator* body = fishAnimator.get();
    const bool has_path = checks_.require(path != nullptr, "Fish", "pathAnimator");
    const bool has_body = checks_.require(body != nullptr, "Fish", "fishAnimator");
    const float t = eng::Time::time();
    const float n = eng::perlin_noise(t * _rand1, t * _rand2);
    if (has_path) {
        if (reverse)
            path->set_bool(fish_parameters::Reversed, true);
        // A sample of 0.5 gives 0.375 here and 2.25 for the body below.
        path->set_speed((n + 1.0f) * 0.25f);
    }
    if (has_body)
        body->set_speed((n + 1.0f) * 1.5f);
}
