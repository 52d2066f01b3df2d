/*
 * Times reloads from the last one granted; a refused call leaves that time unchanged.
 */
#include "game/services/reload_throttle.hpp"

#include "engine/core/time.hpp"

bool ReloadThrottle::Due() {
    const float now = eng::Time::unscaled_time();
    if (last_ && now - *last_ < reload_interval)
        return false;
    last_ = now;
    return true;
}
