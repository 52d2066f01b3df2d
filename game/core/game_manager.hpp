#pragma once
// The process-wide session state: the menus' choices carried into play, the live status of the
// running level, and the operations through which gameplay reports to the level controller
// (found by the tag "GameController"). Never saved; starts from its defaults at every launch.
#include <string>

#include "engine/render/sprite.hpp"
#include "engine/ui/event.hpp"

class Zorva_GameController;

// One reason for losing a level, as the level-failed screen shows it.
struct GameOver {
    eng::SpritePtr Icon;
    std::string Reason;
};

class GameManager {
  public:
    // The single object, made on first use and never replaced.
    static GameManager& Instance();
    // What one hit of enemy fire takes off the player's bar when it says no amount.
    static constexpr float base_hit_damage = 0.015f;

    eng::Event<> onScoreChange;  // the coin balance changed outside the coin store
    bool Initialized = false;    // the save record has been made and loaded in this process
    int CurrentLevel = 1;        // career/first-person 1..20, survival 21..40, free: the mission
    int CurrentPlayer = 1;       // robot index 0..11
    int skyIndex = 0;
    std::string GameStatus;  // empty (none) or "Loose"
    int Objectives = 0;      // objectives left in the current level
    bool SessionAd = false;
    bool playerselection_adshown = false;
    // The main menu opens its daily reward calendar on arrival (asked for from another screen).
    bool showDailyRewards = false;
    bool freeMode = false;
    bool startNow = false;
    bool survivalMode = true;
    bool fpsMode = true;
    int pickedCoins = 0;  // coin pickups of the current level
    int totalScore = 0;   // survival score
    float SFX_bgVolume = 1.0f;
    float SFX_buttonVolume = 1.0f;
    float playerHealthfillAmount = 0.0f;

    void TaskComplete();
    void GameLoose(int reasonIndex);
    void PauseTimer();
    void ResumeTimer();
    // One hit on the HUD's health bar: `damage` of the bar (three times as much in free-roam
    // mode); an empty bar loses the level and destroys the current form.
    void CheckPLayerDead(float damage = base_hit_damage);
    void addPLayerHealth();
    void pick_inGameCoin();
    void addCoins(int coinsAmount);
    // Called after every purchase in the coin store: where an inventory of bought goods would
    // be brought up to date. The goods sold so far live in the save record and the preferences.
    void UpdateInventory() {}

    // The level controller of the loaded gameplay scene; null, with an error naming the
    // operation, when there is none.
    static Zorva_GameController* level_controller(const char* operation);
};
