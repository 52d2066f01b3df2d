/*
 * Gives the rewarded-video offer a payout callback that raises the balance, saves it and then
 * notifies listeners.
 */
#include "game/frontend/coins_video.hpp"

#include <limits>

#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/frontend/rewarded_video_offer.hpp"

void PayVideoCoins() {
    if (!SaveData::Instance)
        return;
    SaveData& save = *SaveData::Instance;
    // Compared before adding, since signed overflow is undefined: a balance above 2147482647 goes
    // straight to 2147483647.
    save.Coins = save.Coins > std::numeric_limits<int>::max() - VideoRewardCoins
                     ? std::numeric_limits<int>::max()
                     : save.Coins + VideoRewardCoins;
    Zorva_SaveLoad::SaveProgress();
    GameManager::Instance().onScoreChange.invoke();
}

bool WatchCoinsVideo() {
    return OfferRewardedVideo(PayVideoCoins);
}
