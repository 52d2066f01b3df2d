/*
 * Reads the reward calendar from JSON so that a bad entry or setting costs only itself.
 * load_daily_reward_calendar gets the document from read_authored_json, lays the optional settings
 * over their defaults, then passes each entry to parse_calendar_day and keeps the accepted ones in
 * file order. Malformed fields are reported by a thrown Malformed, which read_setting turns into a
 * log line and parse_calendar_day into an error text for its caller.
 */
#include "game/content/daily_reward_calendar.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"
#include "game/core/save_data.hpp"

namespace {

constexpr std::array<std::pair<std::string_view, RewardType>, 4> reward_types{{
    {"COINS", RewardType::COINS},
    {"PLAYER", RewardType::PLAYER},
    {"REMOVE_ADS", RewardType::REMOVE_ADS},
    {"UNLOCK_EVERYTHING", RewardType::UNLOCK_EVERYTHING},
}};

// Matches the exact spelling, capitals included. An unknown name leaves through field_fail, which
// does not return, so no type is given for it.
RewardType reward_type(const JsonReader& r) {
    const std::string name = r.string("rewardType");
    for (const auto& [text, type] : reward_types)
        if (text == name)
            return type;
    r.field_fail("rewardType",
                 "expected COINS, PLAYER, REMOVE_ADS or UNLOCK_EVERYTHING, not \"" + name + "\"");
}

void read_setting(const nlohmann::json& j, std::string_view resource, const char* key,
                  eng::Color& out) {
    // An absent key is no error: the default stays and nothing is logged.
    if (!j.contains(key))
        return;
    try {
        // If color throws, the assignment never happens, so the default in out survives.
        out = JsonReader(j, "", "calendar").color(key);
    } catch (const Malformed& e) {
        eng::log::errorf("Daily rewards {}: {}; the default is used", resource, e.what());
    }
}

}  // namespace

std::optional<CalendarDayData> parse_calendar_day(const nlohmann::json& entry, std::string& error) {
    try {
        const JsonReader r(entry, "", "day");
        CalendarDayData day;
        day.day = r.string("day");
        if (day.day.empty())
            r.field_fail("day", "expected a key, not an empty text");
        day.rewardName = r.string("rewardName");
        day.rewardImage = r.string("rewardImage");
        day.imageColor = r.color_or("imageColor", day.imageColor);
        day.rewardType = reward_type(r);
        // The type decides which of the remaining fields are read. The others keep their zero even
        // if the entry holds them, so a COINS day has coinValue 0.
        if (day.rewardType == RewardType::COINS)
            day.rewardAmount = r.number("rewardAmount", 1.0f, 1.0e9f);
        if (day.rewardType == RewardType::PLAYER) {
            day.playerIndexToUnlock = r.integer("playerIndexToUnlock", 0);
            // Upper bound of the index: with a count of 10, 9 would pass and 10 would be refused.
            if (day.playerIndexToUnlock >= SaveData::RobotCount)
                r.field_fail("playerIndexToUnlock", "expected a robot index from 0 to " +
                                                        std::to_string(SaveData::RobotCount - 1));
        }
        // A day of goods comes round again once the calendar restarts: owned by then, it pays
        // this in their place.
        if (day.rewardType != RewardType::COINS)
            day.coinValue = r.integer("coinValue", 1);
        return day;
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

DailyRewardCalendar load_daily_reward_calendar(std::string_view resource) {
    DailyRewardCalendar calendar;
    std::string damage;
    const std::optional<nlohmann::json> j = read_authored_json(resource, "rewards", true, damage);
    if (!j) {
        eng::log::errorf("Daily rewards {} refused: {}", resource, damage);
        return calendar;
    }
    // An absent isDebug is silent, while a value of another kind, such as 1 or a quoted true, is
    // logged and leaves it false.
    if (auto debug = j->find("isDebug"); debug != j->end()) {
        if (debug->is_boolean())
            calendar.isDebug = debug->get<bool>();
        else
            eng::log::errorf("Daily rewards {}: isDebug: expected true or false; off", resource);
    }
    read_setting(*j, resource, "claimedColor", calendar.claimedColor);
    read_setting(*j, resource, "unclaimedAvailableColor", calendar.unclaimedAvailableColor);

    // read_authored_json was asked for an array under this key, so the entries can be taken by
    // position.
    const nlohmann::json& days = (*j)["rewards"];
    for (std::size_t i = 0; i < days.size(); ++i) {
        std::string error;
        std::optional<CalendarDayData> day = parse_calendar_day(days[i], error);
        // Only accepted days are compared, so a refused entry does not reserve its key: a later
        // valid day with the same key is kept.
        if (day && std::any_of(calendar.rewards.begin(), calendar.rewards.end(),
                               [&](const CalendarDayData& d) { return d.day == day->day; })) {
            error = "day \"" + day->day + "\" is the key of an earlier entry";
            // Emptying the day sends the duplicate to the same refusal log as a malformed one.
            day.reset();
        }
        if (day)
            calendar.rewards.push_back(std::move(*day));
        else
            eng::log::errorf("Daily rewards {} entry {} refused: {}", resource, i, error);
    }
    return calendar;
}
