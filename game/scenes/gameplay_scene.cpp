#include "game/scenes/gameplay_scene.hpp"

#include <map>

#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/content/coin_pickup.hpp"
#include "game/content/finish_point.hpp"
#include "game/content/gameplay_prefabs.hpp"
#include "game/content/health_pickup.hpp"
#include "game/content/hud_icons.hpp"
#include "game/content/level_enemies.hpp"
#include "game/content/open_world.hpp"
#include "game/content/sky_presets.hpp"
#include "game/content/sound_bank.hpp"
#include "game/content/surface_library.hpp"
#include "game/content/traffic_car.hpp"
#include "game/content/water_surface.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/scenes.hpp"
#include "game/core/zorva_demo.hpp"
#include "game/level/music_intensity.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_health_sounds.hpp"
#include "game/player/snake_controller.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/scenes/ad_safe_area_ui.hpp"
#include "game/scenes/form_controls.hpp"
#include "game/scenes/framerate_counter_ui.hpp"
#include "game/scenes/frontend_ui.hpp"
#include "game/scenes/gameplay_damage_hud.hpp"
#include "game/scenes/gameplay_level_intro.hpp"
#include "game/scenes/gameplay_navmesh.hpp"
#include "game/scenes/gameplay_open_world.hpp"
#include "game/scenes/gameplay_outcome_ui.hpp"
#include "game/scenes/gameplay_survival.hpp"
#include "game/scenes/gameplay_tutorial.hpp"
#include "game/scenes/gameplay_world.hpp"
#include "game/scenes/hud_popup.hpp"
#include "game/scenes/landing_shock.hpp"
#include "game/scenes/power_attack_cooldown.hpp"
#include "game/scenes/robot_combat_controls.hpp"
#include "game/scenes/ui_build.hpp"
#include "game/services/firebase_analytics.hpp"

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

namespace {

const eng::MeshPtr& mesh_of(const std::string& shape) {
    static const std::map<std::string, eng::MeshPtr> meshes = {
        {"box", eng::make_box()},           {"sphere", eng::make_sphere()},
        {"cylinder", eng::make_cylinder()}, {"capsule", eng::make_capsule()},
        {"plane", eng::make_plane()},
    };
    auto it = meshes.find(shape);
    return it != meshes.end() ? it->second : meshes.at("box");
}

// Materials by colour, shared by the props of one scene.
class Palette {
  public:
    eng::MaterialPtr of(const eng::Color& c) {
        eng::MaterialPtr& m = materials_[c.to_hex()];
        if (!m)
            m = surface_material("Concrete", "Prop " + c.to_hex(), c);
        return m;
    }

  private:
    std::map<std::string, eng::MaterialPtr> materials_;
};

GameObject* make_shape(const std::string& name, const std::string& shape, GameObject* parent,
                       const Vector3& position, const Vector3& scale, eng::MaterialPtr material) {
    GameObject* obj = GameObject::create(name, parent);
    obj->transform().set_local_position(position);
    obj->transform().set_local_scale(scale);
    obj->add_component<eng::MeshFilter>()->set_mesh(mesh_of(shape));
    obj->add_component<eng::MeshRenderer>()->set_shared_material(std::move(material));
    return obj;
}

eng::AudioSource* add_source(GameObject* obj, const eng::AudioClipPtr& clip, bool loop,
                             bool play_on_awake, eng::AudioBus bus) {
    eng::AudioSource* s = obj->add_component<eng::AudioSource>();
    s->clip = clip;
    s->bus = bus;
    if (bus == eng::AudioBus::music)
        s->set_priority(0);  // the last voice to give way
    s->set_loop(loop);
    s->play_on_awake = play_on_awake;
    return s;
}

std::vector<eng::MaterialPtr> sky_materials() {
    std::vector<eng::MaterialPtr> skies;
    for (const SkyPreset& p : sky_presets())
        skies.push_back(p.material);
    return skies;
}

// ---------------------------------------------------------------------------------------------
// The screen

class HudBuilder {
  public:
    explicit HudBuilder(Game_Dialogues& d) : d_(d) {
        canvas_ = eng::create_ui_object("Canvas");
        canvas_->add_component<eng::Canvas>();
        canvas_->get_component<eng::RectTransform>()->size_delta = {1920.0f, 1080.0f};
    }

    GameObject* canvas() const { return canvas_; }

    GameObject* panel(const char* name, GameObject* parent, bool active,
                      Vector2 anchor = {0.5f, 0.5f}, Vector2 position = {0.0f, 0.0f},
                      Vector2 size = {0.0f, 0.0f}) {
        return ui_build::panel(name, parent ? parent : canvas_, active, {anchor, position, size});
    }

    eng::Text* text(const char* name, GameObject* parent, const std::string& content,
                    Vector2 anchor, Vector2 position, Vector2 size, int font_size = 36) {
        return ui_build::text(name, parent ? parent : canvas_, content, {anchor, position, size},
                              font_size);
    }

    // A full-screen dialog over a dimmed backdrop, hidden at start.
    GameObject* dialog(const char* name) {
        GameObject* d = panel(name, nullptr, false);
        ui_build::backdrop(d);
        return d;
    }

    eng::Image* image(const char* name, GameObject* parent, eng::Color color, Vector2 anchor,
                      Vector2 position, Vector2 size) {
        return ui_build::image(name, parent ? parent : canvas_, color, {anchor, position, size});
    }

    void build() {
        const Vector2 top{0.5f, 1.0f};
        const Vector2 centre{0.5f, 0.5f};
        hud_ = panel("HUD", nullptr, true);
        d_.Timer = panel("Timer", hud_, false, top, {0.0f, -60.0f}, {240.0f, 80.0f});
        d_.Timer_txt = text("Timer_txt", d_.Timer.get(), "00:00", centre, {}, {240.0f, 80.0f}, 48);
        eng::Image* health = image("PlayerHealth", hud_, {0.2f, 0.85f, 0.3f, 1.0f}, {0.0f, 1.0f},
                                   {220.0f, -50.0f}, {400.0f, 36.0f});
        health->type = eng::ImageType::filled;
        health->fill_method = eng::FillMethod::horizontal;
        d_.PlayerHealth = health;
        eng::Image* coin = image("CoinIcon", hud_, {1.0f, 0.8f, 0.15f, 1.0f}, {1.0f, 1.0f},
                                 {-250.0f, -50.0f}, {52.0f, 52.0f});
        coin->sprite = hud_icons::get("Coin");
        d_.pickedCoins =
            text("pickedCoins", hud_, "0", {1.0f, 1.0f}, {-115.0f, -50.0f}, {200.0f, 60.0f});
        d_.pickedCoins->alignment = eng::TextAnchor::middle_left;
        d_.careerMode_objectives_panel = panel("careerMode_objectives_panel", hud_, true,
                                               {0.0f, 1.0f}, {260.0f, -150.0f}, {480.0f, 140.0f});
        GameObject* career = d_.careerMode_objectives_panel.get();
        d_.objective_completed =
            text("objective_completed", career, "0/0", top, {0.0f, -30.0f}, {480.0f, 50.0f});
        d_.InstructionText =
            text("InstructionText", career, "", top, {0.0f, -95.0f}, {480.0f, 70.0f}, 28);
        d_.serivivalMode_objects_panel = panel("serivivalMode_objects_panel", hud_, false,
                                               {0.0f, 1.0f}, {260.0f, -150.0f}, {480.0f, 140.0f});
        text("ScoreText", d_.serivivalMode_objects_panel.get(), "Score 0", centre, {},
             {480.0f, 60.0f});
        d_.healthFullMsg =
            panel("healthFullMsg", hud_, false, centre, {0.0f, 200.0f}, {600.0f, 80.0f});
        text("HealthFullText", d_.healthFullMsg.get(), "Health is already full", centre, {},
             {600.0f, 80.0f});
        add_popup_animation(*d_.healthFullMsg, "healthFull_msg", 2.0f);

        d_.levelStart_instructionsObjective_panel = panel(
            "levelStart_instructionsObjective_panel", nullptr, false, centre, {}, {900.0f, 300.0f});
        d_.levelStart_instructionsObjective_text =
            text("levelStart_instructionsObjective_text",
                 d_.levelStart_instructionsObjective_panel.get(), "", centre, {}, {860.0f, 260.0f});

        d_.LevelComplete = dialog("LevelComplete");
        text("Title", d_.LevelComplete.get(), "LEVEL COMPLETE", top, {0.0f, -150.0f},
             {900.0f, 120.0f}, 72);
        d_.EarnedCoins = text("EarnedCoins", d_.LevelComplete.get(), "0", centre, {0.0f, 80.0f},
                              {400.0f, 60.0f});
        d_.RewardText =
            text("RewardText", d_.LevelComplete.get(), "0", centre, {0.0f, 0.0f}, {400.0f, 60.0f});
        d_.TotalRewardText = text("TotalRewardText", d_.LevelComplete.get(), "0", centre,
                                  {0.0f, -80.0f}, {400.0f, 60.0f});
        d_.FinalComplete = dialog("FinalComplete");
        text("Title", d_.FinalComplete.get(), "ALL LEVELS COMPLETE", centre, {}, {1200.0f, 120.0f},
             72);

        d_.LevelFailed = dialog("LevelFailed");
        text("Title", d_.LevelFailed.get(), "LEVEL FAILED", top, {0.0f, -150.0f}, {900.0f, 120.0f},
             72);
        d_.ReasonObject = panel("ReasonObject", d_.LevelFailed.get(), false, centre, {0.0f, 120.0f},
                                {800.0f, 200.0f});
        d_.GameOverLogo = image("GameOverLogo", d_.ReasonObject.get(), eng::colors::white,
                                {0.0f, 0.5f}, {100.0f, 0.0f}, {160.0f, 160.0f});
        d_.GameOverText = text("GameOverText", d_.ReasonObject.get(), "", {1.0f, 0.5f},
                               {-300.0f, 0.0f}, {560.0f, 160.0f});
        d_.FailRewardText = text("FailRewardText", d_.LevelFailed.get(), "00", centre,
                                 {0.0f, -60.0f}, {400.0f, 60.0f});
        d_.FailTotalRewardText = text("FailTotalRewardText", d_.LevelFailed.get(), "0", centre,
                                      {0.0f, -140.0f}, {400.0f, 60.0f});

        d_.GameExit = dialog("GameExit");
        text("Question", d_.GameExit.get(), "Leave the level?", centre, {}, {900.0f, 120.0f});
        d_.PauseMenu = dialog("PauseMenu");
        text("Title", d_.PauseMenu.get(), "PAUSED", top, {0.0f, -90.0f}, {900.0f, 120.0f}, 72);
        d_.HelpScreen = dialog("HelpScreen");
        d_.LoadingScreen = dialog("LoadingScreen");
        text("Loading", d_.LoadingScreen.get(), "LOADING...", centre, {}, {900.0f, 120.0f}, 72);
    }

    GameObject* hud() const { return hud_; }

  private:
    Game_Dialogues& d_;
    GameObject* canvas_ = nullptr;
    GameObject* hud_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Levels

GameObject* make_place(const std::string& name, GameObject* parent, const AuthoredPlace& place) {
    GameObject* obj = GameObject::create(name, parent);
    obj->transform().set_local_position(place.position);
    obj->transform().set_local_rotation(eng::euler(place.rotation));
    return obj;
}

Level_Data build_level(const AuthoredLevel& a, int number, GameObject* levels_root,
                       Palette& palette) {
    Level_Data L;
    GameObject* root = GameObject::create("Level " + std::to_string(number), levels_root);
    L.LevelObject = root;
    for (const AuthoredProp& p : a.LevelObject) {
        GameObject* prop =
            make_shape(p.name, p.shape, root, p.place.position, p.scale, palette.of(p.color));
        prop->transform().set_local_rotation(eng::euler(p.place.rotation));
    }
    int index = 0;
    for (const AuthoredItem& item : a.Items) {
        ++index;
        const bool coin = item.Item == "coin";
        GameObject* spawn = make_place(fmt::format("SpawnPoint {}", index), root, item.SpawnPoint);
        GameObject* obj =
            eng::instantiate(coin ? coin_prefab : health_prefab, {},
                             eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), &root->transform());
        if (!obj)
            continue;
        obj->set_name(fmt::format("{} {}", coin ? "Coin" : "Health", index));
        L.Items.push_back({obj, spawn});
    }
    place_level_enemies(a.Enemies, *root);
    index = 0;
    for (const AuthoredObjective& o : a.Objectives) {
        ++index;
        Objectives_Info info;
        info.Instruction = o.Instruction;
        if (o.FinishPoint) {
            GameObject* finish =
                eng::instantiate(finish_point_prefab, *o.FinishPoint,
                                 eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), &root->transform());
            if (finish) {
                finish->set_name("FinishPoint " + std::to_string(index));
                finish->set_active(false);
                info.FinishPoint = finish;
            }
        }
        L.Objectives.push_back(std::move(info));
    }
    L.isTimeBased = a.isTimeBased;
    L.Minutes = a.Minutes;
    L.Seconds = a.Seconds;
    L.GiveReward = a.GiveReward;
    L.RewardLevels = a.RewardLevels;
    root->set_active(false);
    return L;
}

}  // namespace

void build_GamePlay_with(eng::Scene&, const std::vector<std::optional<AuthoredLevel>>& levels) {
    eng::Construction batch;
    Palette palette;
    register_gameplay_prefabs(eng::World::current());
    const bool free_mode = GameManager::Instance().freeMode;
    // Read once: the open world's streets also open the town's grass beneath them.
    const OpenWorldLayout open_world = free_mode ? load_open_world() : OpenWorldLayout{};
    const GameplayWorld world = build_gameplay_world(street_footprints(open_world.streets));
    build_gameplay_robot_combat(world);
    build_form_controls(world);
    add_landing_shock(world);
    place_traffic_cars();
    build_water_surface({2.0f, 0.0f, -66.0f}, {8.0f, 4.0f});
    build_survival_arena();
    build_gameplay_navmesh();

    GameObject* controller_obj = GameObject::create("GameController");
    controller_obj->set_tag("GameController");
    auto* c = controller_obj->add_component<Zorva_GameController>();
    c->PreviousScene = Scenes::LevelSelection;
    c->NextScene = Scenes::GamePlay;
    c->PlayableLevels = 40;
    c->ReasonBased = true;
    // One reason per cause, in the order of LossReason.
    c->States = {{hud_icons::get("Robot"), "Your robot was destroyed"},
                 {hud_icons::get("Clock"), "Time is up"},
                 {hud_icons::get("Drop"), "Your robot fell in the water"},
                 {hud_icons::get("Shield"), "You did not survive the waves"}};
    c->GameWinDelay = 2.0f;
    c->GameLooseDelay = 2.0f;
    c->skyBoxes = sky_materials();
    c->tranformhandlerscript = world.forms.switcher;
    c->Player_snake = world.forms.snake->get_component<Snake_Controller>();

    GameObject::create("FirebaseAnalytics")->add_component<FirebaseAnalytics>();
    GameObject::create("ZorvaDemo")->add_component<ZorvaDemo>();

    GameObject* sfx = GameObject::create("SFXController");
    GameObject* music = GameObject::create("BGMusic", sfx);
    // The mode's track, and its layer that rises with the fight.
    const GameManager& gm = GameManager::Instance();
    const std::string track = gm.survivalMode ? "Survival" : gm.freeMode ? "FreeRoam" : "Career";
    c->SFX_Elements.gamePlayMusic =
        add_source(music, game_music(track), true, true, eng::AudioBus::music);
    auto* intensity = music->add_component<MusicIntensity>();
    intensity->base = c->SFX_Elements.gamePlayMusic;
    intensity->layer =
        add_source(music, game_music(track + "Intense"), true, true, eng::AudioBus::music);
    intensity->layer->set_volume(0.0f);
    intensity->level = c;
    c->SFX_Elements.BGMusicLoops = {music};
    // What the timer switches on when time is short: the track's low-time variant.
    GameObject* countdown = GameObject::create("CountDown", sfx);
    intensity->low_time =
        add_source(countdown, game_music(track + "LowTime"), true, true, eng::AudioBus::music);
    intensity->low_time->set_fade(0.0f);
    countdown->set_active(false);
    c->SFX_Elements.CountDown = countdown;
    c->SFX_Elements.gameplayButtonSFX =
        add_source(GameObject::create("ButtonSFX", sfx), game_sound("ButtonClick"), false, false,
                   eng::AudioBus::interface);
    c->SFX_Elements.LevelCompleteSFX = game_music("LevelComplete");
    c->SFX_Elements.LevelFailedSFX = game_music("LevelFailed");

    HudBuilder hud(c->Game_Elements);
    hud.build();
    build_damage_hud(*hud.hud(), *c->Game_Elements.PlayerHealth);
    sfx->add_component<PlayerHealthSounds>()->bar = c->Game_Elements.PlayerHealth;
    GameObject* celebration = GameObject::create("CutScene_Celebration");
    make_shape("Trophy", "capsule", celebration, {0.0f, 2.0f, 6.0f}, {1.0f, 1.0f, 1.0f},
               palette.of({1.0f, 0.85f, 0.2f, 1.0f}));
    celebration->set_active(false);
    c->CutScene_Celebration = celebration;
    c->CutScene_disablingObjects = {hud.hud(), GameObject::find("TouchControls")};
    build_GamePlay_outcome_ui(*c, hud.hud());
    build_survival_waves(world.forms.switcher, *c->Game_Elements.serivivalMode_objects_panel);
    build_framerate_counter(framerate_counter_places::beside_play_display);

    build_level_intro(*c);
    if (auto* pc = world.robot->get_component<PlayerController>())
        add_power_attack_cooldown(*pc);
    if (free_mode)
        build_open_world(*c, *hud.canvas(), open_world);

    GameObject* levels_root = GameObject::create("Levels");
    c->Levels.resize(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i])
            c->Levels[i] = build_level(*levels[i], static_cast<int>(i) + 1, levels_root, palette);
    build_tutorial(*c, *hud.canvas(), world.forms.switcher);
    frontend_ui::toast();
    place_ad_safe_area();
}

void build_GamePlay(eng::Scene& scene) {
    // Free mode's levels are its missions: mission n is entry n - 1.
    build_GamePlay_with(
        scene, GameManager::Instance().freeMode ? load_free_missions() : load_level_list());
}

void register_GamePlay(eng::World& world) {
    world.register_scene(std::string(scene_name(Scenes::GamePlay)), gameplay_build_index,
                         build_GamePlay);
}
