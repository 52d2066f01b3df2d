#pragma once
// A rewarded video asked for by a press: when none can play, the toast says why (offline, none
// ready) rather than the press doing nothing. `on_complete` runs only for a video watched to the
// end. True when a video is on its way.
#include <functional>

bool OfferRewardedVideo(std::function<void()> on_complete);
