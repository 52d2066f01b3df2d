#pragma once
// Spaces out the reloads the ad router asks of a network it found not ready: at most one every
// `reload_interval` seconds of unscaled time, the first at once.
#include <optional>

class ReloadThrottle {
  public:
    static constexpr float reload_interval = 30.0f;

    // Whether a reload may go out now; if so, the next one waits the interval from here.
    bool Due();

  private:
    std::optional<float> last_;
};
