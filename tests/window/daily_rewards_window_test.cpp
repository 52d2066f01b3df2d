// The daily reward calendar in the real game's window, from a fresh data folder: the menu opens
// it with day 1 due, a click on CLAIM pays the coins into the balance and the file, the pop-up
// says so, and once it is collected the countdown runs; the menu's control opens it again. Play
// input only: clicks where the screen shows a control. Pictures kept as daily_rewards_<step>.png
// under the artefacts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.hpp"
#include "engine/platform/file_io.hpp"
#include "tests/window/driven_window.hpp"
#include "tests/window/pixel_count.hpp"

namespace {

using namespace window_test_support;
using nlohmann::json;

constexpr int width = 960, height = 540;
constexpr const char* data = "data-daily-rewards";
constexpr const char* box = "Canvas/DailyRewardsPanel/Box/";

bool available_blue(const Rgb& p) {  // the next day's card
    return p.r < 80 && p.g > 100 && p.g < 150 && p.b > 180;
}
bool claimed_green(const Rgb& p) {
    return p.g > 85 && p.g < 130 && p.r < 50 && p.b > 50 && p.b < 90;
}
bool claim_green(const Rgb& p) {
    return p.g > 130 && p.r < 90 && p.b < 110;
}

// The countdown's text in the first minute of the wait.
bool first_minute_of_the_wait(const std::string& status) {
    const std::string head = "COME BACK IN 23:59:", tail = " FOR YOUR NEXT REWARD";
    return status.size() > head.size() + tail.size() && status.starts_with(head) &&
           status.ends_with(tail);
}

class Calendar {
  public:
    Calendar() : zorva_(fresh_data(data), width, height) {}

    json ok(const json& cmd) { return zorva_.ok(cmd); }
    void step(int frames) { ok({{"cmd", "step"}, {"frames", frames}}); }
    bool shown(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"].value("active_in_hierarchy", false);
    }
    std::string text_of(const std::string& path) {
        const json answer = ok({{"cmd", "ui"}, {"under", path}});
        for (const json& e : answer["elements"])
            if (e.value("kind", "") == "Text")
                return e["text"];
        return "(no text)";
    }
    void click(const std::string& path) {
        zorva_.click_control(path);
        step(2);
    }
    eng::RgbaImage picture(const std::string& step_name) {
        return zorva_.picture("daily_rewards_" + step_name + ".png");
    }
    json save() {
        return json::parse(
            eng::read_text(artifacts_dir() / data / "SavedGame.json").value_or("null"));
    }
    bool started() const { return zorva_.started(); }
    int quit() { return zorva_.finish(); }
    std::string errors() { return zorva_.error_output(); }

  private:
    DrivenWindow zorva_;
};

TEST(DailyRewardsWindow, AFreshSaveOpensTheCalendarAndAClickClaimsDayOne) {
    ZORVA_RUN_IN_XVFB();
    Calendar game;
    ASSERT_TRUE(game.started());
    game.ok({{"cmd", "ads"}, {"online", false}});  // no interstitial over the menu
    game.ok({{"cmd", "load"}, {"scene", "MainMenu"}});
    game.step(30);
    ASSERT_TRUE(game.shown("Canvas/DailyRewardsPanel")) << "day 1 is due on a new save";
    EXPECT_EQ(game.text_of(std::string(box) + "TimeDueText"), "CLAIM YOUR REWARD!");
    EXPECT_EQ(game.text_of(std::string(box) + "CoinPanel"), "0");
    EXPECT_EQ(game.text_of(std::string(box) + "Days/Card1/Text Day"), "DAY 1");
    EXPECT_EQ(game.text_of(std::string(box) + "Days/Card1/Text Reward"), "100 Coins");
    EXPECT_EQ(game.text_of(std::string(box) + "Days/Card7/Text Reward"), "UNLOCK EVERYTHING");
    const eng::RgbaImage calendar = game.picture("calendar");
    // Day 1's card, the leftmost, in the blue of the day to claim; the CLAIM control under it.
    EXPECT_GT(count(calendar, 0, height / 3, width / 4, height * 2 / 3, available_blue), 2000);
    EXPECT_GT(count(calendar, width / 3, height * 2 / 3, width * 2 / 3, height, claim_green), 3000);

    game.click(std::string(box) + "ClaimBtn");
    ASSERT_TRUE(game.shown("Canvas/RewardCollectPanel"));
    EXPECT_EQ(game.text_of("Canvas/RewardCollectPanel/Box/Text Info"), "You've Got 100 Coins");
    EXPECT_EQ(game.text_of("Canvas/Header/CoinPanel"), "100") << "the menu's balance";
    EXPECT_EQ(game.text_of(std::string(box) + "CoinPanel"), "100") << "the calendar's";
    const json saved = game.save();
    EXPECT_EQ(saved["Coins"], 100);
    EXPECT_EQ(saved["dailyRewardsData"]["rewards"][0]["isClaimed"], true);
    EXPECT_EQ(saved["dailyRewardsData"]["rewards"][1]["isClaimed"], false);
    EXPECT_TRUE(eng::DateTime::parse_invariant(
        saved["dailyRewardsData"]["lastRewardClaimTime"].get<std::string>()))
        << "MM/dd/yyyy HH:mm:ss";
    game.picture("popup");

    game.click("Canvas/RewardCollectPanel/Box/CollectBtn");
    EXPECT_FALSE(game.shown("Canvas/RewardCollectPanel"));
    const std::string first = game.text_of(std::string(box) + "TimeDueText");
    EXPECT_TRUE(first_minute_of_the_wait(first)) << first;
    std::string later = first;
    for (int i = 0; i < 40 && later == first; ++i) {  // a second of the countdown
        game.step(30);
        later = game.text_of(std::string(box) + "TimeDueText");
    }
    EXPECT_TRUE(first_minute_of_the_wait(later)) << later;
    EXPECT_LT(later, first) << "counting down";
    const eng::RgbaImage waiting = game.picture("countdown");
    EXPECT_GT(count(waiting, 0, height / 3, width / 4, height * 2 / 3, claimed_green), 1500)
        << "day 1 claimed";
    EXPECT_GT(count(waiting, width / 5, height / 3, width / 3, height * 2 / 3, available_blue),
              1500)
        << "day 2 next";

    game.click(std::string(box) + "ClaimBtn");  // not due: pays nothing
    EXPECT_EQ(game.save()["Coins"], 100);
    EXPECT_FALSE(game.shown("Canvas/RewardCollectPanel"));

    // Closed, the menu shows the new balance; its DAILY REWARD control opens the calendar again.
    game.click(std::string(box) + "CloseBtn");
    EXPECT_FALSE(game.shown("Canvas/DailyRewardsPanel"));
    EXPECT_EQ(game.text_of("Canvas/Header/CoinPanel"), "100");
    game.picture("menu");
    game.click("Canvas/Buttons/DailyRewardsBtn");
    EXPECT_TRUE(game.shown("Canvas/DailyRewardsPanel"));
    EXPECT_TRUE(first_minute_of_the_wait(game.text_of(std::string(box) + "TimeDueText")));
    EXPECT_EQ(game.quit(), 0) << game.errors();
}

}  // namespace
