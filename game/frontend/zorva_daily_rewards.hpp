#pragma once
// The daily reward calendar of the main menu: a row of day cards, one claim each time 24 hours
// have passed since the last, strictly in order. The claim state and the last claim's time live
// in SaveData.dailyRewardsData; a claim grants its reward, saves, raises the session's coin
// notification and shows the reward pop-up. After the last day the calendar starts again at
// day 1 once the next claim is due.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/event.hpp"
#include "game/content/daily_reward_calendar.hpp"

namespace eng {
class Button;
class Text;
}  // namespace eng

// One calendar day. Its card's own image is tinted; the card holds descendants named
// "Text Day", "Image Reward" and "Text Reward" (and, optionally, "Image Claimed", shown on a
// claimed day).
struct Zorva_RewardItem {
    std::string day;  // the entry's key, saved as its name
    std::string rewardName;
    eng::SpritePtr rewardImage;
    RewardType rewardType = RewardType::COINS;
    float rewardAmount = 0.0f;    // COINS
    int playerIndexToUnlock = 0;  // PLAYER
    int coinValue = 0;            // paid in place of goods already owned (every type but COINS)
    bool claimed = false;
    eng::Ref<eng::GameObject> rewardUiObject;
};

class Zorva_DailyRewards : public eng::Behaviour {
    ENG_COMPONENT(Zorva_DailyRewards)
    static void describe(eng::ClassDescriber& d);

    static constexpr float WaitMinutes = 1440.0f;
    static constexpr const char* CountdownText = "COME BACK IN {0} FOR YOUR NEXT REWARD";
    static constexpr const char* ClaimText = "CLAIM YOUR REWARD!";

    bool isDebug = false;  // the debug clock decides availability, and the debug panel shows
    bool initOnEnable = true;
    std::vector<Zorva_RewardItem> rewards;  // day 1 first
    eng::Color claimedColor{0.2f, 0.5f, 0.32f, 1.0f};
    eng::Color unclaimedAvailableColor{0.95f, 0.7f, 0.12f, 1.0f};
    eng::Ref<eng::GameObject> debugPanel;
    eng::Ref<eng::GameObject> dailyRewardsPanel;
    eng::Ref<eng::GameObject> rewardCollectPanel;  // holds "Image Reward" and "Text Info"
    eng::Ref<eng::Text> timeDueText;
    eng::Ref<eng::Button> claimBtn;
    eng::Event<> OnRewardClaim;
    int currentRewardDay = 0;
    bool isRewardAvailable = false;
    eng::DateTime debugNowTime = eng::Clock::now();

    void awake() override;
    void on_enable() override;
    void start() override;

    void ClaimReward();
    void ShowDailyRewardsPanel(bool forceShow);
    void InitDailyRewards();
    void AdvanceOneDay();
    // After a progress reset: every day unclaimed again and the calendar saved into the fresh
    // record, then checked and shown as on entering the menu.
    void ReloadFromSave();

  private:
    // The creation steps after the session's start-up: the saved claims are read, or the
    // calendar's are saved when the record has none.
    void LoadOrCreateSavedCalendar();
    void LocalLoadDailyRewardsData();
    void LocalSaveDailyRewardsData();
    void CheckForAvailebleReward();
    void UpdateUi();
    void UpdateDailyRewardsCards();
    void ShowRewardCollectPanel();
    void Grant(const Zorva_RewardItem& r);
    // Whether the player owns what a day of goods gives, so its claim pays its coin value.
    static bool GoodsOwned(const Zorva_RewardItem& r);
    // The coins a claim of `r` pays now: its amount, its coin value in place of owned goods, or
    // 0 for goods.
    static int CoinsPaid(const Zorva_RewardItem& r);
    // At the countdown's end the claim opens without waiting for the panel to be opened again.
    void CountdownEnded();
    // The time the availability is measured at: the debug clock in debug mode.
    eng::DateTime Now() const;
    // The stored last claim as a local time; one that does not read is the earliest time.
    eng::DateTime LastClaimTime() const;
    void TintCards();

    int claimed_coins_ = 0;               // what the last claim paid in coins, for its pop-up
    std::vector<eng::Color> card_tints_;  // each card's own colour, for days not yet reached
};
