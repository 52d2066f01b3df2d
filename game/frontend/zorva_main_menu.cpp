/*
 * Runs the main menu: it prepares the session and save record, shows the coin balance, and answers
 * the buttons and the Escape key. Most handlers act on the shared SaveData record, and the
 * session's score event brings balance changes back to the coin texts through Update_Coins. A
 * progress reset replaces that record and then announces it, first through the score event and
 * then through onProgressReset. Leaving goes through PlayBtn or Exit.
 */
#include "game/frontend/zorva_main_menu.hpp"

#include <memory>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/core/game_initialization.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/frontend/active_switch.hpp"
#include "game/frontend/coins_video.hpp"
#include "game/frontend/open_link.hpp"
#include "game/frontend/rewarded_video_offer.hpp"
#include "game/frontend/zorva_store_manager.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/firebase_analytics.hpp"
#include "game/services/zorva_ads_manager.hpp"

namespace {

// A reference that is not set counts as closed, so OnBack passes over panels the scene does not
// have.
bool is_open(const eng::Ref<eng::GameObject>& obj) {
    const eng::GameObject* o = obj.get();
    return o && o->active_self();
}

}  // namespace

void Zorva_MainMenu::describe(eng::ClassDescriber& d) {
    d.op("PlayBtn", &Zorva_MainMenu::PlayBtn);
    d.op("ShowAds", &Zorva_MainMenu::ShowAds);
    d.op("vedioReward", &Zorva_MainMenu::vedioReward);
    d.op("toggle_music", &Zorva_MainMenu::toggle_music);
    d.op("ResetSaveData", &Zorva_MainMenu::ResetSaveData);
    d.op("RateUsBtn", &Zorva_MainMenu::RateUsBtn);
    d.op("MoreFunBtn", &Zorva_MainMenu::MoreFunBtn);
    d.op("Exit", &Zorva_MainMenu::Exit);
    d.op("Update_Coins", &Zorva_MainMenu::Update_Coins);
    d.field("NextScene", &Zorva_MainMenu::NextScene);
    d.field("HelpScreen", &Zorva_MainMenu::HelpScreen);
    d.field("ExitDialogue", &Zorva_MainMenu::ExitDialogue);
    d.field("ResetDialogue", &Zorva_MainMenu::ResetDialogue);
    d.field("SettingsScreen", &Zorva_MainMenu::SettingsScreen);
    d.field("Store", &Zorva_MainMenu::Store);
    d.field("DailyRewardsPanel", &Zorva_MainMenu::DailyRewardsPanel);
    d.field("RewardCollectPanel", &Zorva_MainMenu::RewardCollectPanel);
    d.field("coinstext", &Zorva_MainMenu::coinstext);
    d.field("MusicToggle", &Zorva_MainMenu::MusicToggle);
    d.field("RateUsLink", &Zorva_MainMenu::RateUsLink);
    d.field("MoreGamesLink", &Zorva_MainMenu::MoreGamesLink);
}

void Zorva_MainMenu::awake() {
    // The session outlives the menu: the listener holds the menu by Ref and goes with it.
    eng::Ref<Zorva_MainMenu> self = this;
    score_listener_ = GameManager::Instance().onScoreChange.add_listener([self] {
        if (Zorva_MainMenu* menu = self.get())
            menu->Update_Coins();
    });
}

void Zorva_MainMenu::on_destroy() {
    GameManager::Instance().onScoreChange.remove_listener(score_listener_);
}

void Zorva_MainMenu::start() {
    eng::Time::set_time_scale(1.0f);
    eng::AudioListener::set_pause(false);
    // InitializeUI and the music line below read the save record, so initialization must come
    // before both. The pause set from MusicOn replaces the one cleared above.
    InitializeGameIfNeeded();
    InitializeUI();
    eng::AudioListener::set_pause(!SaveData::Instance->MusicOn);
    AdsManager::DestroyAdmobBanner();
    GameManager::Instance().playerselection_adshown = false;
    ShowAds();
    FirebaseAnalytics::Event("main_menu_started", "main_menu_started", "started");
}

void Zorva_MainMenu::InitializeUI() {
    set_active(HelpScreen, false);
    set_active(ExitDialogue, false);
    set_active(ResetDialogue, false);
    Update_Coins();
    // Set without notifying, so that showing the saved choice does not run the toggle's handlers
    // as if the player had changed it.
    if (eng::Toggle* music = MusicToggle.get())
        music->set_is_on_without_notify(SaveData::Instance->MusicOn);
}

void Zorva_MainMenu::update() {
    if (eng::Input::current().get_key_down("Escape"))
        OnBack();
}

// One press undoes one thing. With the reward pop-up open over the daily rewards, the first press
// closes the pop-up, the second the panel, the third opens the exit dialogue and the fourth closes
// it again. The list order decides which of several open dialogs goes first.
void Zorva_MainMenu::OnBack() {
    // With the settings open, the press changes nothing in the menu, so no dialog opens or closes
    // behind them.
    if (is_open(SettingsScreen))
        return;
    // A true result from the store means it has used the press, so the menu leaves its dialogs
    // alone.
    if (Zorva_StoreManager* store = Store.get(); store && store->Back())
        return;
    for (const eng::Ref<eng::GameObject>* dialog :
         {&RewardCollectPanel, &DailyRewardsPanel, &HelpScreen, &ResetDialogue, &ExitDialogue})
        if (is_open(*dialog)) {
            set_active(*dialog, false);
            return;
        }
    set_active(ExitDialogue, true);
}

void Zorva_MainMenu::Update_Coins() {
    const std::string coins = std::to_string(SaveData::Instance ? SaveData::Instance->Coins : 0);
    for (const eng::Ref<eng::Text>& t : coinstext)
        if (eng::Text* text = t.get())
            text->text = coins;
}

void Zorva_MainMenu::PlayBtn() {
    // A refused load keeps the player in the menu, so the closing event is not sent.
    if (!eng::World::current().load_scene(scene_name(NextScene)))
        return;
    FirebaseAnalytics::Event("main_menu_closed", "main_menu_closed", "closed");
}

void Zorva_MainMenu::ShowAds() {
    Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
    Zorva_AdsManager::ShowBanner();
}

void Zorva_MainMenu::vedioReward() {
    eng::log::info("called");
    eng::Ref<Zorva_MainMenu> self = this;
    // The callback holds the menu by Ref and does nothing if the menu is gone when it runs.
    OfferRewardedVideo([self] {
        if (Zorva_MainMenu* menu = self.get())
            menu->rwrd();
    });
}

void Zorva_MainMenu::rwrd() {
    // Logged before the payment, so this is the old balance.
    eng::log::info(std::to_string(SaveData::Instance->Coins));
    PayVideoCoins();
}

// The choice pauses the audio listener as a whole, and here it changes only the record in memory.
void Zorva_MainMenu::toggle_music(bool toggle) {
    SaveData::Instance->MusicOn = toggle;
    eng::AudioListener::set_pause(!toggle);
}

// The order matters. The stored progress is deleted before LoadProgress runs, or the old values
// would be read back, and the new record is in place before the events fire, because their
// listeners read SaveData::Instance. Code that kept its own shared pointer to the old record still
// holds the old values.
void Zorva_MainMenu::ResetSaveData() {
    SaveData::Instance.reset();
    Zorva_SaveLoad::DeleteProgress();
    SaveData::Instance = std::make_shared<SaveData>();
    Zorva_SaveLoad::LoadProgress();
    // Everything showing or holding the old record follows the fresh one at once.
    GameManager::Instance().onScoreChange.invoke();
    onProgressReset.invoke();
}

void Zorva_MainMenu::RateUsBtn() {
    // The identifier is appended with nothing between, so RateUsLink must end exactly where the
    // identifier is to begin.
    OpenLink(RateUsLink + eng::Application::identifier());
}

void Zorva_MainMenu::MoreFunBtn() {
    OpenLink(MoreGamesLink);
}

void Zorva_MainMenu::Exit() {
    eng::Application::quit();
}
