#pragma once
// The level selection's controller: the player chooses a mode (career, survival, first person,
// free roam), a sky and a level of the mode's grid; the choice goes into the session and, under
// a loading overlay, the next scene loads.
//
// The level buttons are the integer-named buttons under LevelsPanel, ordered by their names; the
// same buttons serve every grid, the mode deciding which progress counter and limit open them.
// Each has at least three children, the third being its lock badge.
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/event.hpp"
#include "game/core/progress_unlocks.hpp"
#include "game/core/scenes.hpp"

namespace eng {
class AudioSource;
class Button;
class Image;
class Text;
struct AsyncOperation;
}  // namespace eng

class Zorva_LevelSelection : public eng::Behaviour {
    ENG_COMPONENT(Zorva_LevelSelection)
    static void describe(eng::ClassDescriber& d);

    static constexpr int SurvivalLevelOffset = 20;  // survival level n is level 20 + n
    static constexpr int LevelCount = CareerLevelCount;
    static constexpr float LoadDelay = 3.0f;

    Scenes PreviousScene = Scenes::MainMenu;
    Scenes NextScene = Scenes::PlayerSelection;
    // False: each grid opens its first PlayableLevels* buttons whatever the progress.
    bool Locked = false;
    int PlayableLevels = 6;
    int PlayableLevelsSurvival = 6;
    int PlayableLevelsFPS = 6;
    eng::Ref<eng::GameObject> LoadingScreen;
    eng::Ref<eng::GameObject> LevelsPanel;
    eng::Ref<eng::GameObject> Unlock_all_Levels_btn;
    eng::Ref<eng::Image> FillBar;
    eng::Ref<eng::Text> coinstext;
    eng::Ref<eng::Text> skyCoinText;
    eng::Ref<eng::Text> modeCoinText;
    eng::Ref<eng::AudioSource> ButtonClick;
    std::vector<eng::Ref<eng::Button>> LevelButtons;
    std::vector<eng::Ref<eng::Button>> LevelButtonsFPS;
    std::vector<eng::Ref<eng::Button>> LevelButtonsSurvival;
    std::shared_ptr<eng::AsyncOperation> async;
    eng::SpritePtr lastToselect_Sprite;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    void CareerMode();
    void SurvivalMode();
    void FPS_Mode();
    void freeMode();
    void skySelection(int s);
    void PlayLevel(int level);
    void BackBtn();
    void ShowAds();
    void unlockAllLevels();
    void UnlockallPlayer_UIREFRESH();

    eng::Routine LevelStart();

    // From a level press until the scene changes or the load is refused.
    bool Loading() const { return loading_; }

  private:
    using ButtonList = std::vector<eng::Ref<eng::Button>>;
    // A press handler attached to a level button by a mode choice.
    struct Attached {
        eng::Ref<eng::Button> button;
        eng::Event<>::ListenerId id;
    };

    void InitializeGame();
    void CacheButtons();
    void CacheButtonsSurvival();
    void CacheButtonsFPS();
    void LevelsInit();
    void LevelsInitSurvival();
    void LevelsInitFPS();

    // Fills `list` with the panel's buttons in level order and attaches their press handlers;
    // false (list empty, no handlers) when a button's name is not a whole number.
    bool cache(ButtonList& list);
    // Opens a grid's buttons from progress `progress` up to `limit`; the rest show their lock.
    void open_levels(ButtonList& list, int progress, int limit, bool log_progress);
    void highlight(eng::Button& b);
    void unhighlight();
    void detach_level_handlers();
    float async_progress() const;
    std::string last_to_select_name() const;

    std::vector<Attached> attached_;
    // The current-level button and the sprite it had before it was highlighted.
    eng::Ref<eng::Button> highlighted_;
    eng::SpritePtr highlighted_sprite_;
    // The grid shown again from the progress: after the store opened every level.
    void refresh_grid();

    bool loading_ = false;
    float load_pressed_at_ = 0.0f;  // game time of the level press
    eng::Event<>::ListenerId score_listener_ = 0;
};
