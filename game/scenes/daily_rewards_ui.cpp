/*
 * Builds the daily rewards of the main menu: the calendar panel with a card for each day, the
 * pop-up for a claimed reward, and the button that opens the panel. build_daily_rewards creates a
 * Zorva_DailyRewards, copies the calendar into it day by day and gives it the objects it has to
 * update. Buttons and events are then bound to its operations, and the menu is given both panels
 * and the coin text. Texts that depend on progress start empty here.
 */
#include "game/scenes/daily_rewards_ui.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/content/daily_reward_calendar.hpp"
#include "game/content/hud_icons.hpp"
#include "game/content/robot_skins.hpp"
#include "game/core/game_names.hpp"
#include "game/frontend/zorva_daily_rewards.hpp"
#include "game/frontend/zorva_main_menu.hpp"
#include "game/scenes/frontend_ui.hpp"

using eng::GameObject;
using eng::Vector2;

namespace {

using ui_build::card_blue;
using ui_build::centre;
const eng::Color tick_green{0.24f, 0.78f, 0.42f, 1.0f};
const eng::Color control_grey{0.2f, 0.23f, 0.3f, 0.92f};
const eng::Color gift_purple{0.55f, 0.2f, 0.5f, 0.95f};
// Cards 200 wide at steps of 218 leave 18 between neighbours; seven of them take 6 * 218 + 200 =
// 1508, which fits the row of 1560.
constexpr float card_width = 200.0f, card_spacing = 218.0f;
// The dialogs sit above the middle, clear of the frame-rate counter's corner; with the banner
// shown, the safe area takes them half the strip lower, just below it.
constexpr float dialog_rise = 80.0f;

// Returns the inner box, which is what gets raised. Its parent is the object to show or hide, as
// the callers below do.
GameObject* raised_dialog(const std::string& name, GameObject* canvas, const std::string& title,
                          Vector2 size) {
    GameObject* box = frontend_ui::dialog(name, canvas, title, size);
    box->get_component<eng::RectTransform>()->anchored_position = {0.0f, dialog_rise};
    return box;
}

// The picture of a reward on a faint disc, as the cards and the pop-up show it.
eng::Image* reward_picture(GameObject* parent, const CalendarDayData* day, float y, float side) {
    // The disc is 1.35 times the picture's side, so a card's picture of 76 lies on a disc of about
    // 103. It is made first, to lie behind the picture.
    eng::Image* disc = ui_build::image("Glow", parent, {1.0f, 1.0f, 1.0f, 0.1f},
                                       {centre, {0.0f, y}, {side * 1.35f, side * 1.35f}});
    disc->sprite = hud_icons::get("Disc");
    disc->preserve_aspect = true;
    disc->raycast_target = false;
    // The pop-up passes no day, as its reward is not known yet, and gets plain white.
    eng::Image* image =
        ui_build::image("Image Reward", parent, day ? day->imageColor : eng::colors::white,
                        {centre, {0.0f, y}, {side, side}});
    image->preserve_aspect = true;
    image->raycast_target = false;
    return image;
}

// A robot's day names the robot and shows its picture in the robot's armour colour, as the
// player selection does; other days as authored.
CalendarDayData robot_day(CalendarDayData day) {
    // Works on its own copy, so the calendar stays as authored. A robot index below 0 or past the
    // end of the list leaves the day unchanged; the sign is tested before the cast to an unsigned
    // type.
    const std::vector<RobotSkin>& robots = robot_skins();
    if (day.rewardType == RewardType::PLAYER && day.playerIndexToUnlock >= 0 &&
        static_cast<std::size_t>(day.playerIndexToUnlock) < robots.size()) {
        const RobotSkin& robot = robots[static_cast<std::size_t>(day.playerIndexToUnlock)];
        day.rewardName = robot.name;
        day.imageColor = robot.primary;
    }
    return day;
}

// One day's card: its tinted face with "Text Day", "Image Reward", "Text Reward" and the
// "Image Claimed" tick in its corner.
GameObject* day_card(GameObject* row, const CalendarDayData& day, int index, float x) {
    // Cards are named from 1 while the index starts at 0, so the first is "Card1".
    eng::Image* face = ui_build::image("Card" + std::to_string(index + 1), row, card_blue,
                                       {centre, {x, 0.0f}, {card_width, 210.0f}});
    GameObject* card = &face->game_object();
    // This label and the reward text are created empty; only their look is settled here.
    eng::Text* label =
        ui_build::text("Text Day", card, "", {{0.5f, 1.0f}, {0.0f, -28.0f}, {190.0f, 48.0f}}, 30);
    label->font_style = eng::FontStyle::bold;
    label->alignment = eng::TextAnchor::middle_center;
    reward_picture(card, &day, 10.0f, 76.0f);
    eng::Text* reward =
        ui_build::text("Text Reward", card, "", {{0.5f, 0.0f}, {0.0f, 36.0f}, {190.0f, 70.0f}}, 20);
    reward->font_style = eng::FontStyle::bold;
    reward->alignment = eng::TextAnchor::middle_center;
    eng::Image* tick = ui_build::image("Image Claimed", card, tick_green,
                                       {{1.0f, 1.0f}, {-8.0f, -8.0f}, {64.0f, 64.0f}});
    tick->sprite = hud_icons::get("Disc");
    tick->preserve_aspect = true;
    // A child of the disc, so switching the disc on or off takes the tick mark with it.
    eng::Image* mark = ui_build::image("Tick", &tick->game_object(), eng::colors::white,
                                       {centre, {}, {44.0f, 44.0f}});
    mark->sprite = hud_icons::get("Tick");
    tick->game_object().set_active(false);
    return card;
}

// Returns the button it was given, so it can wrap a creation call. The sound is added first, ahead
// of the listeners the callers add afterwards.
eng::Button* clicking(eng::Button* b, eng::AudioSource& click) {
    b->on_click.add_listener(eng::persistent_call(click, actions::Play));
    return b;
}

// The pop-up that tells what a claim gave, with the control that takes it.
GameObject& reward_popup(GameObject* canvas, eng::AudioSource& click) {
    GameObject* box = raised_dialog("RewardCollectPanel", canvas, "DAILY REWARD", {860.0f, 540.0f});
    // The button below switches off this parent, not just the box, so the whole pop-up goes away.
    GameObject& popup = box->transform().parent()->game_object();
    reward_picture(box, nullptr, 40.0f, 160.0f);
    eng::Text* info =
        ui_build::text("Text Info", box, "", {centre, {0.0f, -110.0f}, {800.0f, 80.0f}}, 48);
    info->font_style = eng::FontStyle::bold;
    info->alignment = eng::TextAnchor::middle_center;
    clicking(frontend_ui::button("CollectBtn", box, "COLLECT",
                                 {{0.5f, 0.0f}, {0.0f, 75.0f}, {360.0f, 96.0f}},
                                 frontend_ui::play_green, 48),
             click)
        ->on_click.add_listener(eng::set_active_call(popup, false));
    return popup;
}

}  // namespace

Zorva_DailyRewards& build_daily_rewards(GameObject* canvas, GameObject* column,
                                        Zorva_MainMenu& menu, eng::AudioSource& click,
                                        const DailyRewardCalendar& calendar) {
    // Lives on an object of its own, so closing the panel does not switch the component off.
    auto* rewards = GameObject::create("DailyRewards")->add_component<Zorva_DailyRewards>();
    rewards->isDebug = calendar.isDebug;
    rewards->claimedColor = calendar.claimedColor;
    rewards->unclaimedAvailableColor = calendar.unclaimedAvailableColor;

    GameObject* box =
        raised_dialog("DailyRewardsPanel", canvas, "DAILY REWARDS", {1600.0f, 540.0f});
    GameObject& panel = box->transform().parent()->game_object();
    rewards->dailyRewardsPanel = &panel;
    // Joins the menu's list of coin texts, so the wallet in this dialog is one of those the menu
    // holds.
    menu.coinstext.push_back(
        frontend_ui::coin_wallet(box, {{0.0f, 1.0f}, {230.0f, -65.0f}, {340.0f, 90.0f}}));
    GameObject* row =
        ui_build::panel("Days", box, true, {centre, {0.0f, 35.0f}, {1560.0f, 210.0f}});
    const std::size_t n = calendar.rewards.size();
    // Centres the row on x = 0: seven cards start at -218 * 6 / 2 = -654 and end at 654. The test
    // for an empty calendar keeps n - 1 from wrapping round in the unsigned type.
    float x = -card_spacing * static_cast<float>(n > 0 ? n - 1 : 0) / 2.0f;
    for (std::size_t i = 0; i < n; ++i, x += card_spacing) {
        // Adjusted once, before both the item and the card are made from it, so they agree on a
        // robot's name and colour.
        const CalendarDayData day = robot_day(calendar.rewards[i]);
        Zorva_RewardItem item;
        item.day = day.day;
        item.rewardName = day.rewardName;
        item.rewardImage = hud_icons::get(day.rewardImage);
        item.rewardType = day.rewardType;
        item.rewardAmount = day.rewardAmount;
        item.playerIndexToUnlock = day.playerIndexToUnlock;
        item.coinValue = day.coinValue;
        // Ties the item to its card, so the order of the items and of the cards on screen is the
        // same.
        item.rewardUiObject = day_card(row, day, static_cast<int>(i), x);
        rewards->rewards.push_back(std::move(item));
    }

    eng::Text* status = ui_build::text("TimeDueText", box, "",
                                       {{0.5f, 0.0f}, {0.0f, 165.0f}, {1500.0f, 56.0f}}, 40);
    status->font_style = eng::FontStyle::bold;
    status->color = frontend_ui::gold;
    status->alignment = eng::TextAnchor::middle_center;
    // Handed over empty; the component holds it as its status line.
    rewards->timeDueText = status;
    eng::Button* claim =
        clicking(frontend_ui::button("ClaimBtn", box, "CLAIM",
                                     {{0.5f, 0.0f}, {0.0f, 68.0f}, {400.0f, 92.0f}},
                                     frontend_ui::play_green, 56),
                 click);
    claim->on_click.add_listener(eng::persistent_call(*rewards, actions::ClaimReward));
    rewards->claimBtn = claim;

    // Created whether or not the calendar is in debug mode; the component receives both isDebug
    // and this panel.
    GameObject* debug =
        ui_build::panel("DebugPanel", box, false, {{0.0f, 0.0f}, {230.0f, 68.0f}, {360.0f, 80.0f}});
    clicking(frontend_ui::button("AdvanceDayBtn", debug, "ADVANCE ONE DAY", {}, control_grey, 30),
             click)
        ->on_click.add_listener(eng::persistent_call(*rewards, actions::AdvanceOneDay));
    rewards->debugPanel = debug;

    eng::Button* close =
        clicking(ui_build::icon_button("CloseBtn", box, "Close", "",
                                       {{1.0f, 1.0f}, {-56.0f, -56.0f}, {96.0f, 96.0f}}),
                 click);
    // Hides the dialog's outer object, the same one that dailyRewardsPanel refers to.
    close->on_click.add_listener(eng::set_active_call(panel, false));

    // Built after the calendar panel on the same canvas, so that it lies over it.
    GameObject& popup = reward_popup(canvas, click);
    rewards->rewardCollectPanel = &popup;
    // The countdown starts behind the pop-up as soon as the claim is made.
    rewards->OnRewardClaim.add_listener(eng::persistent_call(*rewards, actions::InitDailyRewards));
    // When the menu resets progress the rewards are read again from the save, so the calendar does
    // not go on with the old state.
    menu.onProgressReset.add_listener(eng::persistent_call(*rewards, actions::ReloadFromSave));
    menu.DailyRewardsPanel = &panel;
    menu.RewardCollectPanel = &popup;

    // On the right of the screen, above the frame-rate counter's corner.
    eng::Button* open = clicking(
        frontend_ui::button("DailyRewardsBtn", column, "DAILY REWARD",
                            {{1.0f, 0.5f}, {-250.0f, -40.0f}, {420.0f, 110.0f}}, gift_purple, 34),
        click);
    // The label moves 42 to the right to make room for the gift, which is centred 56 from the left
    // edge and 72 wide, so it takes up 20 to 92.
    GameObject* face = &open->game_object();
    face->transform()
        .find("Text")
        ->game_object()
        .get_component<eng::RectTransform>()
        ->anchored_position = {42.0f, 0.0f};
    eng::Image* gift = ui_build::image("Gift", face, frontend_ui::gold,
                                       {{0.0f, 0.5f}, {56.0f, 0.0f}, {72.0f, 72.0f}});
    gift->sprite = hud_icons::get("Gift");
    gift->preserve_aspect = true;
    gift->raycast_target = false;
    // The extra argument is passed on to the operation with each press, after the click sound.
    open->on_click.add_listener(
        eng::persistent_call(*rewards, actions::ShowDailyRewardsPanel, true));
    return *rewards;
}
