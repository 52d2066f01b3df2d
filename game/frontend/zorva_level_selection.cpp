/*
 * Turns a mode choice into a grid of playable levels and a level press into a delayed scene load.
 * A mode method sets the session's flags and empties the button lists, then cache collects the
 * panel's buttons and attaches their press handlers, and open_levels opens or locks them from the
 * save record. A press reaches PlayLevel, which stores the level number in the session and starts
 * LevelStart; update moves the loading bar meanwhile. The flag loading_ ties these together and
 * blocks further presses and the way back. Score changes redraw the grid through refresh_grid.
 */
#include "game/frontend/zorva_level_selection.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/async_operation.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_initialization.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/progress_unlocks.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/frontend/active_switch.hpp"
#include "game/services/firebase_analytics.hpp"
#include "game/services/zorva_ads_manager.hpp"

namespace {

void set_text(const eng::Ref<eng::Text>& t, const std::string& value) {
    if (eng::Text* text = t.get())
        text->text = value;
}

// A level button's name as its level order: the whole name a decimal integer, else nothing.
std::optional<int> level_number(const std::string& name) {
    int value = 0;
    const char* end = name.data() + name.size();
    // The conversion stops at the first character that is no digit, so "12a" leaves ptr short of
    // the end and is refused, as is a number too large for int. "007" reads as 7 and "-3" is
    // accepted.
    const auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (name.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Whether `obj` and every object between it and `panel` is active: a button the designer
// switched off inside the panel is no level, whether the panel itself shows yet or not.
bool active_within(const eng::GameObject& obj, const eng::GameObject& panel) {
    // Each object's own switch is asked, not its state in the hierarchy, which would also depend
    // on the panel and what lies above it.
    for (const eng::Transform* t = &obj.transform(); t && &t->game_object() != &panel;
         t = t->parent())
        if (!t->game_object().active_self())
            return false;
    return true;
}

// Children count from 0, so index 2 is the third child. Reordering a button's children makes
// another object act as the lock; a button without that child simply has no badge to switch.
eng::GameObject* lock_badge(eng::Button& b) {
    eng::Transform* badge = b.game_object().transform().child(2);
    return badge ? &badge->game_object() : nullptr;
}

void set_badge(eng::Button& b, bool shown) {
    if (eng::GameObject* badge = lock_badge(b))
        badge->set_active(shown);
}

}  // namespace

void Zorva_LevelSelection::describe(eng::ClassDescriber& d) {
    d.op("CareerMode", &Zorva_LevelSelection::CareerMode);
    d.op("SurvivalMode", &Zorva_LevelSelection::SurvivalMode);
    d.op("FPS_Mode", &Zorva_LevelSelection::FPS_Mode);
    d.op("freeMode", &Zorva_LevelSelection::freeMode);
    d.op("skySelection", &Zorva_LevelSelection::skySelection);
    d.op("PlayLevel", &Zorva_LevelSelection::PlayLevel);
    d.op("BackBtn", &Zorva_LevelSelection::BackBtn);
    d.op("ShowAds", &Zorva_LevelSelection::ShowAds);
    d.op("unlockAllLevels", &Zorva_LevelSelection::unlockAllLevels);
    d.op("UnlockallPlayer_UIREFRESH", &Zorva_LevelSelection::UnlockallPlayer_UIREFRESH);
    d.field("PreviousScene", &Zorva_LevelSelection::PreviousScene);
    d.field("NextScene", &Zorva_LevelSelection::NextScene);
    d.field("Locked", &Zorva_LevelSelection::Locked);
    d.field("PlayableLevels", &Zorva_LevelSelection::PlayableLevels);
    d.field("PlayableLevelsSurvival", &Zorva_LevelSelection::PlayableLevelsSurvival);
    d.field("PlayableLevelsFPS", &Zorva_LevelSelection::PlayableLevelsFPS);
    d.field("LoadingScreen", &Zorva_LevelSelection::LoadingScreen);
    d.field("LevelsPanel", &Zorva_LevelSelection::LevelsPanel);
    d.field("Unlock_all_Levels_btn", &Zorva_LevelSelection::Unlock_all_Levels_btn);
    d.field("FillBar", &Zorva_LevelSelection::FillBar);
    d.field("coinstext", &Zorva_LevelSelection::coinstext);
    d.field("skyCoinText", &Zorva_LevelSelection::skyCoinText);
    d.field("modeCoinText", &Zorva_LevelSelection::modeCoinText);
    d.field("ButtonClick", &Zorva_LevelSelection::ButtonClick);
    d.field("LevelButtons", &Zorva_LevelSelection::LevelButtons);
    d.field("LevelButtonsFPS", &Zorva_LevelSelection::LevelButtonsFPS);
    d.field("LevelButtonsSurvival", &Zorva_LevelSelection::LevelButtonsSurvival);
    // The load's progress, -1 while none runs.
    d.readonly("async", &Zorva_LevelSelection::async_progress);
    d.readonly("lastToselect_Sprite", &Zorva_LevelSelection::last_to_select_name);
}

float Zorva_LevelSelection::async_progress() const {
    return async ? async->progress : -1.0f;
}

std::string Zorva_LevelSelection::last_to_select_name() const {
    return lastToselect_Sprite ? lastToselect_Sprite->name() : std::string();
}

// The save record must exist before the coin texts, the unlock button and the music setting are
// read, so initialization comes first. The listener's pause is set twice: the later call, from the
// saved music choice, is the one that holds once the scene has started.
void Zorva_LevelSelection::start() {
    if (!GameManager::Instance().Initialized || !SaveData::Instance)
        InitializeGame();
    if (eng::Image* bar = FillBar.get())
        bar->set_fill_amount(0.0f);
    const std::string coins = std::to_string(SaveData::Instance->Coins);
    set_text(coinstext, coins);
    set_text(skyCoinText, coins);
    set_text(modeCoinText, coins);
    eng::Time::set_time_scale(1.0f);
    eng::AudioListener::set_pause(false);
    set_active(LoadingScreen, false);
    ShowAds();
    if (SaveData::Instance->AllLevelsUnlocked)
        set_active(Unlock_all_Levels_btn, false);
    eng::AudioListener::set_pause(!SaveData::Instance->MusicOn);
    FirebaseAnalytics::Event("level_selection_started", "level_selection_started", "started");
}

void Zorva_LevelSelection::awake() {
    // A purchase in the store changes the balance and perhaps the levels open.
    eng::Ref<Zorva_LevelSelection> self = this;
    // The session can outlive this scene, so the handler holds the component by Ref and does
    // nothing once it is gone. The id is kept for on_destroy to remove it.
    score_listener_ = GameManager::Instance().onScoreChange.add_listener([self] {
        if (Zorva_LevelSelection* s = self.get())
            s->refresh_grid();
    });
}

void Zorva_LevelSelection::on_destroy() {
    GameManager::Instance().onScoreChange.remove_listener(score_listener_);
}

void Zorva_LevelSelection::refresh_grid() {
    // The listener is attached in awake without a check for a save record, so a score change may
    // arrive while there is none.
    if (!SaveData::Instance)
        return;
    const std::string coins = std::to_string(SaveData::Instance->Coins);
    set_text(coinstext, coins);
    set_text(skyCoinText, coins);
    set_text(modeCoinText, coins);
    if (AllLevelsOpen(*SaveData::Instance))
        set_active(Unlock_all_Levels_btn, false);
    // The first list that is not empty names the grid to redraw. The order matters: career and
    // survival choices leave LevelButtonsFPS filled, while a first-person choice empties the other
    // two, so the first-person list has to be tested last. Before a mode is chosen the lists may
    // all be empty, and then only the coins and the unlock button change.
    if (!LevelButtons.empty())
        LevelsInit();
    else if (!LevelButtonsSurvival.empty())
        LevelsInitSurvival();
    else if (!LevelButtonsFPS.empty())
        LevelsInitFPS();
}

// The leading :: selects the global function; without it this method would call itself without
// end.
void Zorva_LevelSelection::InitializeGame() {
    ::InitializeGame();
}

void Zorva_LevelSelection::update() {
    if (!loading_)
        return;
    // The wait before the load fills the first half of the bar and the load the second, so the
    // bar moves from the press on; full from a load's progress of 0.9.
    float fill = std::min((eng::Time::time() - load_pressed_at_) / LoadDelay, 1.0f) * 0.5f;
    // Once the load exists its progress replaces the timed part. With LoadDelay 3, a press 1.5
    // seconds ago gives 0.25; a load progress of 0.4 then gives 0.7, and 0.9 gives 1.0.
    if (async)
        fill = 0.5f + 0.5f * (async->progress >= 0.9f ? 1.0f : async->progress);
    if (eng::Image* bar = FillBar.get())
        bar->set_fill_amount(fill);
}

// ---------------------------------------------------------------------------------------------
// Modes

void Zorva_LevelSelection::CareerMode() {
    // The flags are set before the grid is built because a press reads survivalMode to number the
    // level. The lists are emptied because cache appends to the one it is given; without this, a
    // second choice of the mode would list the buttons twice.
    GameManager& gm = GameManager::Instance();
    gm.freeMode = false;
    gm.survivalMode = false;
    gm.fpsMode = false;
    LevelButtons.clear();
    LevelButtonsSurvival.clear();
    CacheButtons();
}

void Zorva_LevelSelection::SurvivalMode() {
    GameManager& gm = GameManager::Instance();
    gm.freeMode = false;
    gm.survivalMode = true;
    LevelButtons.clear();
    LevelButtonsSurvival.clear();
    CacheButtonsSurvival();
}

void Zorva_LevelSelection::FPS_Mode() {
    GameManager& gm = GameManager::Instance();
    gm.freeMode = false;
    gm.survivalMode = false;
    gm.fpsMode = true;
    LevelButtons.clear();
    LevelButtonsSurvival.clear();
    LevelButtonsFPS.clear();
    CacheButtonsFPS();
}

void Zorva_LevelSelection::freeMode() {
    GameManager& gm = GameManager::Instance();
    gm.freeMode = true;
    gm.survivalMode = false;
    // Free roam starts outside any mission: no level number from an earlier choice.
    gm.CurrentLevel = 0;
}

void Zorva_LevelSelection::skySelection(int s) {
    GameManager::Instance().skyIndex = s;
}

// ---------------------------------------------------------------------------------------------
// Grids

void Zorva_LevelSelection::CacheButtons() {
    // When cache fails, the buttons keep the look and the open state they had, but their press
    // handlers are already gone.
    if (cache(LevelButtons))
        LevelsInit();
}

void Zorva_LevelSelection::CacheButtonsSurvival() {
    if (cache(LevelButtonsSurvival))
        LevelsInitSurvival();
}

void Zorva_LevelSelection::CacheButtonsFPS() {
    if (cache(LevelButtonsFPS))
        LevelsInitFPS();
}

// Removal goes by listener id, so handlers that others put on the same buttons stay. Buttons
// destroyed in the meantime are skipped, and clearing the list keeps an id from being removed
// twice.
void Zorva_LevelSelection::detach_level_handlers() {
    for (const Attached& a : attached_)
        if (eng::Button* b = a.button.get())
            b->on_click.remove_listener(a.id);
    attached_.clear();
}

bool Zorva_LevelSelection::cache(ButtonList& list) {
    // One pair of handlers per button whatever the number of mode choices: two pairs would
    // start two loads with one press.
    detach_level_handlers();
    eng::GameObject* panel = LevelsPanel.get();
    if (!panel) {
        eng::log::error("Zorva_LevelSelection: LevelsPanel not set in the inspector !");
        return false;
    }
    struct Numbered {
        int number;
        eng::Button* button;
    };
    // The buttons are gathered and checked in full before the first is listed or given a handler,
    // so one bad name leaves no half-built grid.
    std::vector<Numbered> found;
    for (eng::Button* b : panel->get_components_in_children<eng::Button>(true)) {
        // This test comes before the name test, so a switched-off button with a name such as
        // "Back" does not stop the grid.
        if (!active_within(b->game_object(), *panel))
            continue;
        const std::optional<int> n = level_number(b->game_object().name());
        if (!n) {
            eng::log::errorf(
                "Zorva_LevelSelection: level button '{}' is not named with a whole number; "
                "the grid is not built",
                b->game_object().name());
            return false;
        }
        found.push_back({*n, b});
    }
    // Sorting is by value, so "10" follows "9" and not "1". Buttons with equal numbers keep the
    // order in which they were found.
    std::stable_sort(found.begin(), found.end(),
                     [](const Numbered& a, const Numbered& b) { return a.number < b.number; });

    eng::Ref<Zorva_LevelSelection> self = this;
    for (std::size_t k = 0; k < found.size(); ++k) {
        eng::Button* b = found[k].button;
        list.emplace_back(b);
        // The level is the place in the sorted row, not the number in the name: buttons named 1, 2
        // and 5 play levels 1, 2 and 3. open_levels counts by place as well, so what is open and
        // what is played agree.
        const int level = static_cast<int>(k) + 1;
        attached_.push_back({b, b->on_click.add_listener([self, level] {
                                 if (Zorva_LevelSelection* s = self.get())
                                     s->PlayLevel(level);
                             })});
        attached_.push_back({b, b->on_click.add_listener([self] {
                                 Zorva_LevelSelection* s = self.get();
                                 if (eng::AudioSource* click = s ? s->ButtonClick.get() : nullptr)
                                     click->play();
                             })});
    }
    return true;
}

// The sprite returns to the one highlight stored, but the scale is set to 1 and not to a
// remembered value, so level buttons are expected to be authored at scale 1.
void Zorva_LevelSelection::unhighlight() {
    if (eng::Button* previous = highlighted_.get()) {
        if (eng::Image* image = previous->game_object().get_component<eng::Image>())
            image->sprite = highlighted_sprite_;
        previous->game_object().transform().set_local_scale(eng::Vector3{1.0f});
    }
    highlighted_ = {};
}

void Zorva_LevelSelection::highlight(eng::Button& b) {
    if (highlighted_.get() == &b)
        return;
    // One current level on the screen: the one an earlier grid marked goes back to its look.
    unhighlight();
    // The stored sprite may be overwritten only now, after unhighlight has given it back; in the
    // other order the previous button would receive this button's sprite. It is also stored before
    // the replacement below, or the original look would be lost.
    eng::Image* image = b.game_object().get_component<eng::Image>();
    highlighted_ = &b;
    highlighted_sprite_ = image ? image->sprite : nullptr;
    if (image)
        image->sprite = lastToselect_Sprite;
    b.game_object().transform().set_local_scale(eng::Vector3{1.05f});
}

void Zorva_LevelSelection::open_levels(ButtonList& list, int progress, int limit,
                                       bool log_progress) {
    // The same buttons serve every grid: each one's badge is set by this grid, so a lock shows
    // exactly where a press is refused, whatever an earlier grid left.
    for (std::size_t k = 0; k < list.size(); ++k) {
        eng::Button* b = list[k].get();
        if (!b)
            continue;
        // Positions count from 0 and progress from 1. With Locked set, progress 3 and limit 6,
        // positions 0 to 2 open, the others show their lock, and the button at index 2 is
        // highlighted. With Locked off, positions 0 to 5 open whatever the progress.
        const int position = static_cast<int>(k);
        const bool open = position < limit && (!Locked || position < progress);
        b->set_interactable(open);
        set_badge(*b, !open);
        if (!Locked || !open)
            continue;
        if (log_progress)
            eng::log::info(std::to_string(SaveData::Instance->LevelSurvival));
        // Progress past the last button highlights none.
        if (progress >= 1 && progress <= static_cast<int>(list.size()))
            if (eng::Button* current = list[static_cast<std::size_t>(progress - 1)].get())
                highlight(*current);
    }
    // Unlocked grids mark no current level: one an earlier grid marked goes back to its look.
    if (!Locked)
        unhighlight();
}

void Zorva_LevelSelection::LevelsInit() {
    open_levels(LevelButtons, SaveData::Instance->Level, PlayableLevels, false);
}

void Zorva_LevelSelection::LevelsInitSurvival() {
    open_levels(LevelButtonsSurvival, SaveData::Instance->LevelSurvival, PlayableLevelsSurvival,
                true);
}

void Zorva_LevelSelection::LevelsInitFPS() {
    // First-person wins advance the career counter, so it is what opens this grid.
    open_levels(LevelButtonsFPS, SaveData::Instance->Level, PlayableLevelsFPS, false);
}

// Opens career buttons that the progress now reaches and closes none. It reads the progress from
// the record, so an unlock must be written there before this runs. Unlike open_levels it ignores
// Locked and leaves the highlight alone.
void Zorva_LevelSelection::UnlockallPlayer_UIREFRESH() {
    const int progress = SaveData::Instance->Level;
    for (std::size_t k = 0; k < LevelButtons.size(); ++k) {
        eng::Button* b = LevelButtons[k].get();
        const int position = static_cast<int>(k);
        if (b && position < progress && position < PlayableLevels) {
            b->set_interactable(true);
            set_badge(*b, false);
        }
    }
}

// The record is changed before it is saved; the other way round, the saved progress would lack the
// unlock until a later save.
void Zorva_LevelSelection::unlockAllLevels() {
    UnlockAllLevels(*SaveData::Instance);
    Zorva_SaveLoad::SaveProgress();
}

// ---------------------------------------------------------------------------------------------
// Leaving

void Zorva_LevelSelection::PlayLevel(int level) {
    // One load at a time: a second press while one runs changes nothing.
    if (loading_)
        return;
    // Set before the coroutine starts, so that from this press on a second level press and BackBtn
    // are refused and update drives the bar. It is cleared again only if the load is refused;
    // otherwise the scene change ends it.
    loading_ = true;
    load_pressed_at_ = eng::Time::time();
    GameManager& gm = GameManager::Instance();
    // The third survival button gives 3 + 20 = 23, while in the other modes the third button gives
    // 3.
    gm.CurrentLevel = gm.survivalMode ? level + SurvivalLevelOffset : level;
    set_active(LoadingScreen, true);
    start_coroutine(LevelStart());
    FirebaseAnalytics::Event("level_selection_closed", "level_selection_closed", "closed");
}

eng::Routine Zorva_LevelSelection::LevelStart() {
    co_await eng::wait_seconds(LoadDelay);
    // The operation is kept in the member because update reads its progress for the bar. Null
    // means the load was refused.
    async = eng::World::current().load_scene_async(scene_name(NextScene));
    if (!async) {
        // The scene is not in the build (the engine has logged it): back to the choice, rather
        // than a loading bar that never moves.
        loading_ = false;
        set_active(LoadingScreen, false);
        co_return;
    }
    co_await eng::wait_for(async);
}

void Zorva_LevelSelection::BackBtn() {
    // Going back while a level load is pending would start a second scene load beside it.
    if (loading_)
        return;
    eng::World::current().load_scene(scene_name(PreviousScene));
}

void Zorva_LevelSelection::ShowAds() {
    Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
}
