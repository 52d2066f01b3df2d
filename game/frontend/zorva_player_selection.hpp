#pragma once
// The player selection's controller: one robot at a time on the turntable, its three performance
// bars, the coin balance, and the play control (robot owned) or the buy control with the price
// (robot locked). Paging, buying with coins (the not-enough-coins dialog when short), unlocking
// every robot, and play: the shown robot goes into the session and the next scene loads under
// the loading overlay.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/math/color.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/event.hpp"
#include "game/core/scenes.hpp"

namespace eng {
class Button;
class Image;
class Text;
struct AsyncOperation;
}  // namespace eng
class Zorva_NotEnoughCoins;
class Zorva_StoreManager;

// One robot of the selection, in display order.
struct PlayerAttributes {
    std::string Name;                        // shown over the bars
    std::string Info;                        // the description under the name
    eng::Ref<eng::GameObject> PlayerObject;  // the robot's display model
    int Speed = 0;                           // 0..100, the speed bar's fill x 100
    int Handling = 0;                        // 0..100
    int Acceleration = 0;                    // 0..100
    bool Locked = false;                     // authoring only: ownership comes from the save record
    int LevelRequired = 0;                   // authoring only: no robot waits for a level
    int Price_Coins = 0;
};

// The selection's interface.
struct Selection_Elements {
    eng::Ref<eng::GameObject> LoadingScreen;
    eng::Ref<eng::Image> FillBar;
    eng::Ref<eng::Image> Speed_Bar;
    eng::Ref<eng::Image> Handling_Bar;
    eng::Ref<eng::Image> Acceleration_Bar;
    eng::Ref<eng::Text> InfoText;   // the robot's description
    eng::Ref<eng::Text> NameText;   // the robot's name
    eng::Ref<eng::Button> PlayBtn;  // not used
    eng::Ref<eng::GameObject> NextBtn;
    eng::Ref<eng::GameObject> PrevBtn;
    eng::Ref<eng::GameObject> buybutton;
    eng::Ref<eng::GameObject> buyprice;  // its first child carries the price text
    eng::Ref<eng::GameObject> playbutton;
    eng::Ref<eng::Text> coinstext;
    eng::Ref<eng::Text> Player_Buy_Price_text;  // not written
    eng::Ref<eng::GameObject> NotEnoughCoins;
    eng::Ref<eng::GameObject> Unlock_All_Players_btn;
};

class Zorva_PlayerSelection : public eng::Behaviour {
    ENG_COMPONENT(Zorva_PlayerSelection)
    static void describe(eng::ClassDescriber& d);

    static constexpr float LoadDelay = 3.0f;

    // Indexed by robot index; each holds an entry for every robot (the group lists included,
    // though only every third entry of each is read).
    std::vector<eng::TexturePtr> RobotTextures;        // robots 0, 3, 6, 9
    std::vector<eng::TexturePtr> RobotTextures1;       // robots 1, 4, 7, 10
    std::vector<eng::TexturePtr> RobotTextures2;       // robots 2, 5, 8, 11
    std::vector<eng::TexturePtr> RobotTextures2Part2;  // their "_robot2" materials
    std::vector<eng::TexturePtr> SnakeTextures;
    std::vector<eng::TexturePtr> SnakeTexturesGurv;
    std::vector<eng::Color> Carclrs;
    Scenes PreviousScene = Scenes::LevelSelection;
    Scenes NextScene = Scenes::GamePlay;
    Selection_Elements Selection_UI;
    std::vector<PlayerAttributes> Players;  // the position is the robot index
    bool LoadingSequence = false;           // true: 3 s before the next scene starts loading
    std::shared_ptr<eng::AsyncOperation> async;
    int current = 0;
    int progressBarPercentage_ = 0;  // not used
    eng::Ref<eng::Text> progressBarAmount_;
    // The store overlay of the scene, which the device back key closes first.
    eng::Ref<Zorva_StoreManager> Store;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    void Previous();
    void Next();
    void PlayLevel();
    void BackBtn();
    void Buy_Button();
    void close_dialog_coins();
    void unlockAllPlayrs();
    void ShowAds();

    // Refreshes the whole display for `current`.
    void GetPlayerInfo();
    eng::Routine LevelStart();

  private:
    void show_only(int robot);  // -1 hides every display model
    void repaint(const PlayerAttributes& robot, int c);
    // The device back key: the open dialog or store closes, else back.
    void OnBack();
    bool locked(int c) const;
    // The shared not-enough-coins dialog on Selection_UI.NotEnoughCoins, if it is one.
    Zorva_NotEnoughCoins* coins_dialog() const;
    float async_progress() const;

    bool loading_ = false;  // from a play press until the scene changes or the load is refused
    eng::Event<>::ListenerId score_listener_ = 0;
};
