/*
 * Runs one level from scene start to result screen. start() clears the last outcome and, outside
 * free mode, calls Init(), which takes the level number from GameManager and sets up finish
 * points, items, counters and clock. While the level runs, GameTimer() lowers LevelTime, and
 * OnLevelCheck() reads GameManager's Objectives and GameStatus to move to the next objective,
 * close a free mission or decide the level. decide_level() sets levelDecided and starts
 * OnLevelStatus(), which shows the result and then stops time. Level number and mode are held by
 * GameManager, coins and progress by SaveData.
 */
#include "game/level/zorva_game_controller.hpp"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "engine/addons/minimap_marker.hpp"
#include "engine/addons/weapon_effects.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/content/sky_presets.hpp"
#include "game/core/game_initialization.hpp"
#include "game/core/game_names.hpp"
#include "game/core/loss_reason.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/frontend/active_switch.hpp"
#include "game/frontend/rewarded_video_offer.hpp"
#include "game/player/snake_controller.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/services/firebase_analytics.hpp"
#include "game/services/zorva_ads_manager.hpp"

// Assigned at the top of start(), so code that runs before that, awake() included, cannot count on
// it pointing at this controller.
eng::Ref<Zorva_GameController> Zorva_GameController::instance;

namespace {

// A loss is recognised only by this exact spelling of the shared GameStatus text. start() clears
// the text; otherwise a level begun after a loss would count as lost from its first check.
bool lost() {
    return GameManager::Instance().GameStatus == "Loose";
}

// The custom number format "00": at least two digits, the sign in front.
std::string two_digits(int v) {
    // The sign is split off because a width of 2 would count it as one of the two places: -5 must
    // give "-05", while formatting it directly would give "-5".
    return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v);
}

// A scene load by the member name of the enumeration.
std::function<bool(eng::World&)> by_name(Scenes scene) {
    return [scene](eng::World& w) { return w.load_scene(scene_name(scene)); };
}

}  // namespace

// The strings are separate from the C++ identifiers, so renaming a member does not rename what is
// registered here. Odd spellings such as on_ButtonSFX_VolumeChnge are part of the registered
// names.
void Zorva_GameController::describe(eng::ClassDescriber& d) {
    d.op("Init", &Zorva_GameController::Init);
    d.op("OnLevelCheck", &Zorva_GameController::OnLevelCheck);
    d.op("GameTimer", &Zorva_GameController::GameTimer);
    d.op("PauseGame", &Zorva_GameController::PauseGame);
    d.op("ResumeGame", &Zorva_GameController::ResumeGame);
    d.op("on_bgVolumeChange", &Zorva_GameController::on_bgVolumeChange);
    d.op("on_ButtonSFX_VolumeChnge", &Zorva_GameController::on_ButtonSFX_VolumeChnge);
    d.op("onAudioToggle", &Zorva_GameController::onAudioToggle);
    d.op("RetryLevel", &Zorva_GameController::RetryLevel);
    d.op("NextLevel", &Zorva_GameController::NextLevel);
    d.op("MainMenu", &Zorva_GameController::MainMenu);
    d.op("doubleX_reward", &Zorva_GameController::doubleX_reward);
    d.op("ShowAds", &Zorva_GameController::ShowAds);
    d.op("OnDead", &Zorva_GameController::OnDead);
    d.field("PreviousScene", &Zorva_GameController::PreviousScene);
    d.field("NextScene", &Zorva_GameController::NextScene);
    d.field("PlayableLevels", &Zorva_GameController::PlayableLevels);
    d.field("ReasonBased", &Zorva_GameController::ReasonBased);
    d.field("GameWinDelay", &Zorva_GameController::GameWinDelay);
    d.field("GameLooseDelay", &Zorva_GameController::GameLooseDelay);
    d.field("minutes", &Zorva_GameController::minutes);
    d.field("seconds", &Zorva_GameController::seconds);
    d.field("time", &Zorva_GameController::time);
    d.field("reward", &Zorva_GameController::reward);
    d.field("TimePerct", &Zorva_GameController::TimePerct);
    d.field("currentLevel", &Zorva_GameController::currentLevel);
    d.field("FinishCount", &Zorva_GameController::FinishCount);
    d.field("isTimerEnabled", &Zorva_GameController::isTimerEnabled);
    d.field("TimerPaused", &Zorva_GameController::TimerPaused);
    d.field("StartLevel", &Zorva_GameController::StartLevel);
    d.field("ObjectivesLeft", &Zorva_GameController::ObjectivesLeft);
    d.field("totalObjective", &Zorva_GameController::totalObjective);
    d.field("LevelTime", &Zorva_GameController::LevelTime);
    d.field("openWorldObj", &Zorva_GameController::openWorldObj);
    d.field("FX_AudioSource", &Zorva_GameController::FX_AudioSource);
    d.field("AudioSource_Parent", &Zorva_GameController::AudioSource_Parent);
    d.field("levelDecided", &Zorva_GameController::levelDecided);
}

void Zorva_GameController::show(const eng::Ref<eng::GameObject>& obj, const char* field,
                                bool on) const {
    if (eng::GameObject* o = element(obj, field))
        o->set_active(on);
}

void Zorva_GameController::set_text(const eng::Ref<eng::Text>& text, const char* field,
                                    const std::string& s) const {
    if (eng::Text* t = element(text, field))
        t->text = s;
}

void Zorva_GameController::report_unset(const char* group, const char* field) {
    eng::log::errorf("Zorva_GameController: {}{} is not set in the inspector !", group, field);
}

void Zorva_GameController::skipped_form_switcher_call(const char* call) const {
    eng::log::warningf(
        "Zorva_GameController: tranformhandlerscript is not set in the inspector ! ({} skipped)",
        call);
}

// The transformation handler does the work when it is set. The rest is the fallback: it finds the
// object tagged "Player", spawns a blast at its position and rotation, then deactivates it. With
// no tagged object, nothing happens beyond the warning.
void Zorva_GameController::destroyplayer() {
    if (Transformation_Handler* forms = tranformhandlerscript.get()) {
        forms->destroyplayer();
        return;
    }
    skipped_form_switcher_call("destroyplayer: the player's object explodes in its place");
    eng::GameObject* form = eng::GameObject::find_with_tag("Player");
    if (!form)
        return;
    const eng::World& world = eng::World::current();
    // Uses the world's own "Explosion" prefab if it has one, otherwise the engine's plain
    // explosion, so the fallback does not depend on the scene's content.
    const std::string_view blast =
        world.has_prefab("Explosion") ? std::string_view("Explosion") : eng::plain_explosion;
    eng::spawn_effect(blast, form->transform().position(), form->transform().rotation(), nullptr,
                      3.0f, "Zorva_GameController: destroyplayer");
    form->set_active(false);
}

// Returns the object above the current form, which OnLevelStatus() hides during the celebration.
// The result is null when the handler is not set, when it has no current form, or when that form
// has no parent.
eng::GameObject* Zorva_GameController::current_form_parent() const {
    Transformation_Handler* forms = tranformhandlerscript.get();
    if (!forms) {
        skipped_form_switcher_call("hiding the current form for the celebration");
        return nullptr;
    }
    eng::GameObject* form = forms->CurrentPlayer.get();
    eng::Transform* parent = form ? form->transform().parent() : nullptr;
    return parent ? &parent->game_object() : nullptr;
}

// Level numbers count from 1 and Levels from 0, so level 3 reads Levels[2]. Level 0, used between
// free missions, and numbers past the end give null and an error in the log. The pointer goes
// straight into Levels and holds only as long as that vector is not resized.
Level_Data* Zorva_GameController::current_level_data() {
    const int index = currentLevel - 1;
    if (index >= 0 && index < static_cast<int>(Levels.size()))
        return &Levels[static_cast<std::size_t>(index)];
    eng::log::errorf("Zorva_GameController: Levels has no entry for level {} ({} entries) !",
                     currentLevel, Levels.size());
    return nullptr;
}

// Builds names such as "career_mode_level_7_started". Survival is tested before fps, so it wins if
// both flags are set. Free mode has no prefix here and would come out as one of the other modes,
// which is why start() and the failure path of OnLevelStatus() choose their free-mode names
// themselves.
std::string Zorva_GameController::mode_event(const char* suffix) const {
    const GameManager& gm = GameManager::Instance();
    const char* prefix = gm.survivalMode ? "survival_mode_level_"
                         : gm.fpsMode    ? "fps_mode_level_"
                                         : "career_mode_level_";
    return prefix + std::to_string(currentLevel) + suffix;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Zorva_GameController::awake() {
    eng::AudioListener::set_pause(false);
    const GameManager& gm = GameManager::Instance();
    // Free mode begins with both objective panels hidden, since no mission is running yet; Init()
    // shows the career panel once one is set up. In the other modes exactly one of the two is
    // requested, depending on survivalMode.
    if (gm.freeMode) {
        set_active(Game_Elements.careerMode_objectives_panel, false);
        set_active(Game_Elements.serivivalMode_objects_panel, false);
    } else {
        set_active(Game_Elements.serivivalMode_objects_panel, gm.survivalMode);
        set_active(Game_Elements.careerMode_objectives_panel, !gm.survivalMode);
    }
}

void Zorva_GameController::start() {
    instance = this;
    setSkyBox();
    GameManager& gm = GameManager::Instance();
    gm.GameStatus.clear();
    gm.startNow = false;
    // PauseGame() and the end of OnLevelStatus() leave the time scale at 0. Without this reset, a
    // level loaded from the pause menu or the result screen would start frozen.
    eng::Time::set_time_scale(1.0f);
    eng::AudioListener::set_pause(false);
    // Free mode opens the world map and leaves Init() for later, when a mission is taken. The
    // other modes set up their level at once.
    if (gm.freeMode)
        show(openWorldObj, "openWorldObj", true);
    else
        Init();
    // Audio is paused only when a save exists and has music turned off; with no save it plays.
    // This comes after Init() and replaces the unpaused state set above.
    eng::AudioListener::set_pause(SaveData::Instance && !SaveData::Instance->MusicOn);
    // The player's volumes from the settings.
    if (eng::AudioSource* music = SFX_Elements.gamePlayMusic.get())
        music->set_volume(gm.SFX_bgVolume);
    if (eng::AudioSource* click = SFX_Elements.gameplayButtonSFX.get())
        click->set_volume(gm.SFX_buttonVolume);
    show(Game_Elements.levelStart_instructionsObjective_panel,
         "levelStart_instructionsObjective_panel", true);
    if (gm.freeMode) {
        FirebaseAnalytics::Event("free_mode_started", "free_mode_started", "started");
        set_text(Game_Elements.levelStart_instructionsObjective_text,
                 "levelStart_instructionsObjective_text", free_mode_start_text);
    } else {
        const std::string name = mode_event("_started");
        FirebaseAnalytics::Event(name, name, "started");
    }
}

void Zorva_GameController::setSkyBox() {
    // An index outside skyBoxes leaves the scene's sky as it is. The plain skybox assignment is
    // used only when apply_sky() reports that it did not handle the material.
    const int i = GameManager::Instance().skyIndex;
    if (i < 0 || i >= static_cast<int>(skyBoxes.size()))
        return;
    // A preset's sky brings its sun, ambient light and fog along.
    const eng::MaterialPtr& sky = skyBoxes[static_cast<std::size_t>(i)];
    if (!apply_sky(sky))
        eng::RenderSettings::current().skybox = sky;
}

// The order of the steps matters. SpecifyCurrentLevel() must run before current_level_data() can
// find the record, and the null check must pass before the next three calls, which dereference
// that record without a check of their own. An invalid level number therefore ends set-up here
// with the screens untouched.
void Zorva_GameController::Init() {
    GameManager& gm = GameManager::Instance();
    if (!gm.Initialized)
        InitializeGame();
    // Each level counts its own pickups: the HUD shows them and its reward adds them once.
    gm.pickedCoins = 0;
    SpecifyCurrentLevel();
    if (!current_level_data())
        return;
    InitializeLevel();
    ActivateLevel();
    LevelSpecificDecisions();
    // Free roam has no objectives of its own; a mission shows its own while it runs.
    if (gm.freeMode)
        set_active(Game_Elements.careerMode_objectives_panel, true);
}

// The leading :: is needed: without it the call would resolve to this member function, which would
// then call itself without end.
void Zorva_GameController::InitializeGame() {
    ::InitializeGame();
}

void Zorva_GameController::SpecifyCurrentLevel() {
    currentLevel = GameManager::Instance().CurrentLevel;
}

// Needs a valid currentLevel, which Init() has checked. Brings the scene to a neutral state:
// result and menu screens hidden, health bar full, finish points off and items on their spawn
// points.
void Zorva_GameController::InitializeLevel() {
    Level_Data& L = *current_level_data();
    eng::Time::set_time_scale(1.0f);
    show(Game_Elements.LevelComplete, "LevelComplete", false);
    show(Game_Elements.FinalComplete, "FinalComplete", false);
    show(Game_Elements.LevelFailed, "LevelFailed", false);
    show(Game_Elements.GameExit, "GameExit", false);
    show(Game_Elements.LoadingScreen, "LoadingScreen", false);
    show(Game_Elements.PauseMenu, "PauseMenu", false);
    show(Game_Elements.HelpScreen, "HelpScreen", false);
    if (eng::Image* health = element(Game_Elements.PlayerHealth, "PlayerHealth"))
        health->set_fill_amount(1.0f);
    eng::log::info("instructionPlanel Started");
    if (L.Objectives.empty())
        eng::log::error("No Objectives have been defined in the inspector !");
    // Every finish point is switched off first, so that afterwards ActivateFinishPoint() can bring
    // them up one at a time. The log counts objectives from 1, hence i + 1.
    for (std::size_t i = 0; i < L.Objectives.size(); ++i) {
        set_active(L.Objectives[i].FinishPoint, false);
        if (L.Objectives[i].Instruction.empty())
            eng::log::warningf(
                "Please write insctruction for Level->{} Objective->{} in the inspector !",
                GameManager::Instance().CurrentLevel, i + 1);
    }
    for (const ItemSpawner& spawner : L.Items)
        SetItemPosition(spawner.Item.get(), spawner.SpawnPoint.get());
    if (L.GiveReward && L.RewardLevels.empty())
        eng::log::error("No Rewards have been defined in the inspector !");
    InitializeAudio(nullptr, "FX_AudioSource");
    FX_AudioSource = eng::GameObject::find("FX_AudioSource");
}

// Both objects are needed. If both are missing, the message names only Item, because that one is
// tested first.
void Zorva_GameController::SetItemPosition(eng::GameObject* Item, eng::GameObject* Position) {
    if (!Item || !Position) {
        eng::log::errorf("Zorva_GameController: level {} lists an item spawner without {} !",
                         currentLevel, Item ? "SpawnPoint" : "Item");
        return;
    }
    Item->transform().set_position(Position->transform().position());
    Item->transform().set_rotation(Position->transform().rotation());
}

// Creates the object that play_effect() later uses for one-shot sounds and places it under
// "SFXController". Without that parent nothing is created, and the caller's search by name has no
// new object to find.
void Zorva_GameController::InitializeAudio(eng::GameObject*, const std::string& name) {
    AudioSource_Parent = eng::GameObject::find("SFXController");
    eng::GameObject* parent = AudioSource_Parent.get();
    if (!parent) {
        eng::log::error("Zorva_GameController: no object named \"SFXController\" in the scene !");
        return;
    }
    eng::GameObject* obj = eng::GameObject::create(name);
    obj->transform().set_position(parent->transform().position());
    obj->transform().set_rotation(parent->transform().rotation());
    obj->transform().set_parent(&parent->transform(), true);
    eng::AudioSource* source = obj->add_component<eng::AudioSource>();
    source->set_priority(128);
    source->set_volume(GameManager::Instance().SFX_buttonVolume);
    // The slider reaches it through its own volume, so it is not on the effects bus as well.
    source->bus = eng::AudioBus::interface;
}

// Needs a valid currentLevel. Switches the level's object on and fills the counters that the
// timer, the HUD and OnLevelCheck() work from.
void Zorva_GameController::ActivateLevel() {
    Level_Data& L = *current_level_data();
    GameManager& gm = GameManager::Instance();
    if (L.LevelObject)
        L.LevelObject->set_active(true);
    else
        eng::log::errorf(
            "Zorva_GameController: LevelObject of level {} is not set in the inspector !",
            currentLevel);
    // Outside free mode only one level is played per scene load, so the objects of the others can
    // be destroyed. Free mode keeps them, because further missions from the same list may be
    // started without a reload.
    if (!gm.freeMode) {
        for (Level_Data& other : Levels)
            if (&other != &L && other.LevelObject)
                eng::destroy(other.LevelObject.get());
    }
    // GameManager's Objectives is the live number still to do, while totalObjective keeps the
    // starting number. The HUD needs both to show how many are done.
    gm.Objectives = static_cast<int>(L.Objectives.size());
    totalObjective = gm.Objectives;
    show_objective_count(gm.Objectives);
    // The limit in whole seconds: 1 minute and 30 seconds give 90. time_left_percent() works the
    // same limit out again from the level record, since LevelTime itself shrinks.
    LevelTime = static_cast<float>(L.Seconds + L.Minutes * 60);
}

// Expects FinishCount to be 0, so that ActivateFinishPoint() brings up the first objective.
// end_free_mission() resets it for this reason.
void Zorva_GameController::LevelSpecificDecisions() {
    Level_Data& L = *current_level_data();
    if (!L.Objectives.empty())
        ActivateFinishPoint();
    isTimerEnabled = L.isTimeBased;
    show(Game_Elements.Timer, "Timer", isTimerEnabled);
    if (isTimerEnabled) {
        // One clock per level: a repetition left from an earlier free mission would make this
        // one run two seconds per second.
        cancel_invoke(actions::GameTimer);
        // With a start delay of 0 the first tick already takes a second off, so a 90-second level
        // shows 01:29 as its first time.
        invoke_repeating(actions::GameTimer, 0.0f, 1.0f);
    }
}

// FinishCount is the number of objectives already announced, so the current one is at FinishCount
// - 1. With three objectives: at 0, point 0 goes on and the count becomes 1; after the first is
// done, point 0 goes off, point 1 on, count 2; then point 1 off, point 2 on, count 3; after the
// last, point 2 goes off and the count stays at 3.
void Zorva_GameController::ActivateFinishPoint() {
    Level_Data* L = current_level_data();
    if (!L)
        return;
    std::vector<Objectives_Info>& O = L->Objectives;
    const int count = static_cast<int>(O.size());
    if (FinishCount < 0) {
        // Set from outside (scene or driver): there is no objective before the first.
        eng::log::errorf("Zorva_GameController: FinishCount {} is below 0; no finish point moved",
                         FinishCount);
        return;
    }
    if (FinishCount == 0) {
        if (!O.empty())
            set_active(O[0].FinishPoint, true);
        ShowInstruction();
    } else if (FinishCount >= count) {
        // Only an exact match has a last point to close. The branch for 0 is tested earlier, so
        // here FinishCount is at least 1 and FinishCount - 1 is a valid index.
        if (FinishCount == count)
            set_active(O[static_cast<std::size_t>(FinishCount - 1)].FinishPoint, false);
    } else {
        set_active(O[static_cast<std::size_t>(FinishCount - 1)].FinishPoint, false);
        set_active(O[static_cast<std::size_t>(FinishCount)].FinishPoint, true);
        ShowInstruction();
    }
}

// Besides showing the text, this is the step that advances FinishCount. Calling it just to refresh
// the text would skip an objective. Past the last objective it returns without counting, so
// FinishCount does not grow beyond the list through this method.
void Zorva_GameController::ShowInstruction() {
    Level_Data* L = current_level_data();
    if (!L || FinishCount < 0 || FinishCount >= static_cast<int>(L->Objectives.size()))
        return;
    set_text(Game_Elements.InstructionText, "InstructionText",
             L->Objectives[static_cast<std::size_t>(FinishCount)].Instruction);
    ++FinishCount;
}

// ---------------------------------------------------------------------------------------------
// Running

void Zorva_GameController::GameTimer() {
    if (TimerPaused)
        return;
    GameManager& gm = GameManager::Instance();
    // Time stops running once the level is lost or no objective is left. The value left after a
    // win is what the reward percentage is worked out from.
    if (LevelTime >= 0.0f && !lost() && gm.Objectives >= 1)
        LevelTime -= 1.0f;
    // With LevelTime at 89, whole / 60 is 1 and whole % 60 is 29, shown as "01:29".
    const int whole = static_cast<int>(LevelTime);
    minutes = whole / 60;
    seconds = whole % 60;
    time = two_digits(minutes) + ":" + two_digits(seconds);
    eng::Text* timer_text = element(Game_Elements.Timer_txt, "Timer_txt");
    if (timer_text)
        timer_text->text = time;
    // The last 15 seconds turn the text red and switch the countdown object on. If the objectives
    // are already done, it is switched off again at once, so a finished level does not keep
    // counting down aloud.
    if (LevelTime > 0.0f && LevelTime <= 15.0f) {
        if (timer_text)
            timer_text->color = eng::Color(1.0f, 0.0f, 0.0f, 1.0f);
        set_active(SFX_Elements.CountDown, true);
        if (gm.Objectives <= 0)
            set_active(SFX_Elements.CountDown, false);
    } else if (LevelTime == 0.0f && !lost() && gm.Objectives >= 1) {
        set_active(SFX_Elements.CountDown, false);
        gm.GameLoose(LossReason::TimeUp);
    }
}

// Decides what a finished task or a loss means. Objectives left and no loss: next objective. Free
// mode: a loss decides the level, while a count of 0 ends just the mission and leaves levelDecided
// false, so another can follow. Other modes: a count of 0 is a win, otherwise a loss is a failure.
// reasonIndex matters only for a loss with ReasonBased set.
void Zorva_GameController::OnLevelCheck(int reasonIndex) {
    GameManager& gm = GameManager::Instance();
    // Between free missions a task has no mission to count towards; only a loss is decided.
    if (gm.freeMode && gm.CurrentLevel == 0 && !lost())
        return;
    // Comes before the levelDecided test, so the HUD count is still brought up to date after the
    // outcome is fixed.
    show_objective_count(gm.Objectives);
    const int N = gm.Objectives;
    // Free roaming between missions has no level to check.
    Level_Data* L = gm.freeMode && currentLevel == 0 ? nullptr : current_level_data();

    // A decided level stays decided: a late task or loss pays nothing, plays nothing and starts
    // no second outcome sequence.
    if (levelDecided)
        return;
    if (N >= 1 && !lost()) {
        next_objective(L);
    } else if (gm.freeMode) {
        if (lost()) {
            DisableAudio();
            if (ReasonBased)
                SetGameOverReason(reasonIndex);
            decide_level();
        } else if (N == 0 && L) {
            end_free_mission(*L);
        }
    } else if (N == 0) {
        // Closes the last finish point. Rewards follow before decide_level(), so the coin texts
        // are already filled in when the result screen appears.
        next_objective(L);
        if (L && L->GiveReward)
            GiveRewards();
        DisableAudio();
        play_effect(SFX_Elements.LevelCompleteSFX);
        decide_level();
    } else if (lost()) {
        DisableAudio();
        if (ReasonBased)
            SetGameOverReason(reasonIndex);
        play_effect(SFX_Elements.LevelFailedSFX);
        decide_level();
    }
}

// Shows the number done out of the total: with 3 objectives and 1 left, the text is "2/3".
void Zorva_GameController::show_objective_count(int left) {
    set_text(Game_Elements.objective_completed, "objective_completed",
             std::to_string(totalObjective - left) + "/" + std::to_string(totalObjective));
    ObjectivesLeft = left;
}

void Zorva_GameController::next_objective(const Level_Data* level) {
    if (level && !level->Objectives.empty())
        ActivateFinishPoint();
    else
        eng::log::warning("No Objectives have been defined in the inspector !");
}

// The flag is set before the coroutine starts, so a further OnLevelCheck() call, even one made
// while the sequence waits, returns early and cannot start a second one.
void Zorva_GameController::decide_level() {
    levelDecided = true;
    start_coroutine(OnLevelStatus());
}

void Zorva_GameController::play_effect(const std::shared_ptr<eng::AudioClip>& clip) {
    eng::GameObject* fx = FX_AudioSource.get();
    eng::AudioSource* source = fx ? fx->get_component<eng::AudioSource>() : nullptr;
    if (!source) {
        eng::log::error("Zorva_GameController: FX_AudioSource has no audio source !");
        return;
    }
    if (clip)
        source->play_one_shot(clip);
}

// Returns from a finished mission to free roam without a scene load. The finish point and the
// payment come first, because they still need currentLevel, FinishCount and LevelTime; the numbers
// are reset only at the end.
void Zorva_GameController::end_free_mission(Level_Data& level) {
    next_objective(&level);
    pay_mission(level);
    set_active(level.LevelObject, false);
    GameManager& gm = GameManager::Instance();
    if (eng::GameObject* world = element(openWorldObj, "openWorldObj")) {
        const auto& markers = world->transform().children();
        // Map markers are the children of openWorldObj in mission order, so mission 3 owns child
        // 2. Reordering the children would hide the wrong marker.
        const int index = gm.CurrentLevel - 1;
        if (index >= 0 && index < static_cast<int>(markers.size()))
            markers[static_cast<std::size_t>(index)]->game_object().set_active(false);
        else
            eng::log::errorf("Zorva_GameController: openWorldObj has no marker for mission {} !",
                             gm.CurrentLevel);
        world->set_active(true);
        // The accept control hid them on the map.
        Mapitems.clear();
        for (eng::MinimapMarker* marker : world->get_components_in_children<eng::MinimapMarker>())
            Mapitems.emplace_back(marker);
        for (const auto& marker : Mapitems)
            marker->Show();
    }
    // Level 0 means that no mission is running: OnLevelCheck() then ignores finished tasks.
    // FinishCount goes back to 0 so that the next mission opens with its first objective.
    gm.CurrentLevel = 0;
    currentLevel = 0;
    gm.startNow = false;
    FinishCount = 0;
    set_active(Game_Elements.careerMode_objectives_panel, false);
}

// index counts from 0, and ShowInstruction() has already moved FinishCount one past the objective
// on display, hence the - 1. With FinishCount at 2, only index 1 is current.
bool Zorva_GameController::is_current_objective(int index) const {
    return !levelDecided && !lost() && GameManager::Instance().Objectives >= 1 &&
           FinishCount - 1 == index;
}

// Payment for a free mission. It adds up the coin entries of every band that contains the
// percentage, then pays, saves and notifies once. Unlike CalculateRewardAmount() it leaves
// pickedCoins out of the sum and reports on the instruction panel, since a free mission has no
// result screen.
void Zorva_GameController::pay_mission(const Level_Data& level) {
    if (!level.GiveReward || !SaveData::Instance)
        return;
    if (level.RewardLevels.empty()) {
        eng::log::error("No rewards have been defined in the inspector !");
        return;
    }
    // The fraction is cut off, not rounded: 31 of 90 seconds left is 34.4 percent and counts as
    // 34. Both band limits are inclusive, so bands of 0 to 34 and 34 to 100 would both pay here.
    const int p = static_cast<int>(time_left_percent(level));
    int paid = 0;
    for (const Reward_Data& band : level.RewardLevels)
        if (p >= band.MinTime && p <= band.MaxTime)
            for (const Reward_Info& e : band.RewardInfo)
                if (e.RewardType == RewardTypes::Coins)
                    paid += e.RewardAmount;
    if (paid <= 0)
        return;
    SaveData::Instance->Coins += paid;
    Zorva_SaveLoad::SaveProgress();
    GameManager::Instance().onScoreChange.invoke();
    eng::log::infof("Mission {} paid {} Coins", currentLevel, paid);
    set_text(Game_Elements.levelStart_instructionsObjective_text,
             "levelStart_instructionsObjective_text",
             "MISSION COMPLETE\n+" + std::to_string(paid) + " coins");
    show(Game_Elements.levelStart_instructionsObjective_panel,
         "levelStart_instructionsObjective_panel", true);
}

float Zorva_GameController::time_left_percent(const Level_Data& level) const {
    const float limit = static_cast<float>(level.Minutes * 60 + level.Seconds);
    // An untimed level authored with no limit scores 0, not a division by zero.
    return limit > 0.0f ? LevelTime / limit * 100.0f : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Outcome

void Zorva_GameController::DisableAudio() {
    for (const auto& loop : SFX_Elements.BGMusicLoops)
        set_active(loop, false);
}

// Fills the failure panel from States[reasonIndex]. An index outside the list is logged, and the
// reason object, logo and text stay as they were.
void Zorva_GameController::SetGameOverReason(int reasonIndex) {
    if (States.empty() || reasonIndex < 0 || reasonIndex >= static_cast<int>(States.size())) {
        eng::log::errorf("Game over reason for index {} does not exist !", reasonIndex);
        return;
    }
    const GameOver& state = States[static_cast<std::size_t>(reasonIndex)];
    show(Game_Elements.ReasonObject, "ReasonObject", true);
    if (eng::Image* logo = element(Game_Elements.GameOverLogo, "GameOverLogo"))
        logo->sprite = state.Icon;
    set_text(Game_Elements.GameOverText, "GameOverText", state.Reason);
}

// Offers every band to CalculateRewardAmount(), which skips those that do not contain the
// percentage. The balance is compared before and after, so the save is written at most once and
// not at all when nothing was paid.
void Zorva_GameController::GiveRewards() {
    Level_Data* L = current_level_data();
    if (!L || L->RewardLevels.empty()) {
        eng::log::error("No rewards have been defined in the inspector !");
        return;
    }
    const int before = SaveData::Instance ? SaveData::Instance->Coins : 0;
    for (std::size_t i = 0; i < L->RewardLevels.size(); ++i)
        CalculateRewardAmount(static_cast<int>(i));
    // Paid coins are written at once: a replay, or a level that advances nothing, makes no
    // progress save that would carry them.
    if (SaveData::Instance && SaveData::Instance->Coins != before)
        Zorva_SaveLoad::SaveProgress();
}

void Zorva_GameController::CalculateRewardAmount(int index) {
    Level_Data* L = current_level_data();
    if (!L || index < 0 || index >= static_cast<int>(L->RewardLevels.size()) || !SaveData::Instance)
        return;
    const Reward_Data& band = L->RewardLevels[static_cast<std::size_t>(index)];
    TimePerct = time_left_percent(*L);
    const int p = static_cast<int>(TimePerct);
    if (p < band.MinTime || p > band.MaxTime)
        return;
    for (std::size_t i = 0; i < band.RewardInfo.size(); ++i) {
        const Reward_Info& e = band.RewardInfo[i];
        reward = e.RewardAmount;
        eng::log::infof("Reward # {}-> {} {}", i, reward,
                        e.RewardType == RewardTypes::Coins ? "Coins" : "Other");
        if (e.RewardType != RewardTypes::Coins)
            continue;
        // EarnedCoins gets the reward without the picked coins, which have their own text. With
        // 100 coins saved, one reward of 50 and 7 picked up, the balance becomes 157 and the texts
        // read 50, 7 and 157. rwrd() reads EarnedCoins back, so putting the bonus into it would
        // double the pickups too.
        SaveData::Instance->Coins += e.RewardAmount + GameManager::Instance().pickedCoins;
        set_text(Game_Elements.EarnedCoins, "EarnedCoins", std::to_string(e.RewardAmount));
        set_text(Game_Elements.RewardText, "RewardText", std::to_string(e.RewardAmount));
        if (eng::Text* bonus = Game_Elements.BonusText.get())
            bonus->text = std::to_string(GameManager::Instance().pickedCoins);
        set_text(Game_Elements.TotalRewardText, "TotalRewardText",
                 std::to_string(SaveData::Instance->Coins));
    }
}

// Progress moves only when the level just won is the furthest one open. With Level at 7, winning 7
// stores 8, while replaying 5 changes nothing and saves nothing.
void Zorva_GameController::UpdateLevel() {
    const GameManager& gm = GameManager::Instance();
    SaveData* save = SaveData::Instance.get();
    if (!save)
        return;
    if (gm.survivalMode) {
        // Survival levels follow the 20 career levels in the numbering: with LevelSurvival at 3,
        // the level that advances it is 23.
        if (currentLevel == save->LevelSurvival + 20) {
            ++save->LevelSurvival;
            Zorva_SaveLoad::SaveProgress();
        } else {
            eng::log::info(std::to_string(currentLevel));
        }
    } else if (gm.freeMode) {
        eng::log::info("mode not servival");
    } else if (currentLevel == save->Level) {
        save->Level = currentLevel + 1;
        Zorva_SaveLoad::SaveProgress();
    }
}

// A lost level earns nothing, so the reward reads "00" and the total is the unchanged balance, or
// 0 when there is no save.
void Zorva_GameController::levelFailedReward() {
    set_text(Game_Elements.FailRewardText, "FailRewardText", "00");
    set_text(Game_Elements.FailTotalRewardText, "FailTotalRewardText",
             std::to_string(SaveData::Instance ? SaveData::Instance->Coins : 0));
}

// Plays out the decided level as a coroutine: a delay, the failure or success screens, two more
// seconds, then the time scale goes to 0. Free-mode wins do not pass through here, because
// end_free_mission() handles them.
eng::Routine Zorva_GameController::OnLevelStatus() {
    cancel_invoke();
    GameManager::Instance().PauseTimer();
    set_active(SFX_Elements.CountDown, false);
    const GameManager& gm = GameManager::Instance();
    if (lost()) {
        co_await eng::wait_seconds(GameLooseDelay);
        show(Game_Elements.LevelFailed, "LevelFailed", true);
        levelFailedReward();
        const std::string name = gm.freeMode ? "free_mode_failed" : mode_event("_failed");
        FirebaseAnalytics::Event(name, name, "failed");
        co_await eng::wait_seconds(2.0f);
    } else {
        // Progress is stored before the delay and the celebration, so leaving during them does not
        // lose the unlocked level.
        UpdateLevel();
        co_await eng::wait_seconds(GameWinDelay);
        for (const auto& obj : CutScene_disablingObjects)
            set_active(obj, false);
        set_active(CutScene_Celebration, true);
        // The object is looked up once and kept across the wait, so the one hidden here is the
        // same one shown again after the cutscene, even if the current form changes in between.
        const eng::Ref<eng::GameObject> player = current_form_parent();
        set_active(player, false);
        co_await eng::wait_seconds(7.0f);
        set_active(player, true);
        set_active(CutScene_Celebration, false);
        for (const auto& obj : CutScene_disablingObjects)
            set_active(obj, true);
        // The last playable level gets the final screen, without the button for doubling the
        // reward. For the others rewardDoubled_ is cleared before that button appears, so each
        // result screen can double once.
        if (currentLevel == PlayableLevels) {
            show(Game_Elements.FinalComplete, "FinalComplete", true);
        } else {
            rewardDoubled_ = false;
            show(Game_Elements.DoubleRewardBtn, "DoubleRewardBtn", true);
            show(Game_Elements.LevelComplete, "LevelComplete", true);
            snake_on_screen_aim(false);
        }
        const std::string name = mode_event("_completed");
        FirebaseAnalytics::Event(name, name, "completed");
        co_await eng::wait_seconds(2.0f);
    }
    // The game stands still behind the result screen.
    eng::Time::set_time_scale(0.0f);
    Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
}

// ---------------------------------------------------------------------------------------------
// Controls

void Zorva_GameController::snake_on_screen_aim(bool toggle) const {
    if (Snake_Controller* snake = Player_snake.get()) {
        snake->Disable_On_Screen_Aim(toggle);
        return;
    }
    eng::log::warningf(
        "Zorva_GameController: Player_snake is not set in the inspector ! "
        "(Disable_On_Screen_Aim({}) skipped)",
        toggle);
}

// Time stops and on-screen aiming goes off; ResumeGame() undoes both. The sliders take their
// values from the audio sources, so the menu opens showing the volumes actually in use. A slider
// or source that is missing is skipped, and the rest still works.
void Zorva_GameController::PauseGame() {
    eng::Time::set_time_scale(0.0f);
    snake_on_screen_aim(false);
    eng::Slider* music = required(bgMusicSlider, "bgMusicSlider");
    eng::Slider* effects = required(buttonMusicSlider, "buttonMusicSlider");
    eng::AudioSource* music_source =
        required(SFX_Elements.gamePlayMusic, "SFX_Elements.gamePlayMusic");
    eng::AudioSource* effects_source =
        required(SFX_Elements.gameplayButtonSFX, "SFX_Elements.gameplayButtonSFX");
    if (music && music_source)
        music->set_value(music_source->volume());
    if (effects && effects_source)
        effects->set_value(effects_source->volume());
    // The menu is up first; the router's pace decides whether an interstitial comes over it.
    Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
}

void Zorva_GameController::ResumeGame() {
    eng::Time::set_time_scale(1.0f);
    snake_on_screen_aim(true);
}

// Without the slider there is no value to use and nothing changes. Without the audio source the
// setting is still stored, so the choice is kept even though nothing audible changes now.
void Zorva_GameController::slider_to_volume(const eng::Ref<eng::Slider>& slider,
                                            const char* slider_field,
                                            const eng::Ref<eng::AudioSource>& source,
                                            const char* source_field, GameSettings::Id setting) {
    eng::Slider* s = required(slider, slider_field);
    if (!s)
        return;
    if (eng::AudioSource* a = required(source, source_field))
        a->set_volume(s->value());
    // The session's volume, kept in the settings.
    GameSettings::Instance().Set(setting, s->value());
}

void Zorva_GameController::on_bgVolumeChange() {
    slider_to_volume(bgMusicSlider, "bgMusicSlider", SFX_Elements.gamePlayMusic,
                     "SFX_Elements.gamePlayMusic", GameSettings::MusicVolume);
}

void Zorva_GameController::on_ButtonSFX_VolumeChnge() {
    slider_to_volume(buttonMusicSlider, "buttonMusicSlider", SFX_Elements.gameplayButtonSFX,
                     "SFX_Elements.gameplayButtonSFX", GameSettings::EffectsVolume);
}

// MusicOn and the listener's pause state are opposites, the same relation that start() applies.
// Without a save the toggle still works, but only on the listener.
void Zorva_GameController::onAudioToggle(bool isOn) {
    if (SaveData::Instance)
        SaveData::Instance->MusicOn = isOn;
    eng::AudioListener::set_pause(!isOn);
}

// The loading screen goes up before the load is requested and comes down again if the world
// refuses it, so the player is not left stuck behind it. The result tells callers whether they may
// change session state.
bool Zorva_GameController::load_behind_loading_screen(
    const std::function<bool(eng::World&)>& load) {
    show(Game_Elements.LoadingScreen, "LoadingScreen", true);
    if (load(eng::World::current()))
        return true;
    show(Game_Elements.LoadingScreen, "LoadingScreen", false);
    return false;
}

// Reloads the active scene by its build index. GameManager's CurrentLevel is left alone, so Init()
// picks the same level again.
void Zorva_GameController::RetryLevel() {
    load_behind_loading_screen(
        [](eng::World& w) { return w.load_scene(w.active_scene().build_index()); });
}

// The session changes, and the mode's closing is logged, only once the world has accepted the
// load: a refused one leaves the level as it was, and a retry from it replays the same level.
void Zorva_GameController::NextLevel() {
    if (currentLevel == 20 || currentLevel == 40) {
        // The last level of the career or the survival list: back to the list.
        if (load_behind_loading_screen(by_name(PreviousScene)))
            eng::Time::set_time_scale(1.0f);
    } else if (currentLevel != PlayableLevels) {
        if (load_behind_loading_screen(by_name(NextScene)))
            ++GameManager::Instance().CurrentLevel;
    }
}

void Zorva_GameController::MainMenu() {
    GameManager& gm = GameManager::Instance();
    // The mode in force while the level ran.
    const char* name = gm.freeMode       ? "free_mode_closed"
                       : gm.survivalMode ? "survival_mode_closed"
                       : gm.fpsMode      ? "fps_mode_closed"
                                         : "career_mode_closed";
    if (!load_behind_loading_screen(by_name(PreviousScene)))
        return;
    // awake(), start() and Init() all branch on freeMode, so leaving it set would turn the next
    // career or survival level into free roam.
    if (gm.freeMode) {
        gm.freeMode = false;
        gm.startNow = false;
        gm.CurrentLevel = 0;
    }
    FirebaseAnalytics::Event(name, name, "closed");
}

void Zorva_GameController::doubleX_reward() {
    eng::log::info("DoubleX rewared Called");
    // Keeps the player from being offered another video for a reward already doubled. rwrd() tests
    // the flag again, because two offers may be made before the first one pays.
    if (rewardDoubled_)
        return;
    // The video may end after this scene is gone; the reward then has no screen to double.
    OfferRewardedVideo([self = eng::Ref<Zorva_GameController>(this)] {
        if (Zorva_GameController* c = self.get())
            c->rwrd();
    });
}

namespace {

// The whole text as a decimal integer (sign allowed, spaces around it ignored).
std::optional<int> parse_decimal(std::string_view s) {
    // from_chars accepts neither leading spaces nor a plus sign, so both are removed by hand: "
    // +50 " becomes 50. Text that is empty or only spaces has no first character to find and gives
    // no value, which also makes the front() call below valid.
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    s = s.substr(first, last - first + 1);
    if (s.front() == '+')
        s.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must fit an int and use up the whole text. "50x" stops at the x and is refused
    // rather than read as 50.
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

bool fits_int(long long v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

// Pays the reward a second time after the video. The amount is read back from the EarnedCoins
// text: with a balance of 157 and "50" on screen, the balance becomes 207 and the texts read 100
// and 207.
void Zorva_GameController::rwrd() {
    SaveData* save = SaveData::Instance.get();
    eng::Text* earned = element(Game_Elements.EarnedCoins, "EarnedCoins");
    if (!save || !earned)
        return;
    if (rewardDoubled_) {
        // A second video on the same result screen: the reward was doubled already.
        eng::log::info("Zorva_GameController: the reward was doubled already");
        return;
    }
    eng::log::info(std::to_string(save->Coins));
    const std::optional<int> e = parse_decimal(earned->text);
    // Both sums are made in long long, so they can be tested before being narrowed. A balance of
    // 2147483600 plus 100 passes the int limit of 2147483647 and is refused instead of wrapping.
    // Nothing has been changed yet at that point.
    const long long balance = static_cast<long long>(save->Coins) + (e ? *e : 0);
    const long long doubled = 2LL * (e ? *e : 0);
    if (!e || !fits_int(balance) || !fits_int(doubled)) {
        eng::log::warningf(
            "Zorva_GameController: EarnedCoins \"{}\" is not a whole number of coins; the "
            "balance stays {}",
            earned->text, save->Coins);
        return;
    }
    save->Coins = static_cast<int>(balance);
    // Set only after the coins are added, so a refused amount leaves the button usable. From here
    // on, a further video on this screen pays nothing.
    rewardDoubled_ = true;
    show(Game_Elements.DoubleRewardBtn, "DoubleRewardBtn", false);
    // Coins a video earned are written at once: closing the game must not lose them.
    Zorva_SaveLoad::SaveProgress();
    earned->text = std::to_string(doubled);
    set_text(Game_Elements.TotalRewardText, "TotalRewardText", std::to_string(save->Coins));
    GameManager::Instance().onScoreChange.invoke();
}

void Zorva_GameController::ShowAds() {
    Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
}

// Reports the loss through GameManager, as GameTimer() does when time runs out, but with its own
// reason.
void Zorva_GameController::OnDead() {
    GameManager::Instance().GameLoose(LossReason::Destroyed);
}
