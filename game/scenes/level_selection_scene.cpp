/*
 * Builds the scene where the player picks a mode, then a sky, then a level. Two components on one
 * controller object take the results: Zorva_LevelSelection receives the choices and
 * LevelSelectionSteps the moves between panels. The builder makes the panels hidden and joins them
 * to those components through button listeners that call operations by name. A mode or sky card
 * has the selection's operation added first, then the step onward. Both components and the click
 * sound must exist before the builder runs, since its buttons refer to them.
 */
#include "game/scenes/level_selection_scene.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/text.hpp"
#include "game/content/hud_icons.hpp"
#include "game/content/level_selection_settings.hpp"
#include "game/content/sky_presets.hpp"
#include "game/content/sky_preview.hpp"
#include "game/core/game_names.hpp"
#include "game/core/scenes.hpp"
#include "game/frontend/level_selection_steps.hpp"
#include "game/frontend/zorva_level_selection.hpp"
#include "game/frontend/zorva_store_manager.hpp"
#include "game/scenes/ad_safe_area_ui.hpp"
#include "game/scenes/cross_promotion_ui.hpp"
#include "game/scenes/framerate_counter_ui.hpp"
#include "game/scenes/frontend_ui.hpp"
#include "game/scenes/store_overlay.hpp"

using eng::GameObject;
using eng::Vector2;
using ui_build::Place;

namespace {

using ui_build::card_blue;
using ui_build::centre;

// One card of the mode panel. op is the name of the operation called on Zorva_LevelSelection, so
// it must match a name that component answers to; icon is a key for hud_icons::get.
struct Mode {
    const char* name;
    const char* icon;
    const char* title;
    const char* about;
    const char* op;
    eng::Color accent;
};
constexpr Mode modes[] = {
    {"CareerBtn",
     "Flag",
     "CAREER",
     "Twenty levels of objectives, some against the clock.",
     "CareerMode",
     {0.98f, 0.76f, 0.18f, 1.0f}},
    {"SurvivalBtn",
     "Shield",
     "SURVIVAL",
     "The enemies keep coming. Reach the score to win.",
     "SurvivalMode",
     {0.86f, 0.3f, 0.24f, 1.0f}},
    {"FpsBtn",
     "Fire",
     "FIRST PERSON",
     "The career's levels through the robot's own eyes.",
     "FPS_Mode",
     {0.3f, 0.72f, 0.95f, 1.0f}},
    {"FreeRoamBtn",
     "Pin",
     "FREE ROAM",
     "The open town. Walk into a green flare for a mission.",
     "freeMode",
     {0.3f, 0.8f, 0.4f, 1.0f}},
};

// The level buttons' faces: a blue tile, and the gold one of the current level.
eng::SpritePtr tile(const char* name, eng::Color bottom, eng::Color top) {
    // The gradient runs only from bottom to top, so 4 pixels of width are enough for a tile
    // stretched to any width.
    return eng::Sprite::create(name, eng::Texture::gradient(name, 4, 64, bottom, top));
}

// "Sky Dusk" -> "DUSK".
std::string sky_title(const std::string& preset) {
    // rfind limited to position 0 tests for the prefix only; a name without it is kept whole and
    // just put in capitals.
    std::string s = preset.rfind("Sky ", 0) == 0 ? preset.substr(4) : preset;
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Holds what the panels share while they are built: the two components, the click sound and the
// store. It keeps references, so those must outlive it; the buttons call the components directly
// and do not need the builder afterwards.
class LevelSelectionBuilder {
  public:
    LevelSelectionBuilder(Zorva_LevelSelection& s, LevelSelectionSteps& steps,
                          eng::AudioSource& click)
        : s_(s), steps_(steps), click_(click) {}

    void build(GameObject* canvas) {
        eng::Image* sky = ui_build::image("Background", canvas, eng::colors::white, {});
        // Made first so the level panel's unlock control can open it; drawn over everything.
        GameObject* store_layer = frontend_ui::canvas("StoreCanvas", 10);
        // shop_ must be set before level_panel runs: button() leaves out the call when its target
        // is null, so the unlock control would click and do nothing else.
        shop_ = &build_store_overlay(store_layer, click_);
        steps_.Store = shop_;
        sky->sprite =
            tile("LevelSelectionSky", {0.04f, 0.05f, 0.1f, 1.0f}, {0.16f, 0.2f, 0.36f, 1.0f});
        // Each panel is handed to the steps component, as all three are created inactive and
        // nothing in the builder shows them.
        steps_.ModePanel = mode_panel(canvas);
        steps_.SkyPanel = sky_panel(canvas);
        steps_.LevelPanel = level_panel(canvas);
        build_cross_promotion(ui_build::panel("Promotion", canvas, true), Promo::Frame,
                              Developers::Palvex,
                              {{0.0f, 1.0f}, {247.0f, -100.0f}, {140.0f, 170.0f}}, click_);
        loading_screen(canvas);
    }

  private:
    // A button that clicks, then calls `op` of `target` (with `arg`) if one is given.
    eng::Button* button(const char* name, GameObject* parent, const std::string& label,
                        const Place& place, eng::Color color, eng::Component* target = nullptr,
                        const char* op = nullptr, eng::MessageArg arg = {}, int font_size = 40) {
        // The click sound is added before the operation. With target or op missing the button only
        // clicks, and the caller may add more listeners to the result, as the mode and sky cards
        // do.
        eng::Button* b = frontend_ui::button(name, parent, label, place, color, font_size);
        b->on_click.add_listener(eng::persistent_call(click_, actions::Play));
        if (target && op)
            b->on_click.add_listener(eng::persistent_call(*target, op, std::move(arg)));
        return b;
    }

    // The title, the back control (to `back_op` of `back_target`) and the coin balance.
    GameObject* panel(const char* name, GameObject* canvas, const char* title,
                      eng::Component& back_target, const char* back_op,
                      eng::Ref<eng::Text>& coins) {
        // coins is an output: each panel passes a different text field of the selection component,
        // which can so reach the balance on all three panels.
        GameObject* p = ui_build::panel(name, canvas, false);
        eng::Text* caption = ui_build::text("Title", p, title,
                                            {{0.5f, 1.0f}, {0.0f, -100.0f}, {1100.0f, 110.0f}}, 72);
        caption->font_style = eng::FontStyle::bold;
        caption->color = frontend_ui::gold;
        // sky_panel finds this button by the object name "BackBtn" to add a further listener, so
        // the two names must change together.
        eng::Button* back = ui_build::icon_button(
            "BackBtn", p, "Back", "", {{0.0f, 1.0f}, {110.0f, -100.0f}, {120.0f, 120.0f}});
        back->on_click.add_listener(eng::persistent_call(click_, actions::Play));
        back->on_click.add_listener(eng::persistent_call(back_target, back_op));

        coins = frontend_ui::coin_wallet(p, {{1.0f, 1.0f}, {-230.0f, -100.0f}, {380.0f, 96.0f}});
        return p;
    }

    // The "BackBtn" passed here is the operation called on the selection; the object of that name
    // is made by panel().
    GameObject* mode_panel(GameObject* canvas) {
        GameObject* p = panel("ModePanel", canvas, "CHOOSE A MODE", s_, "BackBtn", s_.modeCoinText);
        // Four cards of width 400 at steps of 440 are centred on the panel: -660, -220, 220 and
        // 660. A fifth mode would need a new start value.
        float x = -660.0f;
        for (const Mode& m : modes) {
            eng::Button* card = button(m.name, p, "", {centre, {x, -70.0f}, {400.0f, 460.0f}},
                                       card_blue, &s_, m.op);
            // Added after the mode's own operation, to have the mode chosen before the skies
            // appear.
            card->on_click.add_listener(eng::persistent_call(steps_, actions::ShowSkies));
            GameObject* face = &card->game_object();
            // The card's pictures and texts take no raycasts, so a press on them reaches the
            // card's button.
            ui_build::image("Band", face, m.accent, {{0.5f, 1.0f}, {0.0f, -8.0f}, {400.0f, 16.0f}})
                ->raycast_target = false;
            eng::Text* title = ui_build::text("Name", face, m.title,
                                              {centre, {0.0f, 165.0f}, {380.0f, 90.0f}}, 44);
            title->font_style = eng::FontStyle::bold;
            title->color = m.accent;
            title->raycast_target = false;
            eng::Image* icon =
                ui_build::image("Icon", face, m.accent, {centre, {0.0f, 35.0f}, {150.0f, 150.0f}});
            icon->sprite = hud_icons::get(m.icon);
            icon->raycast_target = false;
            eng::Text* about = ui_build::text("About", face, m.about,
                                              {centre, {0.0f, -140.0f}, {360.0f, 160.0f}}, 28);
            about->raycast_target = false;
            x += 440.0f;
        }
        return p;
    }

    GameObject* sky_panel(GameObject* canvas) {
        GameObject* p =
            panel("SkyPanel", canvas, "CHOOSE THE SKY", steps_, "ShowModes", s_.skyCoinText);
        // Going back to the modes is a pause in the choice: a moment for an interstitial.
        p->transform()
            .find("BackBtn")
            ->game_object()
            .get_component<eng::Button>()
            ->on_click.add_listener(eng::persistent_call(s_, actions::ShowAds));
        const std::vector<SkyPreset>& skies = sky_presets();
        // The row is centred for the number of skies: three give -440, 0 and 440, and a single one
        // sits at 0.
        float x = -220.0f * static_cast<float>(skies.size() - 1);
        for (std::size_t i = 0; i < skies.size(); ++i, x += 440.0f) {
            const std::string name = "Sky" + std::to_string(i);
            // The index goes along as the argument and stands for a position in sky_presets(), so
            // a card must keep the index of the preset it pictures.
            eng::Button* card = button(name.c_str(), p, "", {centre, {x, -60.0f}, {400.0f, 420.0f}},
                                       card_blue, &s_, "skySelection", static_cast<int>(i));
            card->on_click.add_listener(eng::persistent_call(steps_, actions::SkyChosen));
            GameObject* face = &card->game_object();
            eng::Image* preview = ui_build::image("Preview", face, eng::colors::white,
                                                  {centre, {0.0f, 50.0f}, {360.0f, 270.0f}});
            // The picture is made at 192 by 144 and shown at 360 by 270, the same 4:3 shape, so it
            // is scaled without distortion.
            preview->sprite = sky_preview(skies[i], 192, 144);
            preview->raycast_target = false;
            eng::Text* title = ui_build::text("Name", face, sky_title(skies[i].name),
                                              {centre, {0.0f, -150.0f}, {380.0f, 80.0f}}, 48);
            title->font_style = eng::FontStyle::bold;
            title->raycast_target = false;
        }
        return p;
    }

    GameObject* level_panel(GameObject* canvas) {
        GameObject* p =
            panel("LevelPanel", canvas, "CHOOSE A LEVEL", steps_, actions::ShowSkies, s_.coinstext);
        GameObject* grid =
            ui_build::panel("LevelsPanel", p, true, {centre, {0.0f, -20.0f}, {1300.0f, 430.0f}});
        // The component is given the grid and not the single buttons, which are its children,
        // named "1", "2" and so on and created in that order.
        s_.LevelsPanel = grid;
        const eng::SpritePtr face =
            tile("LevelButton", {0.12f, 0.2f, 0.42f, 1.0f}, {0.24f, 0.42f, 0.78f, 1.0f});
        s_.lastToselect_Sprite =
            tile("LevelButtonCurrent", {0.86f, 0.5f, 0.08f, 1.0f}, {1.0f, 0.84f, 0.3f, 1.0f});
        const eng::SpritePtr lock = hud_icons::get("Lock");
        constexpr int columns = 5;
        for (int n = 1; n <= Zorva_LevelSelection::LevelCount; ++n) {
            // Levels count from 1, so n - 1 gives the cell: level 8 is column 2, row 1, at (0,
            // 55). The offsets 2 and 1.5 centre five columns and four rows, from (-520, 165) to
            // (520, -165), which just fits the 1300 by 430 grid.
            const int col = (n - 1) % columns, row = (n - 1) / columns;
            // Rows low enough to fit between the title and the unlock control with the banner
            // strip kept free.
            const Place place{centre,
                              {(static_cast<float>(col) - 2.0f) * 260.0f,
                               (1.5f - static_cast<float>(row)) * 110.0f},
                              {220.0f, 96.0f}};
            // The press handlers come from the mode's grid, not from here.
            eng::Button* b = frontend_ui::button(std::to_string(n), grid, std::to_string(n), place,
                                                 eng::colors::white, 60);
            GameObject* obj = &b->game_object();
            // The button was made white so that the sprite shows in its own colours instead of
            // being tinted.
            obj->get_component<eng::Image>()->sprite = face;
            ui_build::image("Shade", obj, {0.0f, 0.0f, 0.0f, 0.25f},
                            {{0.5f, 0.0f}, {0.0f, 12.0f}, {220.0f, 24.0f}})
                ->raycast_target = false;
            // Opaque, so a locked cell shows the padlock and nothing of the number beneath.
            eng::Image* badge = ui_build::image("Lock", obj, {0.07f, 0.09f, 0.17f, 1.0f}, {});
            badge->raycast_target = false;
            // A child of the badge, so that switching the badge off takes the padlock with it.
            eng::Image* icon = ui_build::image("Icon", &badge->game_object(), eng::colors::white,
                                               {centre, {0.0f, 0.0f}, {96.0f, 96.0f}});
            icon->color = {0.62f, 0.68f, 0.8f, 1.0f};
            icon->sprite = lock;
            icon->raycast_target = false;
        }

        // Every level is the store's to sell: the control opens the store at that item.
        eng::Button* unlock =
            button("UnlockAllBtn", p, "UNLOCK ALL LEVELS",
                   {{1.0f, 0.0f}, {-270.0f, 60.0f}, {460.0f, 84.0f}}, {0.72f, 0.5f, 0.08f, 0.95f},
                   shop_, actions::ShowItem, std::string("unlock all levels"), 34);
        s_.Unlock_all_Levels_btn = &unlock->game_object();
        return p;
    }

    void loading_screen(GameObject* canvas) {
        // The component gets both the bar and the screen; the builder itself does not fill the
        // bar.
        const frontend_ui::LoadingOverlay overlay = frontend_ui::loading_overlay(canvas, false);
        s_.FillBar = overlay.bar;
        s_.LoadingScreen = overlay.screen;
    }

    Zorva_LevelSelection& s_;
    LevelSelectionSteps& steps_;
    eng::AudioSource& click_;
    Zorva_StoreManager* shop_ = nullptr;
};

}  // namespace

void build_LevelSelection(eng::Scene&) {
    // Lives to the end of the function, so everything below is built within its scope.
    eng::Construction batch;
    GameObject* controller = GameObject::create("LevelSelection");
    auto* selection = controller->add_component<Zorva_LevelSelection>();
    // has_scene is asked each time this scene is built, so the next scene depends on what is
    // registered by then.
    selection->PreviousScene = Scenes::MainMenu;
    // Until the player selection is in the build, play goes straight on with the session's robot.
    selection->NextScene = eng::World::current().has_scene(scene_name(Scenes::PlayerSelection))
                               ? Scenes::PlayerSelection
                               : Scenes::GamePlay;
    // Survival and first person have level counts of their own; all the settings are copied into
    // the component before any button exists.
    const LevelSelectionSettings settings = LevelSelectionSettings::Load();
    selection->Locked = settings.Locked;
    selection->PlayableLevels = settings.PlayableLevels;
    selection->PlayableLevelsSurvival = settings.PlayableLevelsSurvival;
    selection->PlayableLevelsFPS = settings.PlayableLevelsFPS;
    auto* steps = controller->add_component<LevelSelectionSteps>();
    steps->Selection = selection;
    frontend_ui::scene_services();
    // One audio source serves the panels, the promotion and the store overlay, so it has to come
    // before the builder, which takes it by reference.
    eng::AudioSource& click = frontend_ui::menu_sounds("LevelSelection");
    selection->ButtonClick = &click;
    LevelSelectionBuilder(*selection, *steps, click).build(frontend_ui::canvas("Canvas"));
    frontend_ui::toast();
    build_framerate_counter(framerate_counter_places::lower_right);
    place_ad_safe_area();
}

void register_LevelSelection(eng::World& world) {
    // The name and the index come from the same enum value. scene_name also gives the name that
    // has_scene looks up above, so a scene must be registered under it to be found.
    world.register_scene(std::string(scene_name(Scenes::LevelSelection)),
                         static_cast<int>(Scenes::LevelSelection), build_LevelSelection);
}
