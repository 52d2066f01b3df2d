#pragma once
// The gameplay scene's level controller: builds the chosen level from the `Levels` list, shows its
// objectives in order, runs its timer and re-checks the level after every task and loss.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/material.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/scenes.hpp"
#include "game/level/level_data.hpp"

namespace eng {
class AudioClip;
class AudioSource;
class Image;
class MinimapMarker;
class Slider;
class Text;
class World;
}  // namespace eng
class Transformation_Handler;
class Snake_Controller;

// The start panel's text in free mode.
inline constexpr const char* free_mode_start_text =
    "go inside green flare to get mission, and earn coins...!";

// The screen elements of the gameplay scene.
struct Game_Dialogues {
    eng::Ref<eng::GameObject> LevelComplete;
    eng::Ref<eng::GameObject> FinalComplete;
    eng::Ref<eng::GameObject> LevelFailed;
    eng::Ref<eng::GameObject> ReasonObject;
    eng::Ref<eng::Image> GameOverLogo;
    eng::Ref<eng::Text> GameOverText;
    eng::Ref<eng::GameObject> GameExit;
    eng::Ref<eng::GameObject> PauseMenu;
    eng::Ref<eng::GameObject> HelpScreen;
    eng::Ref<eng::GameObject> LoadingScreen;
    eng::Ref<eng::GameObject> Timer;
    eng::Ref<eng::GameObject> healthFullMsg;
    eng::Ref<eng::GameObject> careerMode_objectives_panel;
    eng::Ref<eng::GameObject> serivivalMode_objects_panel;
    eng::Ref<eng::GameObject> levelStart_instructionsObjective_panel;
    eng::Ref<eng::Text> levelStart_instructionsObjective_text;
    eng::Ref<eng::Text> Timer_txt;
    eng::Ref<eng::Text> InstructionText;
    eng::Ref<eng::Image> PlayerHealth;  // fill 0..1 is the player's health
    eng::Ref<eng::Text> objective_completed;
    eng::Ref<eng::Text> pickedCoins;
    eng::Ref<eng::Text> EarnedCoins;
    eng::Ref<eng::Text> RewardText;
    eng::Ref<eng::Text> TotalRewardText;
    eng::Ref<eng::Text> FailRewardText;
    eng::Ref<eng::Text> FailTotalRewardText;
    // The result screen's 2X COINS, hidden once its doubling is paid.
    eng::Ref<eng::GameObject> DoubleRewardBtn;
};

struct SFX_Objects {
    std::vector<eng::Ref<eng::GameObject>> BGMusicLoops;
    std::shared_ptr<eng::AudioClip> LevelCompleteSFX;
    std::shared_ptr<eng::AudioClip> LevelFailedSFX;
    eng::Ref<eng::GameObject> CountDown;
    eng::Ref<eng::AudioSource> gamePlayMusic;
    eng::Ref<eng::AudioSource> gameplayButtonSFX;
};

class Zorva_GameController : public eng::Behaviour {
    ENG_COMPONENT(Zorva_GameController)
    static void describe(eng::ClassDescriber& d);

    static eng::Ref<Zorva_GameController> instance;  // the controller of the running scene

    std::vector<eng::MaterialPtr> skyBoxes;
    eng::Ref<eng::GameObject> openWorldObj;  // free mode's world; child n-1 is mission n's marker
    std::vector<eng::Ref<eng::MinimapMarker>> Mapitems;  // shown again when a mission ends
    Scenes PreviousScene = Scenes::LevelSelection;
    Scenes NextScene = Scenes::GamePlay;
    Game_Dialogues Game_Elements;
    SFX_Objects SFX_Elements;
    int PlayableLevels = 6;
    std::vector<Level_Data> Levels;  // level n is entry n - 1
    bool ReasonBased = false;
    std::vector<GameOver> States;
    float GameWinDelay = 0.0f;
    float GameLooseDelay = 0.0f;
    eng::Ref<eng::GameObject> PlayerMain;
    eng::Ref<eng::GameObject> AudioSource_Parent;
    eng::Ref<eng::GameObject> FX_AudioSource;
    int minutes = 0;
    int seconds = 0;
    std::string time;
    int reward = 0;
    float TimePerct = 0.0f;
    int currentLevel = 0;
    int currentPlayer = 0;
    int FinishCount = 0;  // objectives whose instruction has been shown
    bool isTimerEnabled = false;
    int Rewardamount = 0;
    bool TimerPaused = false;
    // The player's form switcher and snake form come with the player's forms; until then they
    // stay empty and the calls to them are skipped with a warning.
    eng::Ref<Transformation_Handler> tranformhandlerscript;
    eng::Ref<eng::GameObject> CutScene_Celebration;
    std::vector<eng::Ref<eng::GameObject>> CutScene_disablingObjects;
    eng::Ref<Snake_Controller> Player_snake;
    int StartLevel = 1;
    int ObjectivesLeft = 0;
    int totalObjective = 0;
    float LevelTime = 0.0f;  // seconds left
    eng::Ref<eng::Slider> bgMusicSlider;
    eng::Ref<eng::Slider> buttonMusicSlider;
    // The level check has started OnLevelStatus: the level is decided and later checks only
    // update the objective count.
    bool levelDecided = false;

    void awake() override;
    void start() override;

    void Init();
    void OnLevelCheck(int reasonIndex);
    void GameTimer();

    void InitializeGame();
    void SpecifyCurrentLevel();
    void InitializeLevel();
    void ActivateLevel();
    void LevelSpecificDecisions();
    void InitializeAudio(eng::GameObject* obj, const std::string& name);
    void SetItemPosition(eng::GameObject* Item, eng::GameObject* Position);
    void ActivateFinishPoint();
    void ShowInstruction();
    void setSkyBox();

    // The outcome of a decided level.
    void DisableAudio();
    void SetGameOverReason(int reasonIndex);
    void GiveRewards();
    void CalculateRewardAmount(int index);
    void UpdateLevel();
    void levelFailedReward();
    eng::Routine OnLevelStatus();

    // The gameplay screen's controls.
    void PauseGame();
    void ResumeGame();
    void on_bgVolumeChange();
    void on_ButtonSFX_VolumeChnge();
    void onAudioToggle(bool isOn);
    void RetryLevel();
    void NextLevel();
    void MainMenu();
    void doubleX_reward();
    void ShowAds();
    void OnDead();
    // The completion action of the rewarded video: doubles the earned coins, once per result
    // screen.
    void rwrd();

    // A screen element, or null with an error naming it when the scene left it unset.
    template <class T>
    T* element(const eng::Ref<T>& ref, const char* field) const {
        T* t = ref.get();
        if (!t)
            report_unset("Game_Elements.", field);
        return t;
    }
    // A reference the scene sets, or null with an error naming the field.
    template <class T>
    T* required(const eng::Ref<T>& ref, const char* field) const {
        T* t = ref.get();
        if (!t)
            report_unset("", field);
        return t;
    }
    static void report_unset(const char* group, const char* field);
    void skipped_form_switcher_call(const char* call) const;
    // Whether objective `index` (0-based) is the one the level is waiting for now: shown, not
    // yet done, the level neither lost nor decided.
    bool is_current_objective(int index) const;
    // The current form explodes and leaves play; without a form switcher the active object
    // tagged "Player" does.
    void destroyplayer();
    // The object holding the player's current form (hidden around the celebration).
    eng::GameObject* current_form_parent() const;

  private:
    // The Levels entry of currentLevel; null, with an error, when there is none.
    Level_Data* current_level_data();
    void show(const eng::Ref<eng::GameObject>& obj, const char* field, bool on) const;
    void set_text(const eng::Ref<eng::Text>& text, const char* field, const std::string& s) const;
    void play_effect(const std::shared_ptr<eng::AudioClip>& clip);
    void end_free_mission(Level_Data& level);
    // A finished mission with `GiveReward` pays the coins of its band of time left (its pickups
    // are not paid again), saves, and says so on the start banner.
    void pay_mission(const Level_Data& level);
    // The level's time left in percent of its limit, 0 for a level without one.
    float time_left_percent(const Level_Data& level) const;
    // The HUD's "done/total" objective count, with `left` objectives to go.
    void show_objective_count(int left);
    // Moves on to the level's next finish point, or warns that it has no objectives.
    void next_objective(const Level_Data* level);
    bool rewardDoubled_ = false;  // on the result screen now showing
    // Starts OnLevelStatus once per scene visit.
    void decide_level();
    void snake_on_screen_aim(bool toggle) const;
    // A volume slider's value into its sound and the session's volume (kept in the settings).
    void slider_to_volume(const eng::Ref<eng::Slider>& slider, const char* slider_field,
                          const eng::Ref<eng::AudioSource>& source, const char* source_field,
                          GameSettings::Id setting);
    // Shows the loading screen and asks for a scene; a refused load (a scene not in the build)
    // takes the screen down again, the level stays as it is, and the result is false.
    bool load_behind_loading_screen(const std::function<bool(eng::World&)>& load);
    std::string mode_event(const char* suffix) const;
};
