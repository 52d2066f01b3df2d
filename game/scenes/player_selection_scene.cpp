/*
 * Builds the robot selection scene and registers its builder with the world. The turntable comes
 * first, because fill_robots parents a display model to it for each robot skin and records that
 * robot's figures in the Zorva_PlayerSelection component. SelectionBuilder then creates the
 * controls, binds them to that component by operation name and stores the objects in its
 * Selection_UI, through which the selection reaches them. The turntable's KeepBetweenControls is
 * added last, since it needs the two arrows that SelectionBuilder has stored there.
 */
#include "game/scenes/player_selection_scene.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/camera/keep_between_controls.hpp"
#include "game/camera/object_rotator.hpp"
#include "game/content/hud_icons.hpp"
#include "game/content/robot_display.hpp"
#include "game/content/robot_skin_lists.hpp"
#include "game/content/showroom.hpp"
#include "game/core/game_names.hpp"
#include "game/core/scenes.hpp"
#include "game/frontend/zorva_not_enough_coins.hpp"
#include "game/frontend/zorva_player_selection.hpp"
#include "game/frontend/zorva_store_manager.hpp"
#include "game/scenes/ad_safe_area_ui.hpp"
#include "game/scenes/framerate_counter_ui.hpp"
#include "game/scenes/frontend_ui.hpp"
#include "game/scenes/store_overlay.hpp"

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;
using ui_build::Place;

namespace {

using ui_build::centre;
// Shared by the two controls that lead to a purchase, BUY and UNLOCK ALL ROBOTS.
const eng::Color buy_gold{0.72f, 0.5f, 0.08f, 0.95f};
// The stats panel: its centre from the right edge, and its size.
constexpr float stats_right = 300.0f;
// With its centre 300 from the edge and a width of 500, the panel covers 50 to 550 from the right.
// The next arrow's place is worked out from the same constants, so it moves along when they
// change.
constexpr Vector2 stats_size{500.0f, 460.0f};

// The showroom's turntable, turning the twelve display models (all hidden until the selection
// shows one).
GameObject* build_turntable() {
    GameObject* stand = build_showroom(showroom_views::player_selection);
    // The rotator is on the stand, not on a robot. The models are its children and turn with it,
    // so a robot that is paged in stands at the angle the last one had reached.
    auto* turn = stand->add_component<ObjectRotator>();
    turn->RotateAxis = Axis::Y;
    turn->RotarSpeed = 22.0f;
    turn->rotateDegree = 200.0f;  // the front three-quarters first
    return stand;
}

// The robots from assets/robots/: their figures, prices and display models, and every texture
// and colour list indexed by robot index.
void fill_robots(Zorva_PlayerSelection& s, GameObject* stand) {
    const std::vector<RobotSkin>& skins = robot_skins();
    // The index c identifies a robot throughout: it picks the skin and the display model, names
    // the object ("Robot0", "Robot1" and so on) and equals the robot's place in Players.
    for (int c = 0; c < static_cast<int>(skins.size()); ++c) {
        const RobotSkin& skin = skins[static_cast<std::size_t>(c)];
        GameObject* model = build_robot_display(c, "Robot" + std::to_string(c), stand);
        model->transform().set_local_position({0.0f, turntable_top, 0.0f});
        add_turntable_shadow(*model);
        // The models share one spot on the turntable, so two active at once would stand inside
        // each other.
        model->set_active(false);
        PlayerAttributes robot;
        robot.Name = skin.name;
        robot.Info = skin.info;
        robot.PlayerObject = model;
        robot.Speed = skin.Speed;
        robot.Handling = skin.Handling;
        robot.Acceleration = skin.Acceleration;
        // Robot 0 starts unlocked, so there is something to play without buying; index 1 and up
        // start locked.
        robot.Locked = c != 0;
        robot.Price_Coins = skin.Price_Coins;
        // Appending in loop order is what keeps Players[c] matched to skin c. The record is moved
        // from here and not used again.
        s.Players.push_back(std::move(robot));
    }
    fill_robot_skin_lists(s);
}

// Creates the controls and wires them to the selection. It keeps only references, and the
// listeners bind the selection, the store and the sound source, so the builder itself can be a
// temporary.
class SelectionBuilder {
  public:
    SelectionBuilder(Zorva_PlayerSelection& s, eng::AudioSource& click) : s_(s), click_(click) {}

    void build(GameObject* canvas) {
        // A reference, not a copy: what is assigned through `ui` lands in the component itself.
        Selection_Elements& ui = s_.Selection_UI;
        // The screen's controls in one full-screen panel, which keeps clear of the banner strip.
        GameObject* screen = ui_build::panel("Selection", canvas, true);
        eng::Text* title = ui_build::text("Title", screen, "CHOOSE YOUR ROBOT",
                                          {{0.5f, 1.0f}, {-40.0f, -55.0f}, {900.0f, 90.0f}}, 52);
        title->font_style = eng::FontStyle::bold;
        title->color = frontend_ui::gold;
        icon("BackBtn", screen, "Back", {{0.0f, 1.0f}, {110.0f, -70.0f}, {120.0f, 120.0f}},
             "BackBtn");
        ui.coinstext =
            frontend_ui::coin_wallet(screen, {{1.0f, 1.0f}, {-230.0f, -70.0f}, {380.0f, 96.0f}});
        eng::Button* store =
            store_button(screen, {{1.0f, 1.0f}, {-500.0f, -70.0f}, {100.0f, 100.0f}}, click_);

        // The pager either side of the robot: the previous arrow from the left edge, the next
        // one just left of the stats panel, so neither meets it on any screen; the turntable
        // keeps the robot midway between them.
        ui.PrevBtn = &icon("PrevBtn", screen, "Left",
                           {{0.0f, 0.5f}, {420.0f, 0.0f}, {140.0f, 140.0f}}, "Previous")
                          ->game_object();
        // The offset works out as -300 - 250 - 100 = -650. At 140 wide the arrow reaches from -720
        // to -580, which leaves 30 before the panel's edge at -550.
        ui.NextBtn = &icon("NextBtn", screen, "Right",
                           {{1.0f, 0.5f},
                            {-stats_right - stats_size.x / 2.0f - 100.0f, 0.0f},
                            {140.0f, 140.0f}},
                           "Next")
                          ->game_object();
        stats(screen);
        // The store goes on the canvas, after the "Selection" panel, so it draws over that panel's
        // controls, even those added to the panel later. It has to exist before controls(), which
        // binds UNLOCK ALL ROBOTS to it.
        Zorva_StoreManager& shop = build_store_overlay(canvas, click_);
        s_.Store = &shop;
        opens_store(*store, shop);
        controls(screen, shop);
        // The dialog BUY opens when the balance is short is the store's; the robot stands on
        // the turntable again when it closes.
        Zorva_NotEnoughCoins& coins = *shop.NotEnoughCoins;
        // The selection gets the store's own dialog instead of a second one. This relies on
        // build_store_overlay having set NotEnoughCoins, which is dereferenced just above.
        ui.NotEnoughCoins = coins.Dialog;
        coins.onClosed.add_listener(eng::persistent_call(s_, actions::close_dialog_coins));
        // Follows the store on the canvas, so the loading screen covers the store as well as the
        // controls.
        loading_screen(canvas);
        frontend_ui::toast();
    }

  private:
    // `op` is looked up on the selection. A button whose action belongs to another object passes
    // nullptr, gets just the click, and has its listener added by the caller.
    eng::Button* button(const char* name, GameObject* parent, const char* label, const Place& place,
                        eng::Color color, const char* op, int size = 44) {
        eng::Button* b = frontend_ui::button(name, parent, label, place, color, size);
        b->on_click.add_listener(eng::persistent_call(click_, actions::Play));
        if (op)
            b->on_click.add_listener(eng::persistent_call(s_, op));
        return b;
    }
    // Here `op` is required: unlike button(), this binds it without a null check.
    eng::Button* icon(const char* name, GameObject* parent, const char* glyph, const Place& place,
                      const char* op) {
        eng::Button* b = ui_build::icon_button(name, parent, glyph, "", place);
        b->on_click.add_listener(eng::persistent_call(click_, actions::Play));
        b->on_click.add_listener(eng::persistent_call(s_, op));
        return b;
    }

    // The robot's name, description and three bars in a panel on the right.
    void stats(GameObject* canvas) {
        eng::Image* panel = ui_build::image("Stats", canvas, {0.05f, 0.07f, 0.13f, 0.8f},
                                            {{1.0f, 0.5f}, {-stats_right, 0.0f}, stats_size});
        GameObject* p = &panel->game_object();
        eng::Text* name =
            ui_build::text("Name", p, "", {{0.5f, 1.0f}, {0.0f, -35.0f}, {460.0f, 60.0f}}, 44);
        name->font_style = eng::FontStyle::bold;
        name->color = frontend_ui::gold;
        name->alignment = eng::TextAnchor::middle_left;
        eng::Text* info =
            ui_build::text("Info", p, "", {{0.5f, 1.0f}, {0.0f, -120.0f}, {460.0f, 100.0f}}, 20);
        info->alignment = eng::TextAnchor::upper_left;
        // Both texts are created empty; they are stored here for the selection to write the shown
        // robot's name and description into.
        s_.Selection_UI.NameText = name;
        s_.Selection_UI.InfoText = info;
        // `field` refers to the component's own image reference, so the loop below can create a
        // bar and store it in the right place, for example the SPEED image in Speed_Bar.
        struct Bar {
            const char* label;
            eng::Ref<eng::Image>& field;
            eng::Color color;
        };
        Selection_Elements& ui = s_.Selection_UI;
        const Bar bars[] = {{"SPEED", ui.Speed_Bar, {0.3f, 0.72f, 0.95f, 1.0f}},
                            {"HANDLING", ui.Handling_Bar, {0.3f, 0.8f, 0.4f, 1.0f}},
                            {"ACCELERATION", ui.Acceleration_Bar, {0.98f, 0.55f, 0.18f, 1.0f}}};
        // Heights are measured from the panel's centre. The bars land at -20, -110 and -200, each
        // with its label 40 higher. The last bar's lower edge is at -215, 15 above the panel's
        // bottom at -230, so a fourth would not fit without a taller panel.
        float y = -20.0f;
        for (const Bar& b : bars) {
            eng::Text* label = ui_build::text(std::string(b.label) + "Label", p, b.label,
                                              {centre, {0.0f, y + 40.0f}, {460.0f, 50.0f}}, 34);
            label->alignment = eng::TextAnchor::middle_left;
            label->font_style = eng::FontStyle::bold;
            ui_build::image(std::string(b.label) + "Back", p, {1.0f, 1.0f, 1.0f, 0.12f},
                            {centre, {0.0f, y}, {460.0f, 30.0f}});
            // Same place as the faint track, but created after it, so the track shows only where
            // the bar is not filled. The image keeps its full 460 width; the filled type makes the
            // fill amount decide how much of it appears.
            eng::Image* fill = ui_build::image(std::string(b.label) + "Bar", p, b.color,
                                               {centre, {0.0f, y}, {460.0f, 30.0f}});
            fill->type = eng::ImageType::filled;
            fill->fill_method = eng::FillMethod::horizontal;
            b.field = fill;
            y -= 90.0f;
        }
    }

    // Play or buy with the price under the robot, and the store's offer of every robot.
    void controls(GameObject* canvas, Zorva_StoreManager& shop) {
        Selection_Elements& ui = s_.Selection_UI;
        const Vector2 bottom{0.5f, 0.0f};
        // PLAY shares its space with BUY and the price: it spans -410 to 50 from the middle, BUY
        // -500 to -180 and the price -160 to 160. They would cover each other if shown together,
        // so the selection is given each object to switch.
        ui.playbutton =
            &button("PlayBtn", canvas, "PLAY", {bottom, {-180.0f, 130.0f}, {460.0f, 130.0f}},
                    frontend_ui::play_green, "PlayLevel", 64)
                 ->game_object();
        eng::Button* buy =
            button("BuyBtn", canvas, "BUY", {bottom, {-340.0f, 130.0f}, {320.0f, 130.0f}}, buy_gold,
                   "Buy_Button", 60);
        ui.buybutton = &buy->game_object();
        // A padlock before BUY, so a locked robot reads as locked.
        eng::Image* lock = ui_build::image("Lock", &buy->game_object(), eng::colors::white,
                                           {{0.0f, 0.5f}, {58.0f, 0.0f}, {64.0f, 64.0f}});
        lock->sprite = hud_icons::get("Lock");
        lock->raycast_target = false;
        // The padlock takes up 26 to 90 from the button's left edge, so the label moves 30 to the
        // right to make room. The label is found by its child name "Text" and used without a null
        // check.
        buy->game_object()
            .transform()
            .find("Text")
            ->game_object()
            .get_component<eng::RectTransform>()
            ->anchored_position.x = 30.0f;
        eng::Image* badge = ui_build::image("BuyPrice", canvas, {0.0f, 0.0f, 0.0f, 0.6f},
                                            {bottom, {0.0f, 130.0f}, {320.0f, 110.0f}});
        eng::Text* price = ui_build::text("Price", &badge->game_object(), "0",
                                          {centre, {35.0f, 0.0f}, {220.0f, 90.0f}}, 56);
        price->font_style = eng::FontStyle::bold;
        price->color = frontend_ui::gold;
        eng::Image* coin = ui_build::image("Coin", &badge->game_object(), frontend_ui::gold,
                                           {{0.0f, 0.5f}, {55.0f, 0.0f}, {64.0f, 64.0f}});
        coin->sprite = hud_icons::get("Coin");
        // The price is a sibling of BUY, not its child, so hiding the button does not hide the
        // price; both have to be switched.
        ui.buyprice = &badge->game_object();

        eng::Button* unlock =
            button("UnlockAllBtn", canvas, "UNLOCK ALL ROBOTS",
                   {{1.0f, 0.0f}, {-270.0f, 60.0f}, {460.0f, 84.0f}}, buy_gold, nullptr, 34);
        // The item's name is bound into the call and passed to the store's ShowItem on each press.
        // It must match the name the store uses for that offer.
        unlock->on_click.add_listener(
            eng::persistent_call(shop, actions::ShowItem, std::string("unlock all robots")));
        ui.Unlock_All_Players_btn = &unlock->game_object();
    }

    void loading_screen(GameObject* canvas) {
        // The overlay comes back as three parts, which go to the selection so it can show the
        // screen and update the bar and the percentage while the next scene loads.
        const frontend_ui::LoadingOverlay overlay = frontend_ui::loading_overlay(canvas, true);
        s_.progressBarAmount_ = overlay.percentage;
        s_.Selection_UI.FillBar = overlay.bar;
        s_.Selection_UI.LoadingScreen = overlay.screen;
    }

    Zorva_PlayerSelection& s_;
    eng::AudioSource& click_;
};

}  // namespace

void build_PlayerSelection(eng::Scene&) {
    // Held in a named variable so that it lasts until the function returns, with the whole scene
    // built inside its lifetime.
    eng::Construction batch;
    GameObject* stand = build_turntable();
    GameObject* controller = GameObject::create("PlayerSelection");
    auto* selection = controller->add_component<Zorva_PlayerSelection>();
    selection->PreviousScene = Scenes::LevelSelection;
    selection->NextScene = Scenes::GamePlay;
    fill_robots(*selection, stand);
    frontend_ui::scene_services();
    SelectionBuilder(*selection, frontend_ui::menu_sounds("PlayerSelection")).build(frontend_ui::canvas("Canvas"));
    // Has to come after SelectionBuilder's build: PrevBtn and NextBtn are set there, and both are
    // dereferenced here.
    auto* keep = stand->add_component<KeepBetweenControls>();
    keep->Left = selection->Selection_UI.PrevBtn->get_component<eng::RectTransform>();
    keep->Right = selection->Selection_UI.NextBtn->get_component<eng::RectTransform>();
    build_framerate_counter(framerate_counter_places::lower_right);
    place_ad_safe_area();
}

// Hands over the builder without running it, with the scene's name and build index both taken from
// the same enumerator.
void register_PlayerSelection(eng::World& world) {
    world.register_scene(std::string(scene_name(Scenes::PlayerSelection)),
                         static_cast<int>(Scenes::PlayerSelection), build_PlayerSelection);
}
