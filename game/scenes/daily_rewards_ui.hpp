#pragma once
// The daily reward calendar as the main menu places it: the calendar dialog (a row of day cards
// from assets/calendar/calendar.json, the balance, the status text, the claim control and the
// debug control), the reward pop-up, and the menu's DAILY REWARD control that opens the calendar.
namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng
class Zorva_DailyRewards;
class Zorva_MainMenu;
struct DailyRewardCalendar;

// Builds `calendar` under `canvas` (dialogs drawn over what is already there) with its control
// in `column` (the menu's panel of controls); its balance joins the menu's coin texts and a
// progress reset reloads it. Each control plays `click`.
Zorva_DailyRewards& build_daily_rewards(eng::GameObject* canvas, eng::GameObject* column,
                                        Zorva_MainMenu& menu, eng::AudioSource& click,
                                        const DailyRewardCalendar& calendar);
