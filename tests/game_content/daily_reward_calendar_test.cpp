// The daily reward calendar's authored file: the shipped calendar, each day checked field by
// field, and a damaged file whose bad days are refused by name while the rest keep their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/resources.hpp"
#include "game/content/daily_reward_calendar.hpp"
#include "game/content/hud_icons.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using eng::log::Level;
using nlohmann::json;

TEST(DailyRewardCalendar, TheShippedWeekIsMostlyCoinsWithARobotAndTheBigRewardsLast) {
    // The resource root is shared by the whole process, so the test sets the one it needs and does
    // not rely on what ran before.
    eng::Resources::set_root(test::assets_dir());
    test::LogWatch log;
    const DailyRewardCalendar c = load_daily_reward_calendar();
    EXPECT_EQ(log.count(Level::error), 0u);
    // An ASSERT, because the checks at the end index from the back: with fewer than two rewards,
    // size() - 2 would wrap round to a huge unsigned index.
    ASSERT_GE(c.rewards.size(), 7u);
    EXPECT_FALSE(c.isDebug);
    std::set<std::string> keys;
    int coin_days = 0, robot_days = 0;
    for (const CalendarDayData& d : c.rewards) {
        SCOPED_TRACE(d.day);
        keys.insert(d.day);
        EXPECT_NE(hud_icons::get(d.rewardImage), nullptr);
        // A true condition adds 1 and a false one 0. A coin day worth less than one coin is not
        // counted, and so weighs against the majority asked for below.
        coin_days += d.rewardType == RewardType::COINS && d.rewardAmount >= 1.0f;
        // An index of 0 does not count as a robot to unlock, so a PLAYER day that leaves its index
        // at 0 makes the count fall short of the one expected.
        robot_days += d.rewardType == RewardType::PLAYER && d.playerIndexToUnlock > 0;
    }
    // The set swallows repeated keys, so seven days with one key used twice would leave six and
    // fail.
    EXPECT_EQ(keys.size(), c.rewards.size()) << "each day its own key";
    // Doubling the count asks for a strict majority without dividing: of 7 days, 4 pass (8 > 7)
    // and 3 do not (6 > 7); of 8 days, 4 are not enough.
    EXPECT_GT(coin_days * 2, static_cast<int>(c.rewards.size()));
    EXPECT_EQ(robot_days, 1);
    EXPECT_EQ(c.rewards[c.rewards.size() - 2].rewardType, RewardType::REMOVE_ADS);
    EXPECT_EQ(c.rewards.back().rewardType, RewardType::UNLOCK_EVERYTHING);
    EXPECT_NE(c.claimedColor, c.unclaimedAvailableColor);
}

TEST(DailyRewardCalendar, EachDayIsCheckedFieldByField) {
    struct Case {
        const char* entry;
        const char* error;  // empty: accepted
    };
    // Pairs of entries pin the edges: robot index 11 is accepted and 12 refused, a coin value of 1
    // is accepted and 0 refused. The refused robot entries leave out coinValue as well, yet the
    // message has to name the index. The last entry is an array, not an object, and is refused for
    // its missing day.
    const Case cases[] = {
        {R"({"day":"D","rewardName":"Coins","rewardImage":"Coin","rewardType":"COINS",
             "rewardAmount":100})",
         ""},
        {R"({"day":"D","rewardName":"Ace","rewardImage":"Robot","rewardType":"PLAYER",
             "playerIndexToUnlock":11,"imageColor":"#FF0000","coinValue":500})",
         ""},
        {R"({"day":"D","rewardName":"","rewardImage":"NoAds","rewardType":"REMOVE_ADS",
             "coinValue":1})",
         ""},
        // Goods owned by the time the day comes round again pay their coin value.
        {R"({"day":"D","rewardName":"","rewardImage":"NoAds","rewardType":"REMOVE_ADS"})",
         "coinValue"},
        {R"({"day":"D","rewardName":"All","rewardImage":"Unlock","rewardType":"UNLOCK_EVERYTHING",
             "coinValue":0})",
         "coinValue"},
        {R"({"rewardName":"Coins","rewardImage":"Coin","rewardType":"COINS","rewardAmount":1})",
         "day"},
        {R"({"day":"","rewardName":"C","rewardImage":"Coin","rewardType":"COINS",
             "rewardAmount":1})",
         "day"},
        {R"({"day":"D","rewardName":"C","rewardImage":"Coin","rewardType":"GEMS"})", "GEMS"},
        {R"({"day":"D","rewardName":"C","rewardImage":"Coin","rewardType":"COINS"})",
         "rewardAmount"},
        {R"({"day":"D","rewardName":"C","rewardImage":"Coin","rewardType":"COINS",
             "rewardAmount":-5})",
         "rewardAmount"},
        {R"({"day":"D","rewardName":"R","rewardImage":"Robot","rewardType":"PLAYER",
             "playerIndexToUnlock":12})",
         "playerIndexToUnlock"},
        {R"({"day":"D","rewardName":"R","rewardImage":"Robot","rewardType":"PLAYER",
             "playerIndexToUnlock":"3"})",
         "playerIndexToUnlock"},
        {R"({"day":"D","rewardName":"C","rewardImage":"Coin","rewardType":"COINS",
             "rewardAmount":5,"imageColor":"gold"})",
         "imageColor"},
        {R"([1, 2])", "day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        std::string error;
        const std::optional<CalendarDayData> day = parse_calendar_day(json::parse(c.entry), error);
        // Both sides are truth values: a day must come back exactly when the case expects no
        // error. The GEMS entry, for one, must give no day and a message that contains GEMS.
        EXPECT_EQ(day.has_value(), *c.error == '\0');
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Loads one file with two good days, two bad ones and two bad settings, then a file that is not
// JSON at all, and checks what survives each time.
TEST(DailyRewardCalendar, ADamagedFileLosesOnlyItsBadDaysAndSettings) {
    test::TempDir assets;
    // Opening an ofstream does not create missing folders, so the folder has to exist first.
    std::filesystem::create_directories(assets / "calendar");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the load. The third reward would be valid but for its key, A, which the first has
    // taken; only the check for repeated keys can refuse it.
    std::ofstream(assets / "calendar/calendar.json") << R"({
      "isDebug": "yes", "claimedColor": "#00FF00", "unclaimedAvailableColor": "blue",
      "rewards": [
        {"day": "A", "rewardName": "Coins", "rewardImage": "Coin", "rewardType": "COINS",
         "rewardAmount": 10},
        {"day": "B", "rewardName": "Coins", "rewardImage": "Coin", "rewardType": "COINS"},
        {"day": "A", "rewardName": "Again", "rewardImage": "Coin", "rewardType": "REMOVE_ADS",
         "coinValue": 900},
        {"day": "C", "rewardName": "All", "rewardImage": "Unlock",
         "rewardType": "UNLOCK_EVERYTHING", "coinValue": 900}
      ]})";
    eng::Resources::set_root(assets.path());
    test::LogWatch log;
    const DailyRewardCalendar c = load_daily_reward_calendar();
    // The root goes back straight after the load, ahead of the first ASSERT, so a failure cannot
    // leave later tests reading from the temporary folder.
    eng::Resources::set_root(test::assets_dir());

    ASSERT_EQ(c.rewards.size(), 2u);
    EXPECT_EQ(c.rewards[0].day, "A");
    EXPECT_EQ(c.rewards[1].day, "C");
    // Entries are numbered from 0 in the messages: entry 1 is day B, which lacks its amount, and
    // entry 2 is the second A.
    EXPECT_TRUE(log.has(Level::error, {"calendar/calendar.json", "entry 1", "rewardAmount"}));
    EXPECT_TRUE(log.has(Level::error, {"calendar/calendar.json", "entry 2", "earlier entry"}));
    EXPECT_TRUE(log.has(Level::error, {"isDebug"}));
    EXPECT_TRUE(log.has(Level::error, {"unclaimedAvailableColor"}));
    EXPECT_FALSE(c.isDebug);
    // Two hex digits make a channel, so 00FF00 gives 0, 255/255 = 1 and 0; with no alpha digits
    // the colour is opaque.
    EXPECT_EQ(c.claimedColor, (eng::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // Measured against a fresh calendar, not a written-out colour, so the default can change
    // without touching this test.
    EXPECT_EQ(c.unclaimedAvailableColor, DailyRewardCalendar().unclaimedAvailableColor);

    // Opening the file again truncates it, so nothing of the first document remains.
    std::ofstream(assets / "calendar/calendar.json") << "{ not json";
    eng::Resources::set_root(assets.path());
    test::LogWatch damaged;
    // With no document to read, the load still returns a calendar, only one without rewards.
    EXPECT_TRUE(load_daily_reward_calendar().rewards.empty());
    eng::Resources::set_root(test::assets_dir());
    EXPECT_TRUE(damaged.has(Level::error, {"calendar/calendar.json", "not valid JSON"}));
}

}  // namespace
