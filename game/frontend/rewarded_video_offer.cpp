/*
 * Tests the connection before asking for a video, so that each of the two failures gets its own
 * toast; on_complete is moved into the ad request and not called here.
 */
#include "game/frontend/rewarded_video_offer.hpp"

#include "game/frontend/zorva_toast.hpp"
#include "game/services/ads_gates.hpp"
#include "game/services/ads_manager.hpp"

bool OfferRewardedVideo(std::function<void()> on_complete) {
    if (!AdsOnline()) {
        Zorva_Toast::Say(Zorva_Toast::OfflineText);
        return false;
    }
    if (AdsManager::ShowRewardedVideo(RewardedVideoAdPriority::Unity, std::move(on_complete)))
        return true;
    Zorva_Toast::Say(Zorva_Toast::NoVideoText);
    return false;
}
