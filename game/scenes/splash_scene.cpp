/*
 * Builds the splash scene in code and registers its builder with the world. The controller
 * component gets the next scene, the wait and the music first, then the service objects are made,
 * and the canvas is filled from back to front: sky, robot, title, tagline, loading bar. The bar is
 * handed to the controller once it is set up, which ties the picture to the wait.
 */
#include "game/scenes/splash_scene.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/scenes.hpp"
#include "game/frontend/zorva_splash_screen.hpp"
#include "game/scenes/ad_safe_area_ui.hpp"
#include "game/scenes/frontend_ui.hpp"
#include "game/services/admob_ads_controller.hpp"
#include "game/services/firebase_analytics.hpp"
#include "game/services/unity_ads_controller.hpp"

using eng::GameObject;
using eng::Vector2;

namespace {

using ui_build::centre;

// A standing robot in blocks, facing the player, its visor lit: position and size of each part
// (reference pixels from the screen's centre), mirrored parts given once with a positive x.
struct Part {
    const char* name;
    Vector2 position;
    Vector2 size;
    bool mirrored;
};
// Neighbours overlap a little so that no gap shows, and the single opaque colour hides the
// overlap: the chest reaches down to -70 and the waist up to -65.
constexpr Part robot_parts[] = {
    {"Antenna", {0.0f, 345.0f}, {14.0f, 60.0f}, false},
    {"Head", {0.0f, 255.0f}, {180.0f, 140.0f}, false},
    {"Neck", {0.0f, 170.0f}, {70.0f, 40.0f}, false},
    {"Chest", {0.0f, 45.0f}, {440.0f, 230.0f}, false},
    {"Waist", {0.0f, -115.0f}, {270.0f, 100.0f}, false},
    {"Shoulder", {285.0f, 110.0f}, {150.0f, 130.0f}, true},
    {"Arm", {300.0f, -60.0f}, {100.0f, 240.0f}, true},
    {"Fist", {300.0f, -215.0f}, {130.0f, 100.0f}, true},
    {"Leg", {95.0f, -305.0f}, {125.0f, 290.0f}, true},
    {"Foot", {115.0f, -465.0f}, {190.0f, 60.0f}, true},
};

void robot_silhouette(GameObject* parent) {
    const eng::Color shadow{0.02f, 0.025f, 0.05f, 1.0f};
    // Drawn at 85 % and raised, so its feet stand clear of the loading bar.
    const auto place = [](Vector2 position, Vector2 size) {
        // As listed, the feet reach down to -495; scaled and raised, that becomes -350.75. On a
        // canvas 1080 high the box of the LOADING line starts at -400, so they clear it.
        return ui_build::Place{centre, position * 0.85f + Vector2{0.0f, 70.0f}, size * 0.85f};
    };
    GameObject* robot = ui_build::panel("RobotSilhouette", parent, true);
    for (const Part& p : robot_parts) {
        if (!p.mirrored) {
            ui_build::image(p.name, robot, shadow, place(p.position, p.size));
            continue;
        }
        // The sides are the screen's: "LeftArm" is at x -300 before scaling, which is the robot's
        // own right.
        for (const float side : {-1.0f, 1.0f})
            ui_build::image(std::string(side < 0.0f ? "Left" : "Right") + p.name, robot, shadow,
                            place({side * p.position.x, p.position.y}, p.size));
    }
    // Made last, so it is drawn over the head.
    ui_build::image("Visor", robot, frontend_ui::gold, place({0.0f, 265.0f}, {120.0f, 24.0f}));
}

}  // namespace

void build_SplashScreen(eng::Scene&) {
    // Lives until the function returns, so it spans the whole build, including LoadingBar, which
    // is set near the end.
    eng::Construction batch;
    GameObject* controller = GameObject::create("SplashScreen");
    auto* splash = controller->add_component<Zorva_SplashScreen>();
    splash->NextScene = Scenes::MainMenu;
    splash->WaitTime = 2.0f;
    splash->PreparedMusic = "Menu";
    GameObject::create("FirebaseAnalytics")->add_component<FirebaseAnalytics>();
    // Kept for the run from here on: the ads load while the title card shows.
    GameObject::create("AdmobAdsController")->add_component<AdmobAdsController>();
    GameObject::create("UnityAdsController")->add_component<UnityAdsController>();

    GameObject* canvas = frontend_ui::canvas("Canvas");
    eng::Image* sky = ui_build::image("Background", canvas, eng::colors::white, {});
    sky->sprite = eng::Sprite::create(
        "SplashSky", eng::Texture::gradient("SplashSky", 4, 256, {0.62f, 0.26f, 0.12f, 1.0f},
                                            {0.07f, 0.09f, 0.2f, 1.0f}));
    robot_silhouette(canvas);

    const ui_build::Place title_place{centre, {0.0f, 40.0f}, {1600.0f, 320.0f}};
    // Same box size and font size as the title, moved 10 right and 10 down, and made first so the
    // title covers it.
    eng::Text* shade = ui_build::text(
        "TitleShadow", canvas, "ZORVA",
        {centre, title_place.position + Vector2{10.0f, -10.0f}, title_place.size}, 280);
    shade->font_style = eng::FontStyle::bold;
    shade->color = {0.0f, 0.0f, 0.0f, 0.6f};
    eng::Text* title = ui_build::text("Title", canvas, "ZORVA", title_place, 280);
    title->font_style = eng::FontStyle::bold;
    title->color = frontend_ui::gold;
    // The escapes are a middle dot in UTF-8. The space after each one matters: a hex escape would
    // take in a following letter such as C as another digit.
    ui_build::text("Tagline", canvas, "ROBOTS  \xC2\xB7  CARS  \xC2\xB7  SNAKES",
                   {centre, {0.0f, -140.0f}, {1200.0f, 70.0f}}, 44)
        ->color = {1.0f, 0.95f, 0.85f, 1.0f};

    const Vector2 bottom{0.5f, 0.0f};
    ui_build::text("Loading", canvas, "LOADING", {bottom, {0.0f, 115.0f}, {600.0f, 50.0f}}, 32);
    ui_build::image("LoadingBarBack", canvas, {0.0f, 0.0f, 0.0f, 0.55f},
                    {bottom, {0.0f, 70.0f}, {920.0f, 34.0f}});
    eng::Image* bar = ui_build::image("LoadingBar", canvas, frontend_ui::gold,
                                      {bottom, {0.0f, 70.0f}, {900.0f, 20.0f}});
    bar->type = eng::ImageType::filled;
    bar->fill_method = eng::FillMethod::horizontal;
    // Starts empty, inside a back that leaves a rim of 10 at the ends and 7 above and below.
    bar->set_fill_amount(0.0f);
    splash->LoadingBar = bar;
    place_ad_safe_area();
}

void register_SplashScreen(eng::World& world) {
    // The enum's value serves as the build index, so reordering Scenes moves this scene.
    world.register_scene(std::string(scene_name(Scenes::SplashScreen)),
                         static_cast<int>(Scenes::SplashScreen), build_SplashScreen);
}
