/*
 * Shows one entry of Players at a time, with the display derived from `current` and the save
 * record. Paging, a purchase and a score change end in GetPlayerInfo(), which redraws everything
 * instead of patching single elements. Ownership comes from Player_Locked in the record, so
 * start() makes sure the game is initialised before the first redraw. PlayLevel() sets loading_,
 * which blocks a second play press, the way back and redraws from the score event. LevelStart()
 * then fills `async`, and update() draws its progress each frame.
 */
#include "game/frontend/zorva_player_selection.hpp"

#include <cmath>
#include <string_view>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/async_operation.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/game_sounds.hpp"
#include "game/core/game_initialization.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/progress_unlocks.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/frontend/active_switch.hpp"
#include "game/frontend/zorva_not_enough_coins.hpp"
#include "game/frontend/zorva_store_manager.hpp"
#include "game/services/firebase_analytics.hpp"
#include "game/services/zorva_ads_manager.hpp"

namespace {

constexpr std::string_view component = "Zorva_PlayerSelection";

bool is_open(const eng::GameObject* obj) {
    return obj && obj->active_self();
}

void set_fill(const eng::Ref<eng::Image>& image, float fill) {
    if (eng::Image* i = image.get())
        i->set_fill_amount(fill);
}

// A substring test, so "_robot" also matches a name containing "_robot2"; repaint() depends on
// that.
bool contains(const eng::Material& m, std::string_view piece) {
    return m.name().find(piece) != std::string::npos;
}

// Entry `c` of a list indexed by robot index; null, with an error naming the list and index,
// when the list has no such entry.
template <class T>
const T* entry(const std::vector<T>& list, std::string_view field, int c) {
    // The result points into the list itself, so it must not be kept across a change to that list.
    if (c >= 0 && static_cast<std::size_t>(c) < list.size())
        return &list[static_cast<std::size_t>(c)];
    eng::log::errorf("{}: {}[{}] is outside the list ({} entries) in the inspector !", component,
                     field, c, list.size());
    return nullptr;
}

// A null `t` means entry() found nothing and has logged it; the material then keeps the texture it
// had.
void set_main_texture(eng::Material& m, const eng::TexturePtr* t) {
    if (t)
        m.set_main_texture(*t);
}

}  // namespace

void Zorva_PlayerSelection::describe(eng::ClassDescriber& d) {
    d.op("Previous", &Zorva_PlayerSelection::Previous);
    d.op("Next", &Zorva_PlayerSelection::Next);
    d.op("PlayLevel", &Zorva_PlayerSelection::PlayLevel);
    d.op("BackBtn", &Zorva_PlayerSelection::BackBtn);
    d.op("Buy_Button", &Zorva_PlayerSelection::Buy_Button);
    d.op("close_dialog_coins", &Zorva_PlayerSelection::close_dialog_coins);
    d.op("unlockAllPlayrs", &Zorva_PlayerSelection::unlockAllPlayrs);
    d.op("ShowAds", &Zorva_PlayerSelection::ShowAds);
    d.op("GetPlayerInfo", &Zorva_PlayerSelection::GetPlayerInfo);
    d.field("PreviousScene", &Zorva_PlayerSelection::PreviousScene);
    d.field("NextScene", &Zorva_PlayerSelection::NextScene);
    d.field("LoadingSequence", &Zorva_PlayerSelection::LoadingSequence);
    d.field("current", &Zorva_PlayerSelection::current);
    d.field("progressBarPercentage_", &Zorva_PlayerSelection::progressBarPercentage_);
    d.field("progressBarAmount_", &Zorva_PlayerSelection::progressBarAmount_);
    d.field("Store", &Zorva_PlayerSelection::Store);
    // The load's progress, -1 while none runs.
    d.readonly("async", &Zorva_PlayerSelection::async_progress);
}

float Zorva_PlayerSelection::async_progress() const {
    return async ? async->progress : -1.0f;
}

void Zorva_PlayerSelection::awake() {
    // A purchase in the store changes the balance and perhaps the robots owned.
    eng::Ref<Zorva_PlayerSelection> self = this;
    // The listener goes through a Ref that is tested on each call, and the id is kept so that
    // on_destroy() can take the listener off GameManager's event.
    score_listener_ = GameManager::Instance().onScoreChange.add_listener([self] {
        // Under the loading overlay the robot stays hidden.
        if (Zorva_PlayerSelection* s = self.get(); s && !s->loading_) {
            s->GetPlayerInfo();
            // Every robot bought in the store: nothing left to offer.
            if (SaveData::Instance && AllPlayersOpen(*SaveData::Instance))
                set_active(s->Selection_UI.Unlock_All_Players_btn, false);
        }
    });
}

void Zorva_PlayerSelection::on_destroy() {
    GameManager::Instance().onScoreChange.remove_listener(score_listener_);
}

void Zorva_PlayerSelection::start() {
    // Must come before the rest: GetPlayerInfo() and the lines after it dereference
    // SaveData::Instance without a null test.
    InitializeGameIfNeeded();
    eng::Time::set_time_scale(1.0f);
    eng::AudioListener::set_pause(false);
    set_fill(Selection_UI.FillBar, 0.0f);
    set_active(Selection_UI.LoadingScreen, false);
    GetPlayerInfo();
    GameManager& gm = GameManager::Instance();
    // The flag lives in GameManager and not in this component, so a later visit to the scene does
    // not ask for the advert again while it stays set.
    if (!gm.playerselection_adshown) {
        ShowAds();
        gm.playerselection_adshown = true;
    }
    if (SaveData::Instance->AllPlayerUnlocked)
        set_active(Selection_UI.Unlock_All_Players_btn, false);
    // Replaces the unpause above with the player's own choice: MusicOn false pauses the listener.
    eng::AudioListener::set_pause(!SaveData::Instance->MusicOn);
    FirebaseAnalytics::Event("player_selection_started", "player_selection_started", "started");
}

void Zorva_PlayerSelection::update() {
    // Escape is the device back key on every platform this build runs on.
    if (eng::Input::current().get_key_down("Escape"))
        OnBack();
    // `async` stays null until LevelStart() has begun the load, the optional delay included, so
    // until then the bar keeps the 0 that start() gave it.
    if (!async)
        return;
    eng::Image* bar = Selection_UI.FillBar.get();
    if (bar)
        bar->set_fill_amount(async->progress);
    if (eng::Text* amount = progressBarAmount_.get()) {
        // The text reads the bar back so that both show the same amount; without a bar it takes
        // the raw progress.
        const float fill = bar ? bar->fill_amount() : async->progress;
        // Rounded: 0.9 in floating point is a hair under it and must read 90.
        amount->text = std::to_string(std::lround(fill * 100.0f)) + "%";
    }
    // Done after the text is written, and again each frame: at a progress of 0.9 the label reads
    // 90% while the bar is drawn full.
    if (async->progress >= 0.9f && bar)
        bar->set_fill_amount(1.0f);
}

void Zorva_PlayerSelection::OnBack() {
    play_interface_sound("Back");
    // The store gets the key first and closes one layer per press. Only when it reports nothing to
    // close does the key reach this screen's own dialog, and after that the way back.
    if (Zorva_StoreManager* store = Store.get(); store && store->Back()) {
        // Buy_Button() hides the models while the dialog is up, so the paths here that close
        // something must bring the current one back.
        close_dialog_coins();
        return;
    }
    if (is_open(Selection_UI.NotEnoughCoins.get())) {
        set_active(Selection_UI.NotEnoughCoins, false);
        close_dialog_coins();
        return;
    }
    BackBtn();
}

// True in Player_Locked means not owned. An index outside the flags also reads as locked, so
// callers that go on to write the flag must test the range themselves, as Buy_Button() does.
bool Zorva_PlayerSelection::locked(int c) const {
    const auto& flags = SaveData::Instance->Player_Locked;
    if (c < 0 || static_cast<std::size_t>(c) >= flags.size()) {
        // A robot the record has no flag for cannot be owned.
        eng::log::errorf("{}: robot {} has no entry in the save record's Player_Locked ({})",
                         component, c, flags.size());
        return true;
    }
    return flags[static_cast<std::size_t>(c)];
}

// Sets every model on each call and not just the previous one, so the outcome does not depend on
// what was showing before.
void Zorva_PlayerSelection::show_only(int robot) {
    for (std::size_t i = 0; i < Players.size(); ++i)
        set_active(Players[i].PlayerObject, static_cast<int>(i) == robot);
}

void Zorva_PlayerSelection::GetPlayerInfo() {
    if (Players.empty()) {
        eng::log::errorf("{}: Players is empty in the inspector !", component);
        return;
    }
    const int c = current;
    const PlayerAttributes* robot = entry(Players, "Players", c);
    if (!robot)
        return;
    const int last = static_cast<int>(Players.size()) - 1;
    // With three robots, index 0 shows only Next, index 1 shows both arrows and index 2 only Prev.
    set_active(Selection_UI.PrevBtn, c != 0);
    set_active(Selection_UI.NextBtn, c == 0 || c != last);
    show_only(c);
    // The attributes run from 0 to 100 and the bars from 0 to 1, so a Speed of 75 fills the bar to
    // 0.75.
    set_fill(Selection_UI.Speed_Bar, static_cast<float>(robot->Speed) / 100.0f);
    set_fill(Selection_UI.Handling_Bar, static_cast<float>(robot->Handling) / 100.0f);
    set_fill(Selection_UI.Acceleration_Bar, static_cast<float>(robot->Acceleration) / 100.0f);
    if (eng::Text* coins = Selection_UI.coinstext.get())
        coins->text = std::to_string(SaveData::Instance->Coins);
    if (eng::Text* name = Selection_UI.NameText.get())
        name->text = robot->Name;
    if (eng::Text* info = Selection_UI.InfoText.get())
        info->text = robot->Info;
    repaint(*robot, c);

    // One flag drives all three controls, so buy and play are not offered together.
    const bool buy = locked(c);
    set_active(Selection_UI.buybutton, buy);
    set_active(Selection_UI.buyprice, buy);
    set_active(Selection_UI.playbutton, !buy);
    // Only a locked robot has its price written; for an owned one the badge is hidden, so the old
    // text on it does not show. A missing badge, child or text component leaves the price as it
    // is, without an error.
    if (buy)
        if (eng::GameObject* badge = Selection_UI.buyprice.get())
            if (eng::Transform* first = badge->transform().child(0))
                if (eng::Text* price = first->game_object().get_component<eng::Text>())
                    price->text = std::to_string(robot->Price_Coins);
}

// Chooses what to paint by pieces of the material's name, so renaming a material changes its
// treatment. The tests are independent: a name holding several pieces gets each matching change in
// turn.
void Zorva_PlayerSelection::repaint(const PlayerAttributes& robot, int c) {
    eng::GameObject* model = robot.PlayerObject.get();
    if (!model) {
        eng::log::errorf("{}: Players[{}].PlayerObject is not set in the inspector !", component,
                         c);
        return;
    }
    // Looked up on first use only, so a list is reported when a material needs it.
    const std::vector<eng::TexturePtr>* groups[] = {&RobotTextures, &RobotTextures1,
                                                    &RobotTextures2};
    const char* group_names[] = {"RobotTextures", "RobotTextures1", "RobotTextures2"};
    // The remainder picks the list, but the lookup keeps the full robot index: robot 7 gives 7 % 3
    // = 1 and reads RobotTextures1[7]. A negative index is sent to group 0, because its remainder
    // could be negative and fall outside `groups`; entry() then logs it.
    const int group = c >= 0 ? c % 3 : 0;
    for (eng::Renderer* r : model->get_components_in_children<eng::Renderer>()) {
        for (const eng::MaterialPtr& m : r->materials()) {
            if (!m)
                continue;
            // Robots beyond index 11 skip the robot textures, and their "_robot" materials stay as
            // they are.
            if (contains(*m, "_robot") && c <= 11) {
                set_main_texture(*m, entry(*groups[group], group_names[group], c));
                // Has to follow the group texture, since a "_robot2" material matches both tests
                // and the later call wins. If the second list has no entry, the group texture
                // stays.
                if (group == 2 && contains(*m, "_robot2"))
                    set_main_texture(*m, entry(RobotTextures2Part2, "RobotTextures2Part2", c));
            }
            // From here on there is no upper limit on the index: any robot whose model has such a
            // material needs an entry in the matching list, or each redraw logs an error.
            if (contains(*m, "_snake"))
                set_main_texture(*m, entry(SnakeTextures, "SnakeTextures", c));
            if (contains(*m, "_gurv"))
                set_main_texture(*m, entry(SnakeTexturesGurv, "SnakeTexturesGurv", c));
            if (contains(*m, "_car"))
                if (const eng::Color* colour = entry(Carclrs, "Carclrs", c))
                    m->set_color(*colour);
        }
    }
}

void Zorva_PlayerSelection::Previous() {
    if (current > 0)
        --current;
    GetPlayerInfo();
}

void Zorva_PlayerSelection::Next() {
    // The size is cast before 1 is subtracted, so an empty list gives -1 and not a huge unsigned
    // value, and `current` stays put. Paging stops at both ends and does not wrap.
    if (current < static_cast<int>(Players.size()) - 1)
        ++current;
    GetPlayerInfo();
}

void Zorva_PlayerSelection::Buy_Button() {
    const PlayerAttributes* robot = entry(Players, "Players", current);
    SaveData& save = *SaveData::Instance;
    // An owned robot is not sold again, nor one the record keeps no flag for (logged).
    if (!robot || !locked(current) ||
        static_cast<std::size_t>(current) >= save.Player_Locked.size())
        return;
    // A balance equal to the price is enough: 300 coins buy a robot costing 300 and leave 0.
    if (save.Coins >= robot->Price_Coins) {
        // The flag and the balance both change before SaveProgress(), so one save carries the
        // robot and its payment together. The redraw follows, since it reads both.
        save.Player_Locked[static_cast<std::size_t>(current)] = false;
        save.Coins -= robot->Price_Coins;
        Zorva_SaveLoad::SaveProgress();
        GetPlayerInfo();
        play_interface_sound("Purchase");
        return;
    }
    play_interface_sound("Locked");
    // With the dialog component present, Show() fills in the missing amount; a plain object under
    // NotEnoughCoins is simply switched on.
    if (Zorva_NotEnoughCoins* dialog = coins_dialog())
        dialog->Show(robot->Price_Coins);
    else
        set_active(Selection_UI.NotEnoughCoins, true);
    show_only(-1);  // no model over the dialog
}

Zorva_NotEnoughCoins* Zorva_PlayerSelection::coins_dialog() const {
    eng::GameObject* dialog = Selection_UI.NotEnoughCoins.get();
    return dialog ? dialog->get_component<Zorva_NotEnoughCoins>() : nullptr;
}

// Brings back only the model that Buy_Button() hid. Hiding the dialog is up to the caller, as in
// OnBack().
void Zorva_PlayerSelection::close_dialog_coins() {
    show_only(current);
}

void Zorva_PlayerSelection::unlockAllPlayrs() {
    UnlockAllPlayers(*SaveData::Instance);
    Zorva_SaveLoad::SaveProgress();
    // The shown robot is owned now: play in place of buy.
    GetPlayerInfo();
}

// Relies on GetPlayerInfo() showing the play control only for an owned robot. The choice travels
// to the next scene through GameManager::CurrentPlayer.
void Zorva_PlayerSelection::PlayLevel() {
    // One load at a time: a second press while one runs changes nothing.
    if (loading_)
        return;
    // Set before the coroutine starts, because LevelStart() clears it when the load is refused and
    // a later assignment here could undo that.
    loading_ = true;
    GameManager::Instance().CurrentPlayer = current;
    show_only(-1);
    set_active(Selection_UI.LoadingScreen, true);
    start_coroutine(LevelStart());
    FirebaseAnalytics::Event("player_selection_closed", "player_selection_closed", "closed");
}

eng::Routine Zorva_PlayerSelection::LevelStart() {
    if (LoadingSequence)
        co_await eng::wait_seconds(LoadDelay);
    async = eng::World::current().load_scene_async(scene_name(NextScene));
    // A refused load has to undo what PlayLevel() did: the flag, the overlay and the hidden model.
    // If loading_ stayed set, play and back would both go on ignoring presses.
    if (!async) {
        // The scene is not in the build (the engine has logged it): back to the choice.
        loading_ = false;
        set_active(Selection_UI.LoadingScreen, false);
        show_only(current);
        co_return;
    }
    co_await eng::wait_for(async);
}

// Ignored from the play press onwards, the delay included, so a second scene change is not started
// on top of the first.
void Zorva_PlayerSelection::BackBtn() {
    if (loading_)
        return;
    eng::World::current().load_scene(scene_name(PreviousScene));
}

void Zorva_PlayerSelection::ShowAds() {
    Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
}
