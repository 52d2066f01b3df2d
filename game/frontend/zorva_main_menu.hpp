#pragma once
// The main menu's controller: the coin balance, the way into play, a rewarded video worth 1000
// coins, the music switch, the help screen, the rate and more-games links, the progress reset and
// the exit dialog, which the device back key opens.
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/event.hpp"
#include "game/core/scenes.hpp"

class Zorva_StoreManager;

namespace eng {
class Text;
class Toggle;
}  // namespace eng

class Zorva_MainMenu : public eng::Behaviour {
    ENG_COMPONENT(Zorva_MainMenu)
    static void describe(eng::ClassDescriber& d);

    Scenes NextScene = Scenes::LevelSelection;
    eng::Ref<eng::GameObject> HelpScreen;
    eng::Ref<eng::GameObject> ExitDialogue;
    eng::Ref<eng::GameObject> ResetDialogue;       // the reset's confirmation; hidden at start
    eng::Ref<eng::GameObject> SettingsScreen;      // answers the back key itself while open
    eng::Ref<Zorva_StoreManager> Store;            // the coin store, which the back key closes
    eng::Ref<eng::GameObject> DailyRewardsPanel;   // the calendar, which the back key closes
    eng::Ref<eng::GameObject> RewardCollectPanel;  // its pop-up, closed before it
    std::vector<eng::Ref<eng::Text>> coinstext;
    eng::Ref<eng::Toggle> MusicToggle;  // shows SaveData.MusicOn at start
    // Settings: the store's app-details page (the app's identifier is appended) and the maker's
    // developer page.
    std::string RateUsLink;
    std::string MoreGamesLink;

    // Raised after a progress reset, once the fresh record is current and written: what keeps
    // saved state in memory (the daily reward calendar) initialises itself again from it.
    eng::Event<> onProgressReset;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    void PlayBtn();
    void ShowAds();
    void vedioReward();
    void rwrd();
    void toggle_music(bool toggle);
    void ResetSaveData();
    void RateUsBtn();
    void MoreFunBtn();
    void Exit();
    void Update_Coins();

  private:
    void InitializeUI();
    // The device back key closes the open dialog, or else opens the exit dialog.
    void OnBack();

    eng::Event<>::ListenerId score_listener_ = 0;
};
