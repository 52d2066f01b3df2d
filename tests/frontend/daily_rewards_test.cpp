// The daily reward calendar on a virtual clock: the first run, a claim and its pop-up and file,
// availability by the time that passed, the debug clock, what each kind of day gives, the
// restart after the last day, stored times that do not read or lie ahead, a daylight-saving
// change, and a progress reset.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/daily_reward_calendar.hpp"
#include "game/content/robot_skins.hpp"
#include "game/core/helper.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/frontend/zorva_daily_rewards.hpp"
#include "game/frontend/zorva_main_menu.hpp"
#include "game/scenes/daily_rewards_ui.hpp"
#include "game/scenes/frontend_ui.hpp"
#include "tests/frontend/frontend_fixture.hpp"
#include "tests/support/local_zone.hpp"
#include "tests/support/log_watch.hpp"

namespace {

using eng::log::Level;
using nlohmann::json;

// Takes the reward calendar through whole launches with time moved by hand. Calendar builds a
// small menu scene around one calendar: open() starts it, claim() presses the button and runs a
// frame, and reopen_after() moves the clock, relaunches and opens again. Results are read from two
// sides, the live Zorva_DailyRewards component for texts, tints and buttons, and the save file as
// JSON for what outlasts the run. The clock is global, so a test's own start time must be set
// after the fixture has set its clock.
constexpr std::int64_t hour = 3600, day = 24 * hour;
constexpr const char* claim_path = "Canvas/DailyRewardsPanel/Box/ClaimBtn";

// Dereferences the result unchecked, so the parts must form a real date and time.
eng::DateTime at(int year, int month, int d, int h, int m = 0, int s = 0) {
    return *eng::DateTime::from_parts(year, month, d, h, m, s);
}

// Leaves rewardType at its default, which is the kind that pays coins.
CalendarDayData coins_day(const char* key, float amount) {
    CalendarDayData d;
    d.day = key;
    d.rewardName = "Coins";
    d.rewardImage = "Coin";
    d.rewardAmount = amount;
    return d;
}

// coin_value is what the day pays when its goods are already owned; robot matters for a PLAYER
// day.
CalendarDayData other_day(const char* key, RewardType type, const char* name, int robot = 0,
                          int coin_value = 1) {
    CalendarDayData d;
    d.day = key;
    d.rewardName = name;
    d.rewardImage = "Robot";
    d.rewardType = type;
    d.playerIndexToUnlock = robot;
    d.coinValue = coin_value;
    return d;
}

DailyRewardCalendar days(std::vector<CalendarDayData> list, bool debug = false) {
    DailyRewardCalendar c;
    c.rewards = std::move(list);
    c.isDebug = debug;
    return c;
}

// The local clock virtual from `start` for the life of the object.
class VirtualClock {
  public:
    explicit VirtualClock(eng::DateTime start) { eng::Clock::use_virtual(start); }
    // Hands the process back to the system clock, also when a failed ASSERT leaves the test early.
    ~VirtualClock() { eng::Clock::use_system(); }
    // A copy's destructor would bring the system clock back while the original still counts on the
    // virtual one.
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;
};

// A menu visit with `calendar` in it, on a virtual clock from `start`; each launch is a new
// process over the same data folder.
class Calendar {
  public:
    // Must stay declared before clock_: the fixture sets a virtual clock while it is constructed,
    // and members are built in order of declaration, so the start time given to Calendar is the
    // one that holds.
    test::FrontEnd game;

    explicit Calendar(DailyRewardCalendar calendar = load_daily_reward_calendar(),
                      eng::DateTime start = at(2026, 3, 10, 9, 30))
        : clock_(start), calendar_(std::move(calendar)) {}

    void open() {
        // Registered on each open, as reopen_after() comes here straight after a relaunch. The
        // builder captures this object, which must outlive the scene.
        game.world().register_scene("CalendarMenu", 60, [this](eng::Scene&) { build(); });
        game.start("CalendarMenu");
    }
    // A new launch `seconds` later.
    void reopen_after(std::int64_t seconds) {
        // The clock moves before the scene starts, because the calendar decides on opening whether
        // a day is due. The step is added to the current time, so successive calls add up.
        eng::Clock::set(eng::Clock::now().add_seconds(seconds));
        game.relaunch();
        open();
    }
    // A save file from an earlier run, read by the next launch.
    void saved_earlier(const std::function<void(SaveData&)>& change) {
        // Call it before open(): it saves a fresh record with the change applied, then relaunches
        // so that the record can come back from the file alone.
        SaveData::Instance = std::make_shared<SaveData>();
        change(*SaveData::Instance);
        // ASSERT leaves this function, not the test that called it.
        ASSERT_TRUE(Zorva_SaveLoad::SaveProgress());
        game.relaunch();
    }

    // Looked up on each call because a relaunch builds a new component; a reference kept across
    // reopen_after() would point at the old one.
    Zorva_DailyRewards& rewards() {
        return *game.find("DailyRewards")->get_component<Zorva_DailyRewards>();
    }
    // Returns whether the button took the press. The frame runs either way, so the texts and
    // panels read next have had an update.
    bool claim() {
        const bool pressed = game.press(claim_path);
        game.frames(1);
        return pressed;
    }
    bool calendar_shown() { return rewards().dailyRewardsPanel->active_in_hierarchy(); }
    bool popup_shown() { return rewards().rewardCollectPanel->active_in_hierarchy(); }
    bool claimable() { return rewards().claimBtn->is_interactable(); }
    std::string status() { return rewards().timeDueText->text; }
    // Indices count from zero, so day 1 is card 0; at() throws for an index past the calendar's
    // end.
    eng::GameObject& card(int index) { return *rewards().rewards.at(index).rewardUiObject; }
    eng::Color tint(int index) { return card(index).get_component<eng::Image>()->color; }
    std::string card_text(int index, const char* child) {
        return Helper::FindChild(&card(index), child)->get_component<eng::Text>()->text;
    }
    std::string popup_text() {
        return Helper::FindChild(rewards().rewardCollectPanel.get(), "Text Info")
            ->get_component<eng::Text>()
            ->text;
    }
    // Reads the file, not the record in memory, so a change that was not saved fails the test.
    // Parsing throws if the file is empty.
    json saved() { return json::parse(game.save_file()); }
    // The claimed marks alone, in the order of the days, so a test can compare the whole calendar
    // with one short array.
    json claimed_flags() {
        json flags = json::array();
        const json file = saved();
        for (const json& e : file["dailyRewardsData"]["rewards"])
            flags.push_back(e["isClaimed"]);
        return flags;
    }

  private:
    // What the main menu places around the calendar: its controller, a canvas and its controls.
    void build() {
        eng::Construction batch;
        // The controller and the click sound come first because the calendar's builder takes both
        // by reference.
        auto* menu = eng::GameObject::create("MainMenu")->add_component<Zorva_MainMenu>();
        auto* click = eng::GameObject::create("Click")->add_component<eng::AudioSource>();
        eng::GameObject* canvas = frontend_ui::canvas("Canvas");
        eng::GameObject* column = ui_build::panel("Buttons", canvas, true);
        // The same calendar_ goes into each launch, so what differs between launches comes from
        // the save file and the clock.
        build_daily_rewards(canvas, column, *menu, *click, calendar_);
    }

    VirtualClock clock_;
    DailyRewardCalendar calendar_;
};

TEST(DailyRewards, AFirstRunSavesTheCalendarAndOpensItWithDayOneToClaim) {
    Calendar c;
    test::LogWatch log;
    c.open();
    EXPECT_TRUE(log.has(Level::info, {"1st call"}));
    // 10 March 2026 lies 739,684 days after the first day of year 1, so the fragment matches the
    // leading digits of the count.
    EXPECT_TRUE(log.has(Level::info, {"DAYS PASSED ==== 739", "  --- isRewardAvailable = True"}))
        << "from the earliest time, two thousand years of days";
    EXPECT_TRUE(c.calendar_shown());
    EXPECT_EQ(c.status(), "CLAIM YOUR REWARD!");
    EXPECT_TRUE(c.claimable());
    EXPECT_FALSE(c.rewards().debugPanel->active_self()) << "not in debug mode";
    EXPECT_EQ(c.rewards().currentRewardDay, 0);
    EXPECT_EQ(c.tint(0), c.rewards().unclaimedAvailableColor);
    EXPECT_NE(c.tint(1), c.rewards().unclaimedAvailableColor);

    const json daily = c.saved()["dailyRewardsData"];
    ASSERT_EQ(daily["rewards"].size(), 7u);
    EXPECT_EQ(daily["rewards"][0], (json{{"name", "Day 1"}, {"isClaimed", false}}));
    EXPECT_EQ(daily["rewards"][6]["name"], "Day 7");
    // The earliest time stands for "not claimed yet", which makes the first day due at once.
    EXPECT_EQ(daily["lastRewardClaimTime"], "01/01/0001 00:00:00");

    const std::pair<const char*, const char*> cards[] = {{"DAY 1", "100 Coins"},
                                                         {"DAY 4", "Hornet"},
                                                         {"DAY 6", "REMOVE ADS"},
                                                         {"DAY 7", "UNLOCK EVERYTHING"}};
    for (const auto& [title, reward] : cards) {
        // The fifth character is the day's digit: "DAY 4" gives '4' - '1' = 3, the card's index.
        const int i = title[4] - '1';
        EXPECT_EQ(c.card_text(i, "Text Day"), title);
        EXPECT_EQ(c.card_text(i, "Text Reward"), reward);
    }

    test::LogWatch again;
    c.reopen_after(60);
    EXPECT_TRUE(again.has(Level::info, {"2nd call"})) << "the saved calendar is read";
    EXPECT_FALSE(again.has(Level::info, {"1st call"}));
}

TEST(DailyRewards, AHundredCoinClaimPaysOnceShowsThePopUpAndIsInTheFile) {
    Calendar c;
    c.open();
    int raised = 0;
    // Added after open(), since the component does not exist before the scene is built.
    c.rewards().OnRewardClaim.add_listener([&] { ++raised; });
    // Taken before the press, because claim() runs a frame afterwards and the stored time must be
    // that of the press.
    const eng::DateTime claimed_at = eng::Clock::now();
    test::LogWatch log;
    ASSERT_TRUE(c.claim());

    EXPECT_TRUE(log.has(Level::info, {"3rd call"}));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(c.saved()["Coins"], 100);
    EXPECT_EQ(c.game.coin_texts(), (std::vector<std::string>{"100"})) << "the calendar's balance";
    EXPECT_TRUE(c.popup_shown());
    EXPECT_EQ(c.popup_text(), "You've Got 100 Coins");
    EXPECT_EQ(Helper::FindChild(c.rewards().rewardCollectPanel.get(), "Image Reward")
                  ->get_component<eng::Image>()
                  ->sprite,
              c.rewards().rewards[0].rewardImage);
    const json daily = c.saved()["dailyRewardsData"];
    EXPECT_EQ(c.claimed_flags(), json::parse("[true,false,false,false,false,false,false]"));
    EXPECT_EQ(daily["lastRewardClaimTime"], claimed_at.to_invariant());
    EXPECT_FALSE(c.claimable());
    EXPECT_EQ(c.tint(0), c.rewards().claimedColor);
    EXPECT_TRUE(Helper::FindChild(&c.card(0), "Image Claimed")->active_self());
    EXPECT_EQ(c.tint(1), c.rewards().unclaimedAvailableColor) << "day 2 is next";
    // A frame has passed since the claim, so slightly less than 24 hours is left and the text
    // already reads 23:59:59.
    EXPECT_EQ(c.status(), "COME BACK IN 23:59:59 FOR YOUR NEXT REWARD")
        << "the scene refreshes the calendar after each claim";

    // A second press, or the operation bound twice, pays nothing more.
    EXPECT_FALSE(c.claim());
    // Calls the operation directly, past the disabled button, so the method itself has to refuse a
    // second payment.
    c.rewards().ClaimReward();
    c.rewards().ClaimReward();
    EXPECT_EQ(c.saved()["Coins"], 100);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(c.claimed_flags()[1], false);
}

TEST(DailyRewards, AfterAClaimTheNextDayComesOnceTwentyFourHoursHavePassed) {
    struct Case {
        std::int64_t later;
        bool available;
        const char* status;
    };
    // One minute short of a day, exactly a day, and three days. The parts of the countdown are not
    // padded with zeros, hence 0:0:59.
    const Case cases[] = {
        {23 * hour + 59 * 60, false, "COME BACK IN 0:0:59 FOR YOUR NEXT REWARD"},
        {day, true, "CLAIM YOUR REWARD!"},
        {3 * day, true, "CLAIM YOUR REWARD!"},  // missed days: still only day 2
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.later);
        Calendar c;
        c.open();
        ASSERT_TRUE(c.claim());
        c.reopen_after(k.later);
        EXPECT_EQ(c.rewards().isRewardAvailable, k.available);
        EXPECT_EQ(c.calendar_shown(), k.available) << "it opens by itself only when due";
        EXPECT_EQ(c.status(), k.status);
        EXPECT_EQ(c.claimable(), k.available);
        // Counts from zero, so 1 is the second day, whether it is due yet or not.
        EXPECT_EQ(c.rewards().currentRewardDay, 1);
        if (!k.available) {
            // 2.1 s take the countdown from 59 to 57; the odd tenth keeps the check off the edge
            // between two seconds.
            c.game.seconds(2.1f);
            EXPECT_EQ(c.status(), "COME BACK IN 0:0:57 FOR YOUR NEXT REWARD") << "counting down";
            continue;
        }
        ASSERT_TRUE(c.claim());
        // The first day's 100 and the second day's 250. Three days away pay no more than one.
        EXPECT_EQ(c.saved()["Coins"], 100 + 250);
        EXPECT_EQ(c.claimed_flags(), json::parse("[true,true,false,false,false,false,false]"));
        EXPECT_FALSE(c.claimable()) << "one day at a time, however many passed";
    }
}

TEST(DailyRewards, TheCountdownOpensTheClaimWhenItReachesZero) {
    Calendar c;
    c.open();
    ASSERT_TRUE(c.claim());
    // Five seconds before the next day is due. The text starts at 4, the claim is still closed
    // after 4 s, and it opens within the 1.5 s that follow.
    c.reopen_after(day - 5);
    // The panel stays closed on a launch with nothing due, so it is opened by hand.
    c.rewards().ShowDailyRewardsPanel(true);  // the menu's DAILY REWARD
    EXPECT_FALSE(c.claimable());
    EXPECT_EQ(c.status(), "COME BACK IN 0:0:4 FOR YOUR NEXT REWARD");
    c.game.seconds(4.0f);
    EXPECT_FALSE(c.claimable());
    c.game.seconds(1.5f);
    EXPECT_EQ(c.status(), "CLAIM YOUR REWARD!") << "without opening the panel again";
    EXPECT_TRUE(c.claimable());
    ASSERT_TRUE(c.claim());
    EXPECT_EQ(c.saved()["Coins"], 100 + 250);
}

// A day of goods turns into coins when the save shows that the player has them already. A calendar
// of one day is enough for both ways there, because after its claim the same day comes round again
// a day later.
TEST(DailyRewards, ADayOfGoodsAlreadyOwnedPaysItsCoinValueAndSaysSoOnItsCard) {
    struct Case {
        CalendarDayData day;
        std::function<void(SaveData&)> owned;
        const char* goods_text;
    };
    const Case cases[] = {
        {other_day("Robot", RewardType::PLAYER, "Frost", 7, 500),
         [](SaveData& s) { s.Player_Locked[7] = false; }, "Frost"},
        {other_day("Ads", RewardType::REMOVE_ADS, "No ads", 0, 700),
         [](SaveData& s) { s.RemoveAds = true; }, "REMOVE ADS"},
        {other_day("All", RewardType::UNLOCK_EVERYTHING, "Everything", 0, 900),
         [](SaveData& s) {
             // The level and the robots are enough for "everything" to count as owned; the test
             // leaves the RemoveAds and UnlockedEverything flags alone.
             s.Level = 20;
             s.Player_Locked.fill(false);
         },
         "UNLOCK EVERYTHING"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.day.day);
        const std::string coins = std::to_string(k.day.coinValue);
        // Owned before the day first comes (bought in the store), then owned from its own claim
        // when the calendar comes round again.
        for (const bool bought_before : {true, false}) {
            SCOPED_TRACE(bought_before ? "bought before" : "on the next round");
            Calendar c(days({k.day}));
            if (bought_before)
                c.saved_earlier([&](SaveData& s) { k.owned(s); });
            c.open();
            if (!bought_before) {
                EXPECT_EQ(c.card_text(0, "Text Reward"), k.goods_text);
                ASSERT_TRUE(c.claim());
                // The first claim hands over the goods and no coins, so the coin value checked
                // below comes from the second claim alone.
                EXPECT_EQ(c.saved()["Coins"], 0);
                c.reopen_after(day);
            }
            EXPECT_EQ(c.card_text(0, "Text Reward"), coins + " Coins");
            ASSERT_TRUE(c.claim());
            EXPECT_EQ(c.saved()["Coins"], k.day.coinValue);
            EXPECT_EQ(c.popup_text(), "You've Got " + coins + " Coins");
        }
    }
}

TEST(DailyRewards, ARobotsDayNamesTheRobotAndShowsItInItsArmour) {
    // The calendar's own name for the robot differs from the skin's on purpose: the card and the
    // pop-up must take theirs from robot_skins(), by index.
    Calendar c(days({other_day("Robot", RewardType::PLAYER, "a name of the file's", 5)}));
    c.open();
    const RobotSkin& robot = robot_skins()[5];
    EXPECT_EQ(c.card_text(0, "Text Reward"), robot.name);
    ASSERT_TRUE(c.claim());
    EXPECT_EQ(c.popup_text(), "You've Unlocked " + robot.name);
    EXPECT_EQ(Helper::FindChild(c.rewards().rewardCollectPanel.get(), "Image Reward")
                  ->get_component<eng::Image>()
                  ->color,
              robot.primary);
}

// In debug mode availability is measured from the saved claim, made on the real clock, to the
// debug clock, which starts about a second before it. One advance gives about 86,399 s since the
// claim, just short of a day; the second gives about 172,799 s, which is enough.
TEST(DailyRewards, TheDebugClockDecidesAndTheNextDayComesAfterTwoAdvances) {
    DailyRewardCalendar calendar = load_daily_reward_calendar();
    calendar.isDebug = true;
    Calendar c(calendar);
    c.open();
    EXPECT_TRUE(c.rewards().debugPanel->active_self());
    // Without this second the claim could carry the debug clock's own start time, and a single
    // advance would then make a full day.
    c.game.seconds(1.0f);  // the claim is made after the debug clock started
    const eng::DateTime real_claim = eng::Clock::now();
    ASSERT_TRUE(c.claim());
    EXPECT_EQ(c.saved()["dailyRewardsData"]["lastRewardClaimTime"], real_claim.to_invariant())
        << "the claim time is the real clock's";

    ASSERT_TRUE(c.game.press("Canvas/DailyRewardsPanel/Box/DebugPanel/AdvanceDayBtn"));
    EXPECT_FALSE(c.rewards().isRewardAvailable) << "a day after the debug clock's start";
    EXPECT_FALSE(c.claimable());
    ASSERT_TRUE(c.game.press("Canvas/DailyRewardsPanel/Box/DebugPanel/AdvanceDayBtn"));
    EXPECT_TRUE(c.rewards().isRewardAvailable);
    // The second payment comes under the debug clock, though the real clock has moved on by little
    // more than a second.
    ASSERT_TRUE(c.claim());
    EXPECT_EQ(c.saved()["Coins"], 100 + 250);
}

TEST(DailyRewards, EachKindOfDayGivesWhatItShowsAndSavesItWithTheClaim) {
    Calendar c(days({coins_day("Gold", 2.5f), other_day("Robot", RewardType::PLAYER, "Frost", 7),
                     other_day("Ads", RewardType::REMOVE_ADS, "No ads"),
                     other_day("All", RewardType::UNLOCK_EVERYTHING, "Everything")}));
    c.open();
    EXPECT_EQ(c.card_text(0, "Text Reward"), "2.5 Coins");
    ASSERT_TRUE(c.claim());
    EXPECT_EQ(c.popup_text(), "You've Got 2.5 Coins");
    // The texts show 2.5, but the balance holds whole coins.
    EXPECT_EQ(c.saved()["Coins"], 2) << "the amount truncated";

    c.reopen_after(day);
    ASSERT_TRUE(c.claim());
    json file = c.saved();
    EXPECT_EQ(c.popup_text(), "You've Unlocked Frost");
    // Robot 0 is open from the start and robot 7 was just given, so the others must still be
    // locked.
    for (int i = 0; i < SaveData::RobotCount; ++i)
        EXPECT_EQ(file["Player_Locked"][i], i != 0 && i != 7) << "robot " << i;
    EXPECT_EQ(eng::Prefs::global().get_int("Vivurir Uvo 2", 0), 1) << "the second day's mark";
    EXPECT_EQ(eng::Prefs::global().get_int("Vivurir Uvo 5", 0), 0);

    c.reopen_after(day);
    ASSERT_TRUE(c.claim());
    EXPECT_EQ(c.popup_text(), "You've Unlocked No ads");
    EXPECT_EQ(c.saved()["RemoveAds"], true);

    c.reopen_after(day);
    ASSERT_TRUE(c.claim());
    file = c.saved();
    EXPECT_EQ(c.popup_text(), "You've Unlocked Everything");
    EXPECT_EQ(file["UnlockedEverything"], true);
    EXPECT_EQ(file["AllLevelsUnlocked"], true);
    // Unlocking everything also raises the level, so the levels are open by the level itself as
    // well as by the flag.
    EXPECT_EQ(file["Level"], 20);
    EXPECT_EQ(file["AllPlayerUnlocked"], true);
    EXPECT_EQ(file["Player_Locked"], json(std::vector<bool>(SaveData::RobotCount, false)));
    // All four stay claimed after the last day; the marks are cleared when the next day falls due,
    // not by the last claim.
    EXPECT_EQ(c.claimed_flags(), json::parse("[true,true,true,true]"));
}

// Two days are enough to reach the end. An hour after the last claim both still show as claimed; a
// further day on, 25 hours after it, the launch clears the marks and day one is due.
TEST(DailyRewards, AfterTheLastDayTheCalendarStartsAgainAtDayOne) {
    Calendar c(days({coins_day("One", 10.0f), coins_day("Two", 20.0f)}));
    c.open();
    ASSERT_TRUE(c.claim());
    c.reopen_after(day);
    ASSERT_TRUE(c.claim());
    c.reopen_after(hour);
    EXPECT_EQ(c.claimed_flags(), json::parse("[true,true]")) << "waiting, every day claimed";
    EXPECT_EQ(c.tint(1), c.rewards().claimedColor);

    test::LogWatch log;
    c.reopen_after(day);
    EXPECT_TRUE(log.has(Level::info, {"starts again"}));
    EXPECT_EQ(c.claimed_flags(), json::parse("[false,false]"));
    EXPECT_EQ(c.rewards().currentRewardDay, 0);
    EXPECT_EQ(c.tint(0), c.rewards().unclaimedAvailableColor);
    EXPECT_NE(c.tint(1), c.rewards().claimedColor) << "day 2 no longer shows claimed";
    EXPECT_FALSE(Helper::FindChild(&c.card(1), "Image Claimed")->active_self());
    ASSERT_TRUE(c.claim());
    // Coins from the first round are kept: 10 + 20, then 10 again for day one.
    EXPECT_EQ(c.saved()["Coins"], 10 + 20 + 10);
    EXPECT_EQ(c.claimed_flags(), json::parse("[true,false]"));
}

TEST(DailyRewards, AStoredTimeThatDoesNotReadCountsAsTheEarliestTime) {
    Calendar c;
    c.saved_earlier([](SaveData& s) {
        // One stored entry against a calendar of seven days: the claim is matched to day 1 and the
        // other days count as unclaimed.
        s.dailyRewardsData->rewards = {{"Day 1", true}};
        // Dots in place of the slashes that the saved format uses, so the text does not parse.
        s.dailyRewardsData->lastRewardClaimTime = "10.03.2026 09:00:00";
    });
    test::LogWatch log;
    c.open();
    EXPECT_TRUE(log.has(Level::warning, {"10.03.2026 09:00:00", "earliest"}));
    EXPECT_TRUE(c.rewards().isRewardAvailable);
    EXPECT_EQ(c.rewards().currentRewardDay, 1) << "the saved claim of day 1 is kept";
    ASSERT_TRUE(c.claim());
    // Only day 2's amount, because the stored claim of day 1 came without coins in this record.
    EXPECT_EQ(c.saved()["Coins"], 250);
}

TEST(DailyRewards, AClaimAfterTheClocksTimeCountsAsMadeNowSoTheWaitIsADayAtMost) {
    Calendar c;
    // Calendar has already set its virtual clock here, so this is the test's start time and not
    // the machine's.
    const eng::DateTime now = eng::Clock::now();
    c.saved_earlier([&](SaveData& s) {
        s.dailyRewardsData->rewards = {{"Day 1", true}};
        // Three days ahead, as after the device's clock was set back. Taken as it stands, the time
        // would keep the player waiting for four days.
        s.dailyRewardsData->lastRewardClaimTime = now.add_seconds(3 * day).to_invariant();
    });
    test::LogWatch log;
    c.open();
    EXPECT_TRUE(log.has(Level::warning, {"counts as made now"}));
    EXPECT_FALSE(c.rewards().isRewardAvailable);
    // The corrected time is written on opening, without a claim, so the next launch counts from it
    // and the wait does not begin anew.
    EXPECT_EQ(c.saved()["dailyRewardsData"]["lastRewardClaimTime"], now.to_invariant());
    EXPECT_EQ(c.status(), "COME BACK IN 23:59:59 FOR YOUR NEXT REWARD");
    c.reopen_after(day);
    EXPECT_TRUE(c.rewards().isRewardAvailable);
}

TEST(DailyRewards, ADaylightSavingChangeDoesNotMoveTheNextDayByAnHour) {
    // Comes before the Calendar, so the zone is in place for its whole life and is restored after
    // it.
    const test::LocalZone zone(test::central_european_zone);
    // Noon on the day before the change. Adding 24 hours on the local clock gives noon on the
    // 29th, but only 23 hours have really passed, so one hour is left to wait; the second step
    // completes it.
    Calendar c(load_daily_reward_calendar(), at(2026, 3, 28, 12, 0));
    c.open();
    ASSERT_TRUE(c.claim());
    // Noon on the 29th is 23 hours later: the clocks went forward that night.
    c.reopen_after(day);
    EXPECT_FALSE(c.rewards().isRewardAvailable);
    EXPECT_EQ(c.status(), "COME BACK IN 0:59:59 FOR YOUR NEXT REWARD");
    c.reopen_after(hour);
    EXPECT_TRUE(c.rewards().isRewardAvailable);
}

TEST(DailyRewards, AProgressResetStartsTheCalendarAgainFromTheFreshRecord) {
    test::FrontEnd game;  // sets a virtual clock of its own, so the test's clock comes after it
    const VirtualClock clock(at(2026, 3, 10, 9, 30));
    game.start("MainMenu");
    // Claims day 1 first, so the reset has something to undo: a claimed mark, a claim time and 100
    // coins. The pop-up and the calendar are then closed on the way to the reset button.
    ASSERT_TRUE(game.press(claim_path));
    ASSERT_TRUE(game.press("Canvas/RewardCollectPanel/Box/CollectBtn"));
    ASSERT_TRUE(game.press("Canvas/DailyRewardsPanel/Box/CloseBtn"));
    ASSERT_TRUE(game.press("Canvas/Buttons/ResetBtn"));
    ASSERT_TRUE(game.press("Canvas/ResetDialogue/Box/YesBtn"));
    // Lets the menu act on the reset before the file and the component are read.
    game.frames(1);

    const json daily = json::parse(game.save_file())["dailyRewardsData"];
    EXPECT_EQ(daily["rewards"].size(), 7u);
    EXPECT_EQ(daily["rewards"][0]["isClaimed"], false);
    EXPECT_EQ(daily["lastRewardClaimTime"], "01/01/0001 00:00:00");
    // Fetched after the reset, so the checks see the component that is in the scene now.
    auto& rewards = *game.find("DailyRewards")->get_component<Zorva_DailyRewards>();
    EXPECT_FALSE(rewards.rewards[0].claimed);
    EXPECT_TRUE(game.shown("Canvas/DailyRewardsPanel")) << "day 1 is due again";
    EXPECT_TRUE(game.press(claim_path));
    // 100 and not 200: the coins of the claim before the reset are gone, and day 1 pays again.
    EXPECT_EQ(json::parse(game.save_file())["Coins"], 100);
}

}  // namespace
