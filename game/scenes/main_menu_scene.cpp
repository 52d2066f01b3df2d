/*
 * Builds the main menu scene in code and registers its builder with the world. The backdrop comes
 * first, then the Zorva_MainMenu controller, then a canvas that MenuBuilder fills with the header,
 * the button column and the dialogs. Buttons reach the controller through persistent calls that
 * name an operation by string, while the controller is handed references to the dialogs, coin
 * texts, music switch and store it works with. The daily rewards and the store button look up
 * "Header" and "Buttons" by name on the canvas, so they have to follow MenuBuilder::build. One
 * click sound source is shared throughout.
 */
#include "game/scenes/main_menu_scene.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/camera/object_rotator.hpp"
#include "game/content/daily_reward_calendar.hpp"
#include "game/content/robot_model.hpp"
#include "game/content/showroom.hpp"
#include "game/core/game_names.hpp"
#include "game/core/scenes.hpp"
#include "game/frontend/frontend_links.hpp"
#include "game/frontend/zorva_main_menu.hpp"
#include "game/frontend/zorva_store_manager.hpp"
#include "game/scenes/ad_safe_area_ui.hpp"
#include "game/scenes/cross_promotion_ui.hpp"
#include "game/scenes/daily_rewards_ui.hpp"
#include "game/scenes/framerate_counter_ui.hpp"
#include "game/scenes/frontend_ui.hpp"
#include "game/scenes/help_ui.hpp"
#include "game/scenes/settings_ui.hpp"
#include "game/scenes/store_overlay.hpp"
#include "game/services/zorva_offer_wall.hpp"

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;
using ui_build::Place;

namespace {

using ui_build::centre;

// The robot turning on the showroom's turntable.
void build_backdrop() {
    GameObject* stand = build_showroom(showroom_views::main_menu);
    GameObject* robot = build_robot_model(0, "Robot", stand);
    // The robot is a child of the stand, so this position is relative to it: centred, with its
    // origin raised to the turntable's surface. The rotator goes on the robot itself, not on the
    // stand.
    robot->transform().set_local_position({0.0f, turntable_top, 0.0f});
    add_turntable_shadow(*robot);
    auto* turn = robot->add_component<ObjectRotator>();
    turn->RotateAxis = Axis::Y;
    turn->RotarSpeed = 25.0f;
    turn->rotateDegree = 200.0f;  // showing its front three-quarters first
}

// Fills the canvas and wires its controls to the menu. The listeners bind the menu and the sound
// source, not the builder, so a temporary builder can be dropped as soon as build returns.
class MenuBuilder {
  public:
    MenuBuilder(Zorva_MainMenu& m, eng::AudioSource& click) : m_(m), click_(click) {}

    // A button that plays the click, then calls the menu's operation `op` if one is given.
    eng::Button* button(const char* name, GameObject* parent, const char* label, const Place& place,
                        eng::Color color, const char* op = nullptr) {
        eng::Button* b = frontend_ui::button(name, parent, label, place, color);
        // The click is added first, then the operation. With `op` null the button only clicks,
        // which leaves the caller to add a listener for a target other than the menu, as opens()
        // and offer_wall() do.
        b->on_click.add_listener(eng::persistent_call(click_, actions::Play));
        if (op)
            b->on_click.add_listener(eng::persistent_call(m_, op));
        return b;
    }
    // One of two buttons sharing a row, its label smaller to fit.
    eng::Button* half(const char* name, GameObject* parent, const char* label, const Place& place,
                      eng::Color color, const char* op) {
        eng::Button* b = button(name, parent, label, place, color, op);
        // The label is reached through a child named "Text" that carries an eng::Text. The result
        // is used without a null check, so that name must stay in step with what
        // frontend_ui::button creates.
        b->game_object()
            .transform()
            .find("Text")
            ->game_object()
            .get_component<eng::Text>()
            ->font_size = 32;
        return b;
    }
    // A button that shows (or hides) a dialog.
    eng::Button* opens(const char* name, GameObject* parent, const char* label, const Place& place,
                       eng::Color color, GameObject& dialog, bool show) {
        eng::Button* b = button(name, parent, label, place, color);
        b->on_click.add_listener(eng::set_active_call(dialog, show));
        return b;
    }

    // A balance label that also joins the menu's coinstext list, so the menu can update it
    // together with the wallet in the header. "0" is only the text it starts with.
    eng::Text* coins(const char* name, GameObject* parent, const Place& place, int size) {
        eng::Text* t = ui_build::text(name, parent, "0", place, size);
        t->font_style = eng::FontStyle::bold;
        t->color = frontend_ui::gold;
        m_.coinstext.push_back(t);
        return t;
    }

    void build(GameObject* canvas) {
        const eng::Color grey{0.2f, 0.23f, 0.3f, 0.92f};
        // Anchors are fractions of the parent with y pointing up, and positions are offsets of the
        // control's centre from that point. From top_right, negative x and y therefore lead into
        // the screen.
        const Vector2 top_left{0.0f, 1.0f}, top_right{1.0f, 1.0f}, left{0.0f, 0.5f};

        // The screen's top row, kept clear of the banner strip and cut-outs with the panels.
        GameObject* header = ui_build::panel("Header", canvas, true);
        eng::Text* title = ui_build::text("Title", header, "ZORVA",
                                          {top_left, {330.0f, -75.0f}, {560.0f, 130.0f}}, 110);
        title->font_style = eng::FontStyle::bold;
        title->color = frontend_ui::gold;

        m_.coinstext.push_back(
            frontend_ui::coin_wallet(header, {top_right, {-230.0f, -80.0f}, {380.0f, 96.0f}}));
        // On a dark plate like the buttons', so it reads over the showroom behind.
        const Place music_place{top_right, {-230.0f, -190.0f}, {300.0f, 64.0f}};
        ui_build::image("MusicPlate", header, {0.0f, 0.0f, 0.0f, 0.55f}, music_place)
            ->raycast_target = false;
        // The switch takes the same Place as its plate and is created after it, so it draws on
        // top. The plate ignores raycasts, which leaves presses to the switch.
        eng::Toggle* music = ui_build::toggle("MusicToggle", header, "Music", music_place);
        music->on_value_changed.add_listener(eng::dynamic_bool_call(m_, actions::toggle_music));
        m_.MusicToggle = music;
        build_cross_promotion(header, Promo::Banner, Developers::Palvex,
                              {{0.5f, 1.0f}, {0.0f, -85.0f}, {620.0f, 130.0f}}, click_);

        // Dialogs first, so the buttons below can open them; they are drawn over everything
        // because they come last in the canvas.
        GameObject* column = ui_build::panel("Buttons", canvas, true);
        GameObject* help_box = frontend_ui::dialog("HelpScreen", canvas, "Help", {1640.0f, 700.0f});
        GameObject* reset_box =
            frontend_ui::dialog("ResetDialogue", canvas, "Reset progress?", {1000.0f, 560.0f});
        GameObject* exit_box =
            frontend_ui::dialog("ExitDialogue", canvas, "Quit Zorva?", {900.0f, 460.0f});
        // dialog() returns the inner box, where the contents go, but the object to show and hide
        // is its parent. Switching the box alone would leave the rest of the dialog in its old
        // state.
        GameObject& help = help_box->transform().parent()->game_object();
        GameObject& reset = reset_box->transform().parent()->game_object();
        GameObject& exit = exit_box->transform().parent()->game_object();
        m_.HelpScreen = &help;
        m_.ResetDialogue = &reset;
        m_.ExitDialogue = &exit;
        offer_wall(header, canvas);

        // Six rows fit under the title even with the banner strip kept free on a 21:9 screen.
        button("PlayBtn", column, "PLAY", {left, {330.0f, 159.0f}, {520.0f, 110.0f}},
               frontend_ui::play_green, "PlayBtn")
            ->game_object()
            .transform()
            .find("Text")
            ->game_object()
            .get_component<eng::Text>()
            ->font_size = 64;
        // From here the rows are 80 high with a gap of 10, so their centres step down by 90: 54,
        // -36, -126, -216, -306. PLAY is 110 high at 159, so its lower edge is at 104, again 10
        // above this row's top at 94.
        button("RewardBtn", column, "+1000 COINS", {left, {330.0f, 54.0f}, {520.0f, 80.0f}},
               {0.72f, 0.5f, 0.08f, 0.95f}, "vedioReward");
        opens("HelpBtn", column, "HELP", {left, {330.0f, -36.0f}, {520.0f, 80.0f}}, grey, help,
              true);
        // The two halves fill the same width as a full row. This one spans 198 ± 128, or 70 to
        // 326, and the next 462 ± 128, or 334 to 590; a full button spans 330 ± 260, or 70 to 590.
        half("RateUsBtn", column, "RATE US", {left, {198.0f, -126.0f}, {256.0f, 80.0f}}, grey,
             "RateUsBtn");
        half("MoreFunBtn", column, "MORE GAMES", {left, {462.0f, -126.0f}, {256.0f, 80.0f}}, grey,
             "MoreFunBtn");
        // Only opens the question. The erasing is bound to the dialog's own RESET button, so one
        // press in the column cannot lose progress.
        opens("ResetBtn", column, "RESET PROGRESS", {left, {330.0f, -216.0f}, {520.0f, 80.0f}},
              grey, reset, true);
        opens("ExitBtn", column, "EXIT", {left, {330.0f, -306.0f}, {520.0f, 80.0f}}, grey, exit,
              true);

        build_help_pages(help_box, click_);
        opens("CloseBtn", help_box, "CLOSE", {centre, {0.0f, -305.0f}, {320.0f, 60.0f}}, grey, help,
              false);

        ui_build::text("Warning", reset_box,
                       "Every level, robot and coin you have earned is erased. This cannot be "
                       "undone.",
                       {centre, {0.0f, 40.0f}, {860.0f, 130.0f}}, 34);
        ui_build::text("CoinsLabel", reset_box,
                       "Coins now:", {centre, {-80.0f, -70.0f}, {300.0f, 60.0f}}, 36);
        coins("CoinsText", reset_box, {centre, {130.0f, -70.0f}, {240.0f, 60.0f}}, 40);
        opens("NoBtn", reset_box, "KEEP", {centre, {-200.0f, -190.0f}, {320.0f, 95.0f}}, grey,
              reset, false);
        // opens() has already added the click and the hiding of the dialog; the reset itself is
        // chained on as the third listener of the returned button.
        opens("YesBtn", reset_box, "RESET", {centre, {200.0f, -190.0f}, {320.0f, 95.0f}},
              frontend_ui::warning_red, reset, false)
            ->on_click.add_listener(eng::persistent_call(m_, actions::ResetSaveData));

        ui_build::text("Question", exit_box, "Leave the game now?",
                       {centre, {0.0f, 20.0f}, {800.0f, 80.0f}}, 40);
        opens("NoBtn", exit_box, "NO", {centre, {-180.0f, -140.0f}, {300.0f, 95.0f}}, grey, exit,
              false);
        // Unlike NO, this does not hide the dialog: after the click it only calls the menu's
        // "Exit".
        button("YesBtn", exit_box, "YES", {centre, {180.0f, -140.0f}, {300.0f, 95.0f}},
               frontend_ui::warning_red, "Exit");
        // The round close control in the corner, as the ads and the HUD draw it.
        eng::Button* close = ui_build::icon_button(
            "CloseBtn", exit_box, "Close", "", {{1.0f, 1.0f}, {-20.0f, -20.0f}, {96.0f, 96.0f}});
        // The icon button does not come from this builder's button() helper, so the click and the
        // hiding are added by hand. It does the same as NO.
        close->on_click.add_listener(eng::persistent_call(click_, actions::Play));
        close->on_click.add_listener(eng::set_active_call(exit, false));
    }

  private:
    // The offer control under the music switch and the wall it opens: a rewarded video that
    // takes the banner away for the rest of the visit.
    void offer_wall(GameObject* header, GameObject* canvas) {
        const eng::Color grey{0.2f, 0.23f, 0.3f, 0.92f};
        const Vector2 top_right{1.0f, 1.0f};
        // The component gets an object of its own instead of sitting on the panel, so hiding the
        // panel leaves the component's object active.
        auto* wall = GameObject::create("OfferWall")->add_component<Zorva_OfferWall>();
        GameObject* box =
            frontend_ui::dialog("OfferWallPanel", canvas, "Free offer", {1000.0f, 560.0f}, true);
        GameObject& panel = box->transform().parent()->game_object();
        wall->OfferWall = &panel;
        // No operation is passed here or for the two buttons in the box, because button() would
        // bind it to the menu while these calls belong to the wall. The control spans -710 to -410
        // from the right edge, 30 short of the music switch, which starts at -380.
        eng::Button* offer =
            button("OfferWallBtn", header, "FREE OFFER",
                   {top_right, {-560.0f, -190.0f}, {300.0f, 64.0f}}, {0.14f, 0.42f, 0.62f, 0.95f});
        offer->on_click.add_listener(eng::persistent_call(*wall, actions::ShowOfferWall));
        wall->OfferButton = &offer->game_object();
        ui_build::text("Offer", box,
                       "Watch one short video and the ad banner leaves you alone for the rest "
                       "of this visit.",
                       {centre, {0.0f, 40.0f}, {860.0f, 130.0f}}, 36);
        button("CloseBtn", box, "LATER", {centre, {-200.0f, -170.0f}, {320.0f, 95.0f}}, grey)
            ->on_click.add_listener(eng::persistent_call(*wall, actions::HideOfferWall));
        button("WatchBtn", box, "WATCH VIDEO", {centre, {200.0f, -170.0f}, {320.0f, 95.0f}},
               frontend_ui::play_green)
            ->on_click.add_listener(eng::persistent_call(*wall, actions::ShowRewardedVideo));
    }

    Zorva_MainMenu& m_;
    eng::AudioSource& click_;
};

}  // namespace

void build_MainMenu(eng::Scene&) {
    // Needs a name: it then lives until the function returns and spans the whole build, where an
    // unnamed temporary would end on this line.
    eng::Construction batch;
    build_backdrop();
    GameObject* controller = GameObject::create("MainMenu");
    auto* menu = controller->add_component<Zorva_MainMenu>();
    menu->NextScene = Scenes::LevelSelection;
    const FrontendLinks links = FrontendLinks::Load();
    menu->RateUsLink = links.storeAppPage;
    menu->MoreGamesLink = links.developerPage;
    frontend_ui::scene_services();
    eng::AudioSource& click = frontend_ui::menu_sounds("Menu");
    GameObject* canvas = frontend_ui::canvas("Canvas");
    MenuBuilder(*menu, click).build(canvas);
    // Beside the coin balance in the top row; the store is drawn over the menu's dialogs.
    GameObject* header = &canvas->transform().find("Header")->game_object();
    // "Buttons", like "Header" above, is a name given in MenuBuilder::build. Both lookups are
    // dereferenced at once, so renaming a panel there means changing it here too.
    build_daily_rewards(canvas, &canvas->transform().find("Buttons")->game_object(), *menu, click,
                        load_daily_reward_calendar());
    // Left of the wallet in the same row: the button spans -550 to -450 from the right edge and
    // the wallet begins at -420.
    eng::Button* store =
        store_button(header, {{1.0f, 1.0f}, {-500.0f, -80.0f}, {100.0f, 100.0f}}, click);
    // Added to the canvas after the dialogs, which is what puts the store above them. The button
    // was made earlier, in the header, so the two are joined only once both exist.
    Zorva_StoreManager& shop = build_store_overlay(canvas, click);
    opens_store(*store, shop);
    menu->Store = &shop;
    build_main_menu_settings(*menu, canvas);
    frontend_ui::toast();
    build_framerate_counter(framerate_counter_places::lower_right);
    place_ad_safe_area();
}

// Only the function is handed over here; nothing is built yet. Name and build index come from the
// same enumerator, so they cannot drift apart.
void register_MainMenu(eng::World& world) {
    world.register_scene(std::string(scene_name(Scenes::MainMenu)),
                         static_cast<int>(Scenes::MainMenu), build_MainMenu);
}
