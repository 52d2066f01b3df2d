/*
 * Runs a reward calendar that opens one claim after each full day since the last one. awake()
 * brings the claimed flags in line with the save, CheckForAvailebleReward() works out from those
 * flags and the last claim time whether a reward is due and which, and UpdateUi() shows the result
 * or starts a countdown that ends in CountdownEnded(). ClaimReward() checks again, grants the
 * goods, then records and saves the claim. UpdateUi() only reads isRewardAvailable, so a check has
 * to run before it.
 */
#include "game/frontend/zorva_daily_rewards.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/field_codec.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/game_sounds.hpp"
#include "game/content/hud_icons.hpp"
#include "game/core/game_initialization.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_names.hpp"
#include "game/core/helper.hpp"
#include "game/core/progress_unlocks.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/services/zorva_ads_manager.hpp"

namespace {

constexpr std::int64_t seconds_per_day = 86400;

// Null without a save record or without a calendar in it. The pointer leads into the record
// itself, so a write through it is part of the next save.
Zorva_DailyRewardsSaveableData* saved_calendar() {
    return SaveData::Instance ? SaveData::Instance->dailyRewardsData.get() : nullptr;
}

// An editor reference the calendar needs, or null with an error naming it.
template <class T>
T* needed(const eng::Ref<T>& ref, const char* field) {
    T* target = ref.get();
    if (!target)
        eng::log::errorf("Zorva_DailyRewards: {} is not set in the inspector !", field);
    return target;
}

// A named descendant's component, or null with an error naming the card and the child.
template <class T>
T* part(eng::GameObject* root, const char* child) {
    eng::GameObject* obj = Helper::FindChild(root, child);
    T* c = obj ? obj->get_component<T>() : nullptr;
    if (!c)
        eng::log::errorf("Zorva_DailyRewards: {} has no \"{}\" in the inspector !", root->name(),
                         child);
    return c;
}

// A float in its general form: 100 reads "100", 2.5 reads "2.5".
std::string amount_text(float amount) {
    return fmt::format("{}", amount);
}

}  // namespace

void Zorva_DailyRewards::describe(eng::ClassDescriber& d) {
    d.op("ClaimReward", &Zorva_DailyRewards::ClaimReward);
    d.op("ShowDailyRewardsPanel", &Zorva_DailyRewards::ShowDailyRewardsPanel);
    d.op("InitDailyRewards", &Zorva_DailyRewards::InitDailyRewards);
    d.op("AdvanceOneDay", &Zorva_DailyRewards::AdvanceOneDay);
    d.op("ReloadFromSave", &Zorva_DailyRewards::ReloadFromSave);
    d.op("CountdownEnded", &Zorva_DailyRewards::CountdownEnded);
    d.field("isDebug", &Zorva_DailyRewards::isDebug);
    d.field("initOnEnable", &Zorva_DailyRewards::initOnEnable);
    d.field("claimedColor", &Zorva_DailyRewards::claimedColor);
    d.field("unclaimedAvailableColor", &Zorva_DailyRewards::unclaimedAvailableColor);
    d.field("debugPanel", &Zorva_DailyRewards::debugPanel);
    d.field("dailyRewardsPanel", &Zorva_DailyRewards::dailyRewardsPanel);
    d.field("rewardCollectPanel", &Zorva_DailyRewards::rewardCollectPanel);
    d.field("timeDueText", &Zorva_DailyRewards::timeDueText);
    d.field("claimBtn", &Zorva_DailyRewards::claimBtn);
    d.field("currentRewardDay", &Zorva_DailyRewards::currentRewardDay);
    d.field("isRewardAvailable", &Zorva_DailyRewards::isRewardAvailable);
}

void Zorva_DailyRewards::awake() {
    InitializeGameIfNeeded();
    // The cards' own colours are noted before TintCards() first paints over them. A reward without
    // a card or image still gets an entry (white), which keeps the indexes in step with rewards.
    card_tints_.clear();
    for (const Zorva_RewardItem& r : rewards) {
        eng::GameObject* card = r.rewardUiObject.get();
        eng::Image* image = card ? card->get_component<eng::Image>() : nullptr;
        card_tints_.push_back(image ? image->color : eng::colors::white);
    }
    LoadOrCreateSavedCalendar();
}

void Zorva_DailyRewards::on_enable() {
    if (initOnEnable)
        InitDailyRewards();
}

void Zorva_DailyRewards::start() {
    // Another screen sent the player here for the calendar.
    GameManager& gm = GameManager::Instance();
    if (gm.showDailyRewards) {
        // Cleared as it is used, so the request opens the panel once and not again at the next
        // visit.
        gm.showDailyRewards = false;
        ShowDailyRewardsPanel(true);
    }
}

void Zorva_DailyRewards::LoadOrCreateSavedCalendar() {
    const Zorva_DailyRewardsSaveableData* saved = saved_calendar();
    if (!SaveData::Instance)
        return;
    // A calendar with an empty list counts as none: the flags now in rewards are then written out
    // as the first saved calendar.
    if (saved && !saved->rewards.empty()) {
        LocalLoadDailyRewardsData();
        eng::log::info("2nd call");
    } else {
        LocalSaveDailyRewardsData();
        eng::log::info("1st call");
    }
}

void Zorva_DailyRewards::ReloadFromSave() {
    // The flags are cleared first because loading overwrites only as many as the save holds, and
    // with no saved list these cleared flags are what gets written.
    for (Zorva_RewardItem& r : rewards)
        r.claimed = false;
    currentRewardDay = 0;
    LoadOrCreateSavedCalendar();
    InitDailyRewards();
}

void Zorva_DailyRewards::LocalLoadDailyRewardsData() {
    const Zorva_DailyRewardsSaveableData& saved = *saved_calendar();
    // Entries are matched by position, not by their day text. With 5 saved and 7 in rewards, the
    // first 5 are read and the last 2 keep their flags.
    const std::size_t n = std::min(saved.rewards.size(), rewards.size());
    for (std::size_t i = 0; i < n; ++i)
        rewards[i].claimed = saved.rewards[i].isClaimed;
}

void Zorva_DailyRewards::LocalSaveDailyRewardsData() {
    std::vector<Zorva_DailyRewardSaveableAttributes> list;
    for (const Zorva_RewardItem& r : rewards) {
        list.push_back({r.day, r.claimed});
        eng::log::infof("Zorva_DailyRewardSaveableAttributes {} {}", r.day,
                        r.claimed ? "True" : "False");
    }
    // Created only when missing: an existing object also holds lastRewardClaimTime, which a new
    // one would lose.
    if (!SaveData::Instance->dailyRewardsData)
        SaveData::Instance->dailyRewardsData = std::make_shared<Zorva_DailyRewardsSaveableData>();
    SaveData::Instance->dailyRewardsData->rewards = std::move(list);
    // Saves the whole record, so coins or unlocks that Grant() has just put there go out together
    // with the flags.
    Zorva_SaveLoad::SaveProgress();
}

eng::DateTime Zorva_DailyRewards::Now() const {
    // In debug the due check follows debugNowTime, which AdvanceOneDay() moves; the claim time and
    // the countdown still use the real clock.
    return isDebug ? debugNowTime : eng::Clock::now();
}

eng::DateTime Zorva_DailyRewards::LastClaimTime() const {
    const std::string& text = saved_calendar()->lastRewardClaimTime;
    if (std::optional<eng::DateTime> t = eng::DateTime::parse_invariant(text))
        return *t;
    eng::log::warningf(
        "Zorva_DailyRewards: the last claim time \"{}\" is not a MM/dd/yyyy HH:mm:ss time; "
        "counting from the earliest time, so a reward is due",
        text);
    return eng::DateTime();
}

void Zorva_DailyRewards::CheckForAvailebleReward() {
    Zorva_DailyRewardsSaveableData* saved = saved_calendar();
    if (!saved)
        return;
    const eng::DateTime now = Now();
    std::int64_t elapsed = eng::elapsed_seconds(LastClaimTime(), now);
    if (elapsed < 0) {
        // The clock was set back past the last claim: the claim counts as made now, so the wait
        // never exceeds a day. The debug clock may lag the real claim time by design.
        if (!isDebug) {
            eng::log::warningf(
                "Zorva_DailyRewards: the last claim {} lies after the clock's time {}; it counts "
                "as made now",
                saved->lastRewardClaimTime, now.to_invariant());
            // Storing the corrected time makes the wait run from now; otherwise the elapsed time
            // would stay at 0 until the clock caught up with the old claim.
            saved->lastRewardClaimTime = now.to_invariant();
            Zorva_SaveLoad::SaveProgress();
        }
        elapsed = 0;
    }
    // Whole days only: 86399 seconds give 0 and no reward, 86400 give 1. An absence of 200000
    // seconds gives 2 but still opens a single reward, since only days > 0 is tested; no day is
    // skipped and no progress is lost.
    const std::int64_t days = elapsed / seconds_per_day;
    isRewardAvailable = days > 0;

    // The next reward is the first unclaimed one in list order. currentRewardDay is its index from
    // 0, so the card reading "DAY 3" is 2 here.
    const auto next = std::find_if(rewards.begin(), rewards.end(),
                                   [](const Zorva_RewardItem& r) { return !r.claimed; });
    // When all are claimed but the next claim is not yet due, neither branch runs, and the
    // finished calendar stays ticked until the wait is over.
    if (next != rewards.end()) {
        currentRewardDay = static_cast<int>(next - rewards.begin());
    } else if (isRewardAvailable && !rewards.empty()) {
        // Every day claimed and the next claim due: the calendar starts again at day 1.
        for (Zorva_RewardItem& r : rewards)
            r.claimed = false;
        currentRewardDay = 0;
        eng::log::info("Zorva_DailyRewards: every day was claimed; the calendar starts again");
        LocalSaveDailyRewardsData();
    }
    TintCards();
    eng::log::infof("DAYS PASSED ==== {}  --- isRewardAvailable = {}", days,
                    isRewardAvailable ? "True" : "False");
}

// Paints three states. With the flags claimed, claimed, open, open, the first two cards get
// claimedColor, the third unclaimedAvailableColor and the fourth its own tint noted in awake().
// The third is marked as next even while its wait is still running.
void Zorva_DailyRewards::TintCards() {
    bool next_found = false;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        eng::GameObject* card = rewards[i].rewardUiObject.get();
        if (!card)
            continue;
        const bool claimed = rewards[i].claimed;
        if (auto* image = card->get_component<eng::Image>()) {
            if (claimed)
                image->color = claimedColor;
            else if (!next_found)
                image->color = unclaimedAvailableColor;
            else if (i < card_tints_.size())
                image->color = card_tints_[i];
        }
        // Updated after the colouring, so the first unclaimed card still sees false and only later
        // ones see true.
        next_found = next_found || !claimed;
        if (eng::GameObject* tick = Helper::FindChild(card, "Image Claimed"))
            tick->set_active(claimed);
    }
}

void Zorva_DailyRewards::UpdateUi() {
    if (eng::GameObject* panel = debugPanel.get())
        panel->set_active(isDebug);
    // Ends a countdown left from an earlier call, which would otherwise go on writing to the same
    // text beside the new one.
    stop_all_coroutines();
    eng::Text* status = needed(timeDueText, "timeDueText");
    eng::Button* claim = needed(claimBtn, "claimBtn");
    if (isRewardAvailable) {
        // A due reward opens the panel by itself; while waiting, the panel is left as it is.
        if (eng::GameObject* panel = needed(dailyRewardsPanel, "dailyRewardsPanel"))
            panel->set_active(true);
        if (status)
            status->text = ClaimText;
        if (claim)
            claim->set_interactable(true);
    } else {
        if (claim)
            claim->set_interactable(false);
        if (status && saved_calendar()) {
            // The countdown subtracts local times; it is handed the local time that lies the
            // real elapsed time back, so a daylight-saving change or a claim after the clock's
            // time does not shift it.
            const eng::DateTime now = eng::Clock::now();
            // For a claim 5 real hours ago this is 18000, and the countdown is handed the time
            // 18000 seconds before now. A claim in the future is held at 0, which gives the full
            // wait.
            const std::int64_t elapsed =
                std::max<std::int64_t>(0, eng::elapsed_seconds(LastClaimTime(), now));
            // The callback goes through a Ref and tests it, so nothing is called if the component
            // can no longer be reached when the countdown ends.
            eng::Ref<Zorva_DailyRewards> self = this;
            Helper::StartRealtimeCountdown(*this, now.add_seconds(-elapsed), WaitMinutes,
                                           CountdownText, status, [self] {
                                               if (Zorva_DailyRewards* r = self.get())
                                                   r->CountdownEnded();
                                           });
        }
    }
    UpdateDailyRewardsCards();
}

void Zorva_DailyRewards::CountdownEnded() {
    // Called from inside the countdown, which ends with this call: the refresh stays clear of
    // UpdateUi, which would stop the routine running it.
    CheckForAvailebleReward();
    if (!isRewardAvailable) {
        // The debug clock lags the real one: look again in a second.
        invoke(actions::CountdownEnded, 1.0f);
        return;
    }
    if (eng::Text* status = timeDueText.get())
        status->text = ClaimText;
    if (eng::Button* claim = claimBtn.get())
        claim->set_interactable(true);
    UpdateDailyRewardsCards();
}

// Tells whether the reward would give nothing new, in which case CoinsPaid() puts coins in its
// place. Coins themselves never count as owned, and neither does a robot index out of range.
bool Zorva_DailyRewards::GoodsOwned(const Zorva_RewardItem& r) {
    const SaveData* save = SaveData::Instance.get();
    if (!save)
        return false;
    switch (r.rewardType) {
        case RewardType::COINS:
            return false;
        case RewardType::PLAYER:
            return r.playerIndexToUnlock >= 0 && r.playerIndexToUnlock < SaveData::RobotCount &&
                   !save->Player_Locked[static_cast<std::size_t>(r.playerIndexToUnlock)];
        case RewardType::REMOVE_ADS:
            return save->RemoveAds;
        case RewardType::UNLOCK_EVERYTHING:
            // Both halves must be open: with all levels but one robot still locked, the reward is
            // still worth giving.
            return AllLevelsOpen(*save) && AllPlayersOpen(*save);
    }
    return false;
}

// The coins a claim would pay at this moment. A coin reward of 250.7 pays 250; a robot with
// coinValue 500 pays 500 if it is already open and 0 if not, and 0 then means the goods themselves
// are given.
int Zorva_DailyRewards::CoinsPaid(const Zorva_RewardItem& r) {
    // Clamped before the cast, because converting a float outside the range of int is undefined; a
    // negative amount becomes 0.
    if (r.rewardType == RewardType::COINS)
        return static_cast<int>(std::clamp(r.rewardAmount, 0.0f, 1.0e9f));
    return GoodsOwned(r) ? std::max(0, r.coinValue) : 0;
}

void Zorva_DailyRewards::UpdateDailyRewardsCards() {
    for (std::size_t j = 0; j < rewards.size(); ++j) {
        const Zorva_RewardItem& r = rewards[j];
        eng::GameObject* card = r.rewardUiObject.get();
        if (!card) {
            eng::log::errorf(
                "Zorva_DailyRewards: rewards[{}].rewardUiObject is not set in the "
                "inspector !",
                j);
            continue;
        }
        // The number comes from the card's position in the list, not from the reward's own day
        // text.
        if (auto* day = part<eng::Text>(card, "Text Day"))
            day->text = "DAY " + std::to_string(j + 1);
        if (auto* image = part<eng::Image>(card, "Image Reward"))
            image->sprite = r.rewardImage;
        if (auto* label = part<eng::Text>(card, "Text Reward")) {
            // Goods the player has by now: the card says the coins it pays in their place.
            if (r.rewardType != RewardType::COINS && GoodsOwned(r)) {
                label->text = std::to_string(CoinsPaid(r)) + " Coins";
                // Keeps the switch from overwriting the coin text. It leaves the whole pass for
                // this card, so any step added after the label would be skipped too.
                continue;
            }
            switch (r.rewardType) {
                case RewardType::COINS:
                    label->text = amount_text(r.rewardAmount) + " " + r.rewardName;
                    break;
                case RewardType::PLAYER:
                    label->text = r.rewardName;
                    break;
                case RewardType::REMOVE_ADS:
                    label->text = "REMOVE ADS";
                    break;
                case RewardType::UNLOCK_EVERYTHING:
                    label->text = "UNLOCK EVERYTHING";
                    break;
            }
        }
    }
}

void Zorva_DailyRewards::ClaimReward() {
    // The control may be bound twice or pressed twice in a frame: only a due claim pays.
    CheckForAvailebleReward();
    if (!isRewardAvailable || !SaveData::Instance) {
        eng::log::info("Zorva_DailyRewards: no reward is due yet; the claim is ignored");
        return;
    }
    // Catches an empty rewards list as well, where the index 0 is already out of range.
    if (currentRewardDay < 0 || currentRewardDay >= static_cast<int>(rewards.size())) {
        eng::log::errorf("Zorva_DailyRewards: no calendar day {} to claim in the inspector !",
                         currentRewardDay + 1);
        return;
    }
    Zorva_RewardItem& r = rewards[static_cast<std::size_t>(currentRewardDay)];
    // Runs while currentRewardDay still names this reward, as Grant() reads it too.
    Grant(r);
    play_interface_sound("Reward");
    r.claimed = true;
    isRewardAvailable = false;
    // Set before LocalSaveDailyRewardsData(), so that the goods, the claimed flag and the new
    // claim time reach the file in one save.
    saved_calendar()->lastRewardClaimTime = eng::Clock::now().to_invariant();
    LocalSaveDailyRewardsData();
    eng::log::info("3rd call");
    if (eng::Button* claim = needed(claimBtn, "claimBtn"))
        claim->set_interactable(false);
    GameManager::Instance().onScoreChange.invoke();
    // Reads currentRewardDay and claimed_coins_, so it must come before another check moves the
    // index on to the next day.
    ShowRewardCollectPanel();
    OnRewardClaim.invoke();
}

void Zorva_DailyRewards::Grant(const Zorva_RewardItem& r) {
    SaveData& save = *SaveData::Instance;
    // Worked out before anything is unlocked: afterwards the goods would count as owned and coins
    // would seem due as well. The field keeps the answer for ShowRewardCollectPanel().
    claimed_coins_ = CoinsPaid(r);
    // The type is tested too, so a coin reward of 0 also ends here. Coins paid in place of goods
    // return as well, and the unlocks below are not run.
    if (claimed_coins_ > 0 || r.rewardType == RewardType::COINS) {
        // Added in 64 bits and then capped: 2147483000 coins plus 1000 would overflow an int, and
        // the player ends with 2147483647 instead.
        const std::int64_t coins = static_cast<std::int64_t>(save.Coins) + claimed_coins_;
        save.Coins =
            static_cast<int>(std::min<std::int64_t>(coins, std::numeric_limits<int>::max()));
        return;
    }
    switch (r.rewardType) {
        case RewardType::COINS:
            break;
        case RewardType::PLAYER: {
            if (r.playerIndexToUnlock >= 0 && r.playerIndexToUnlock < SaveData::RobotCount)
                save.Player_Locked[static_cast<std::size_t>(r.playerIndexToUnlock)] = false;
            else
                eng::log::errorf(
                    "Zorva_DailyRewards: {}: playerIndexToUnlock {} is no robot in the "
                    "inspector !",
                    r.day, r.playerIndexToUnlock);
            // The second and seventh rewards of the list (indexes 1 and 6) also set a preference
            // when they unlock a robot. The key follows the position in the calendar, not
            // playerIndexToUnlock, so reordering the rewards changes which one sets it.
            const char* key = currentRewardDay == 1   ? "Vivurir Uvo 2"
                              : currentRewardDay == 6 ? "Vivurir Uvo 5"
                                                      : nullptr;
            if (key) {
                eng::Prefs::global().set_int(key, 1);
                eng::Prefs::global().save();
            }
            break;
        }
        case RewardType::REMOVE_ADS:
            Zorva_AdsManager::RemoveAdvertisements();
            break;
        case RewardType::UNLOCK_EVERYTHING:
            // These change only the record in memory; ClaimReward() saves it once Grant() returns.
            UnlockAllLevels(save);
            UnlockAllPlayers(save);
            save.UnlockedEverything = true;
            break;
    }
}

void Zorva_DailyRewards::ShowRewardCollectPanel() {
    eng::GameObject* panel = needed(rewardCollectPanel, "rewardCollectPanel");
    if (!panel)
        return;
    panel->set_active(true);
    const Zorva_RewardItem& r = rewards[static_cast<std::size_t>(currentRewardDay)];
    if (auto* image = part<eng::Image>(panel, "Image Reward")) {
        image->sprite = r.rewardImage;
        // The picture as its card shows it.
        eng::GameObject* card = r.rewardUiObject.get();
        eng::GameObject* shown = card ? Helper::FindChild(card, "Image Reward") : nullptr;
        if (auto* card_image = shown ? shown->get_component<eng::Image>() : nullptr)
            image->color = card_image->color;
        // Goods that were paid out in coins show the coin picture instead of the one set above.
        if (r.rewardType != RewardType::COINS && claimed_coins_ > 0)
            image->sprite = hud_icons::get("Coins");
    }
    // The wording relies on claimed_coins_, since asking GoodsOwned() now would answer true even
    // for goods this claim has just unlocked.
    if (auto* info = part<eng::Text>(panel, "Text Info")) {
        if (r.rewardType == RewardType::COINS)
            info->text = "You've Got " + amount_text(r.rewardAmount) + " " + r.rewardName;
        else if (claimed_coins_ > 0)
            info->text = "You've Got " + std::to_string(claimed_coins_) + " Coins";
        else
            info->text = "You've Unlocked " + r.rewardName;
    }
}

void Zorva_DailyRewards::ShowDailyRewardsPanel(bool forceShow) {
    CheckForAvailebleReward();
    UpdateUi();
    // UpdateUi() opens the panel only for a due reward; forcing opens it during the wait too, with
    // its cards already refreshed.
    if (forceShow)
        if (eng::GameObject* panel = needed(dailyRewardsPanel, "dailyRewardsPanel"))
            panel->set_active(true);
}

void Zorva_DailyRewards::InitDailyRewards() {
    CheckForAvailebleReward();
    UpdateUi();
}

void Zorva_DailyRewards::AdvanceOneDay() {
    // Shows an effect only while isDebug is set, since Now() reads the real clock otherwise.
    debugNowTime = debugNowTime.add_seconds(seconds_per_day);
    CheckForAvailebleReward();
    UpdateUi();
}
