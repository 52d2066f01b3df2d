#pragma once
// The pace of interstitials: none within `interval` seconds (unscaled time) of the last one shown,
// whichever screen asks, so a player moving through menus and pauses is not met by one at every
// step. Kept by the world, so the pace holds across scene loads. The interval is the ad
// settings' "pacing.interstitialMinimumInterval".
#include <optional>

#include "engine/core/system.hpp"

class InterstitialPacing : public eng::System {
  public:
    InterstitialPacing();

    // The current world's.
    static InterstitialPacing& current();

    // Whether an interstitial may show now.
    bool Allowed() const;
    // One was shown now: the next waits the interval from here.
    void Shown();

    float interval;

  private:
    std::optional<float> last_;
};
