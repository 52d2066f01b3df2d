/*
 * Instantiates the play screen's layout and connects it to the controller: the canvas is picked
 * from the prefab's roots, each handle of Game_Dialogues is looked up by its path below that
 * canvas, and then the coin's sprite and the health message's popup are added. A piece that can't
 * be found is logged and its handle set to null, so building goes on. Code that uses these handles
 * has to run after this and test them first.
 */
#include "game/scenes/gameplay_hud.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/content/hud_icons.hpp"
#include "game/content/prefab_components.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/scenes/hud_popup.hpp"

using eng::GameObject;

namespace {

// Serves both to load the layout and to name it in the error messages.
constexpr const char* layout_file = "prefabs/gameplay_hud";

// Finds the layout's pieces under the canvas, logging each one the file lacks.
class HudParts {
  public:
    // Keeps only a reference, so the canvas has to outlive this helper.
    explicit HudParts(GameObject& canvas) : canvas_(canvas) {}

    // Paths start below the canvas, so "HUD/Timer" is reported as Canvas/HUD/Timer.
    GameObject* object(const std::string& path) const {
        if (eng::Transform* t = canvas_.transform().find(path))
            return &t->game_object();
        eng::log::errorf("prefab {}: no object Canvas/{}; the play screen goes without it",
                         layout_file, path);
        return nullptr;
    }
    template <class T>
    T* component(const std::string& path) const {
        GameObject* obj = object(path);
        T* c = obj ? obj->get_component<T>() : nullptr;
        // A missing object was already logged by object(), so this reports only an object that
        // exists but lacks the component; each failed lookup gives one message.
        if (obj && !c)
            eng::log::errorf("prefab {}: object Canvas/{} has no {}", layout_file, path,
                             T::type_name);
        return c;
    }

  private:
    GameObject& canvas_;
};

// Takes the first root that has both the name and the component; a root called "Canvas" without an
// eng::Canvas is passed over. With no match a bare canvas is made, so the result can be used
// without a null test.
GameObject* layout_canvas() {
    for (GameObject* root : load_game_prefab(layout_file).instantiate())
        if (root->name() == "Canvas" && root->get_component<eng::Canvas>())
            return root;
    eng::log::errorf("prefab {}: no Canvas root; the play screen is empty", layout_file);
    GameObject* canvas = eng::create_ui_object("Canvas");
    canvas->add_component<eng::Canvas>();
    return canvas;
}

// The strings must match the object names in the layout letter for letter, odd spellings such as
// "serivivalMode_objects_panel" included; a rename on one side alone leaves that handle null.
void bind(const HudParts& parts, Game_Dialogues& d) {
    d.Timer = parts.object("HUD/Timer");
    d.Timer_txt = parts.component<eng::Text>("HUD/Timer/Timer_txt");
    d.PlayerHealth = parts.component<eng::Image>("HUD/PlayerHealth");
    d.pickedCoins = parts.component<eng::Text>("HUD/pickedCoins");
    d.careerMode_objectives_panel = parts.object("HUD/careerMode_objectives_panel");
    d.objective_completed =
        parts.component<eng::Text>("HUD/careerMode_objectives_panel/objective_completed");
    d.InstructionText =
        parts.component<eng::Text>("HUD/careerMode_objectives_panel/InstructionText");
    d.serivivalMode_objects_panel = parts.object("HUD/serivivalMode_objects_panel");
    d.healthFullMsg = parts.object("HUD/healthFullMsg");
    // From here on the pieces are siblings of "HUD" under the canvas, not children of it.
    d.levelStart_instructionsObjective_panel =
        parts.object("levelStart_instructionsObjective_panel");
    d.levelStart_instructionsObjective_text = parts.component<eng::Text>(
        "levelStart_instructionsObjective_panel/levelStart_instructionsObjective_text");
    d.LevelComplete = parts.object("LevelComplete");
    d.EarnedCoins = parts.component<eng::Text>("LevelComplete/EarnedCoins");
    d.RewardText = parts.component<eng::Text>("LevelComplete/RewardText");
    d.TotalRewardText = parts.component<eng::Text>("LevelComplete/TotalRewardText");
    d.FinalComplete = parts.object("FinalComplete");
    d.LevelFailed = parts.object("LevelFailed");
    d.ReasonObject = parts.object("LevelFailed/ReasonObject");
    d.GameOverLogo = parts.component<eng::Image>("LevelFailed/ReasonObject/GameOverLogo");
    d.GameOverText = parts.component<eng::Text>("LevelFailed/ReasonObject/GameOverText");
    d.FailRewardText = parts.component<eng::Text>("LevelFailed/FailRewardText");
    d.FailTotalRewardText = parts.component<eng::Text>("LevelFailed/FailTotalRewardText");
    d.GameExit = parts.object("GameExit");
    d.PauseMenu = parts.object("PauseMenu");
    d.HelpScreen = parts.object("HelpScreen");
    d.LoadingScreen = parts.object("LoadingScreen");
}

}  // namespace

GameplayHud build_gameplay_hud(Game_Dialogues& d) {
    GameObject* canvas = layout_canvas();
    const HudParts parts(*canvas);
    GameObject* hud = parts.object("HUD");
    // An empty overlay stands in, so the caller gets a usable hud; the bind below then still logs
    // each "HUD/..." piece as missing.
    if (!hud)
        hud = eng::create_ui_object("HUD", canvas);
    bind(parts, d);
    // The icon atlas is drawn at run time, so the coin's sprite is set here.
    if (auto* coin = parts.component<eng::Image>("HUD/CoinIcon"))
        coin->sprite = hud_icons::get("Coin");
    // Goes through the handle just bound, which is null when the layout has no such message.
    if (GameObject* message = d.healthFullMsg.get())
        add_popup_animation(*message, "healthFull_msg", 2.0f);
    return {canvas, hud};
}
