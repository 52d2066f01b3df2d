#pragma once
// The daily reward calendar, authored in assets/calendar/calendar.json:
// {"isDebug" (optional, shows the advance-one-day control), "claimedColor",
//  "unclaimedAvailableColor" ("#RRGGBB[AA]"),
//  "rewards": [{"day" (the entry's key in the save file, unique), "rewardName", "rewardImage"
//   (an icon of hud_icons), "imageColor" (optional tint of the picture), "rewardType" ("COINS",
//   "PLAYER", "REMOVE_ADS", "UNLOCK_EVERYTHING"), "rewardAmount" (coins, COINS only),
//   "playerIndexToUnlock" (robot index, PLAYER only), "coinValue" (coins paid in place of goods
//   the player already owns, every type but COINS)}]} with day 1 first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/color.hpp"

enum class RewardType { COINS = 0, PLAYER = 1, REMOVE_ADS = 2, UNLOCK_EVERYTHING = 3 };

struct CalendarDayData {
    std::string day;
    std::string rewardName;
    std::string rewardImage;
    eng::Color imageColor{1.0f, 1.0f, 1.0f, 1.0f};
    RewardType rewardType = RewardType::COINS;
    float rewardAmount = 0.0f;
    int playerIndexToUnlock = 0;
    int coinValue = 0;
};

struct DailyRewardCalendar {
    bool isDebug = false;
    eng::Color claimedColor{0.2f, 0.5f, 0.32f, 1.0f};
    eng::Color unclaimedAvailableColor{0.95f, 0.7f, 0.12f, 1.0f};
    std::vector<CalendarDayData> rewards;
};

inline constexpr std::string_view daily_reward_calendar_file = "calendar/calendar.json";

// One day; nothing, with `error` naming the field, when it is malformed.
std::optional<CalendarDayData> parse_calendar_day(const nlohmann::json& entry, std::string& error);

// The calendar of `resource`. A malformed day, or one whose key an earlier day has, is refused
// with an error naming the file and entry, and the others keep their order; a bad setting keeps
// its default (logged). A missing or damaged file gives no days (logged).
DailyRewardCalendar load_daily_reward_calendar(
    std::string_view resource = daily_reward_calendar_file);
