/*
 * Remembers when the last interstitial was shown and compares the time since then with the
 * interval.
 */
#include "game/services/interstitial_pacing.hpp"

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "game/services/ad_settings.hpp"

InterstitialPacing::InterstitialPacing()
    : interval(AdSettings::Load().pacing.interstitialMinimumInterval) {}

InterstitialPacing& InterstitialPacing::current() {
    return eng::World::current().system<InterstitialPacing>();
}

bool InterstitialPacing::Allowed() const {
    // Shown at 100 s with an interval of 90, the next may come from 190 s on.
    return !last_ || eng::Time::unscaled_time() - *last_ >= interval;
}

void InterstitialPacing::Shown() {
    last_ = eng::Time::unscaled_time();
}
