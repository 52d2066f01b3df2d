/*
 * Assembles the gameplay scene from a list of levels: the town and robots, the navigation mesh,
 * the controller with its sounds, the HUD and screens, and the levels themselves. build_GamePlay
 * picks the list by mode and build_GamePlay_with does the assembling. The pieces meet in one
 * Zorva_GameController: some steps fill its fields and later ones read them back, so the order of
 * calls matters. Prefabs are registered before they are instantiated, scenery stands before the
 * mesh is baked, and the HUD exists before the parts that draw on it.
 */
#include "game/scenes/gameplay_scene.hpp"

#include <map>

#include <fmt/format.h>

#include "engine/addons/minimap.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/camera/minimap_in_safe_area.hpp"
#include "game/content/coin_pickup.hpp"
#include "game/content/deferred_music.hpp"
#include "game/content/districts.hpp"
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
#include "game/level/destroy_objective.hpp"
#include "game/level/hold_out_objective.hpp"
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
#include "game/scenes/gameplay_hud.hpp"
#include "game/scenes/gameplay_level_intro.hpp"
#include "game/scenes/gameplay_navmesh.hpp"
#include "game/scenes/gameplay_objective_arrow.hpp"
#include "game/scenes/gameplay_open_world.hpp"
#include "game/scenes/gameplay_outcome_ui.hpp"
#include "game/scenes/gameplay_survival.hpp"
#include "game/scenes/gameplay_tutorial.hpp"
#include "game/scenes/gameplay_world.hpp"
#include "game/scenes/landing_shock.hpp"
#include "game/scenes/level_props.hpp"
#include "game/scenes/power_attack_cooldown.hpp"
#include "game/scenes/robot_combat_controls.hpp"
#include "game/scenes/scene_prefab.hpp"
#include "game/services/firebase_analytics.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

// Puts a new source on obj, which can carry several, as BGMusic does with its base track and its
// layer. clip may be null for a source that is also handed to DeferredMusic, as the three music
// sources here are.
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

// Keeps the order of sky_presets(), so a position in skyBoxes means the same sky as that position
// in the presets.
std::vector<eng::MaterialPtr> sky_materials() {
    std::vector<eng::MaterialPtr> skies;
    for (const SkyPreset& p : sky_presets())
        skies.push_back(p.material);
    return skies;
}

// ---------------------------------------------------------------------------------------------
// Levels

GameObject* make_place(const std::string& name, GameObject* parent, const AuthoredPlace& place) {
    GameObject* obj = GameObject::create(name, parent);
    // Both values are local, so an authored place is relative to its parent, which for spawn
    // points is the level's root.
    obj->transform().set_local_position(place.position);
    obj->transform().set_local_rotation(eng::euler(place.rotation));
    return obj;
}

// The hold-out of objective `index`, its raiders standing in the level and counting for nothing.
void add_hold_out(const AuthoredHoldOut& hold, int index, const std::string& instruction,
                  GameObject& root) {
    auto* h = GameObject::create(fmt::format("HoldOut {}", index + 1), &root)
                  ->add_component<HoldOutObjective>();
    // The index counts from 0 and the name from 1: the second objective gets ObjectiveIndex 1 and
    // the name "HoldOut 2".
    h->ObjectiveIndex = index;
    h->Seconds = hold.Seconds;
    h->RaidEvery = hold.RaidEvery;
    h->RaidPoints = hold.RaidPoints;
    h->Instruction = instruction;
    // With no raiders the callback stays unset; its modulo by the list's size would otherwise
    // divide by zero.
    if (hold.Raiders.empty())
        return;
    // The kinds are copied into the callback and `sent` lives inside it, so the turn carries over
    // between calls. With two kinds, the first three calls place kinds 0, 1 and 0 as "Raider 1",
    // "Raider 2" and "Raider 3". The root is held by reference and has to outlive the callback.
    h->raid = [kinds = hold.Raiders, &root, sent = std::size_t{0}](const Vector3& at) mutable {
        const std::string& kind = kinds[sent++ % kinds.size()];
        place_raider(kind, at, root, fmt::format("Raider {}", sent));
    };
}

// The destroy objective of objective `index`: its targets (1-based among the level's enemies)
// count only through it.
void add_destroy(const std::vector<int>& targets, const std::vector<GameObject*>& enemies,
                 int index, const std::string& instruction, GameObject& root) {
    auto* d = GameObject::create(fmt::format("Destroy {}", index + 1), &root)
                  ->add_component<DestroyObjective>();
    d->ObjectiveIndex = index;
    d->Instruction = instruction;
    for (int n : targets) {
        // With five enemies, 1 to 5 are accepted and 5 reads enemies[4]; 0 or 6 is logged and
        // skipped, and the remaining targets are still added.
        if (n < 1 || n > static_cast<int>(enemies.size())) {
            eng::log::errorf("DestroyObjective: objective {} field Destroy: no enemy {}", index + 1,
                             n);
            continue;
        }
        // A null entry in the enemy list is passed over without a message.
        if (GameObject* target = enemies[static_cast<std::size_t>(n - 1)]) {
            count_for_nothing(*target);
            d->Targets.emplace_back(target);
        }
    }
}

// Builds one level under a root of its own and returns the record that the controller keeps. The
// number counts from 1 and is used only to name the root.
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
        // Spawn points and items share this count, so a coin listed third gives "SpawnPoint 3" and
        // "Coin 3". An item that could not be instantiated still uses up its number.
        ++index;
        // Anything other than "coin" becomes a health pickup.
        const bool coin = item.Item == "coin";
        GameObject* spawn = make_place(fmt::format("SpawnPoint {}", index), root, item.SpawnPoint);
        GameObject* obj =
            eng::instantiate(coin ? coin_prefab : health_prefab, {},
                             eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), &root->transform());
        if (!obj)
            continue;
        obj->set_name(fmt::format("{} {}", coin ? "Coin" : "Health", index));
        // The item was instantiated with an empty position; this pair is what ties it to its spawn
        // point.
        L.Items.push_back({obj, spawn});
    }
    // The enemies come before the objectives because the Destroy numbers are looked up in this
    // list.
    const std::vector<GameObject*> enemies = place_level_enemies(a.Enemies, *root);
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
                // A finish point starts switched off, and info carries it to the controller. An
                // objective without one leaves info.FinishPoint unset.
                finish->set_active(false);
                info.FinishPoint = finish;
            }
        }
        // The kinds do not exclude each other: one objective can have a finish point, a hold-out
        // and targets. index - 1 is the position this objective is about to take in L.Objectives.
        if (o.HoldOut)
            add_hold_out(*o.HoldOut, index - 1, o.Instruction, *root);
        if (!o.Destroy.empty())
            add_destroy(o.Destroy, enemies, index - 1, o.Instruction, *root);
        L.Objectives.push_back(std::move(info));
    }
    L.isTimeBased = a.isTimeBased;
    L.Minutes = a.Minutes;
    L.Seconds = a.Seconds;
    L.GiveReward = a.GiveReward;
    L.RewardLevels = a.RewardLevels;
    // The whole list is built up front, so each level is left switched off rather than several
    // standing in play at once.
    root->set_active(false);
    return L;
}

// The chosen level's district, before the bake so the mesh goes round it. Free roam's missions
// play in the open world's own streets.
void build_level_district(const std::vector<std::optional<AuthoredLevel>>& levels,
                          Palette& palette) {
    const GameManager& gm = GameManager::Instance();
    // CurrentLevel counts from 1, so level 3 is entry 2. The bounds are tested before the entry is
    // read, and an entry with no level gets no district.
    const int entry = gm.CurrentLevel - 1;
    if (gm.freeMode || entry < 0 || entry >= static_cast<int>(levels.size()) ||
        !levels[static_cast<std::size_t>(entry)])
        return;
    const std::string& name = levels[static_cast<std::size_t>(entry)]->district;
    if (name.empty())
        return;
    // A name that matches no district gives null, and nothing is built for it.
    if (const AuthoredDistrict* d = district_named(name))
        build_district(*d, palette);
}

}  // namespace

void build_GamePlay_with(eng::Scene&, const std::vector<std::optional<AuthoredLevel>>& levels) {
    eng::Construction batch;
    // The stings are short: made on workers while the town is built, kept by the controller.
    for (const char* sting : {"LevelComplete", "LevelFailed"})
        prepare_music(sting);
    Palette palette;
    // Has to come before build_level, which instantiates the coin, health and finish point
    // prefabs.
    register_gameplay_prefabs(eng::World::current());
    const bool free_mode = GameManager::Instance().freeMode;
    // Read once: the open world's streets also open the town's grass beneath them.
    const OpenWorldLayout open_world = free_mode ? load_open_world() : OpenWorldLayout{};
    const GameplayWorld world = build_gameplay_world(street_footprints(open_world.streets));
    build_gameplay_robot_combat(world);
    build_form_controls(world);
    add_landing_shock(world);
    place_traffic_cars();
    build_level_district(levels, palette);
    build_water_surface({2.0f, 0.0f, -66.0f}, {8.0f, 4.0f});
    build_survival_arena();
    // Scenery that the mesh should go round has to be built above this line.
    build_gameplay_navmesh();

    // The controller's tuning is the prefab's; what it is handed from the scene is set here.
    constexpr const char* controller_file = "prefabs/game_controller";
    auto* c = &prefab_component<Zorva_GameController>(
        place_prefab(controller_file, "GameController"), controller_file);
    // One reason per cause, in the order of LossReason.
    c->States = {{hud_icons::get("Robot"), "Your robot was destroyed"},
                 {hud_icons::get("Clock"), "Time is up"},
                 {hud_icons::get("Drop"), "Your robot fell in the water"},
                 {hud_icons::get("Shield"), "You did not survive the waves"}};
    c->skyBoxes = sky_materials();
    c->tranformhandlerscript = world.forms.switcher;
    c->Player_snake = world.forms.snake->get_component<Snake_Controller>();

    GameObject::create("FirebaseAnalytics")->add_component<FirebaseAnalytics>();
    GameObject::create("ZorvaDemo")->add_component<ZorvaDemo>();

    GameObject* sfx = GameObject::create("SFXController");
    // The tracks come in on the second frame (deferred_music.hpp).
    auto* tracks = sfx->add_component<DeferredMusic>();
    GameObject* music = GameObject::create("BGMusic", sfx);
    // The mode's track, and its layer that rises with the fight.
    const GameManager& gm = GameManager::Instance();
    // Survival is tested first, so it wins if both mode flags are set. The name is also the stem
    // of the other two tracks: "FreeRoam" leads to "FreeRoamIntense" and "FreeRoamLowTime".
    const std::string track = gm.survivalMode ? "Survival" : gm.freeMode ? "FreeRoam" : "Career";
    c->SFX_Elements.gamePlayMusic = add_source(music, nullptr, true, true, eng::AudioBus::music);
    // The source was made without a clip, so DeferredMusic has to be told which track belongs to
    // it.
    tracks->add(*c->SFX_Elements.gamePlayMusic, track);
    auto* intensity = music->add_component<MusicIntensity>();
    intensity->base = c->SFX_Elements.gamePlayMusic;
    intensity->layer = add_source(music, nullptr, true, true, eng::AudioBus::music);
    tracks->add(*intensity->layer, track + "Intense");
    // The layer starts silent beside the base track; MusicIntensity holds both sources and the
    // controller.
    intensity->layer->set_volume(0.0f);
    intensity->level = c;
    // The base track and its layer sit on this one object, so switching it affects both.
    c->SFX_Elements.BGMusicLoops = {music};
    // What the timer switches on when time is short: the track's low-time variant.
    GameObject* countdown = GameObject::create("CountDown", sfx);
    // This source has an object of its own, so it can be switched without touching BGMusic.
    intensity->low_time = add_source(countdown, nullptr, true, true, eng::AudioBus::music);
    tracks->add(*intensity->low_time, track + "LowTime");
    intensity->low_time->set_fade(0.0f);
    countdown->set_active(false);
    c->SFX_Elements.CountDown = countdown;
    c->SFX_Elements.gameplayButtonSFX =
        add_source(GameObject::create("ButtonSFX", sfx), game_sound("ButtonClick"), false, false,
                   eng::AudioBus::interface);
    // These two names have to match the ones given to prepare_music at the start.
    c->SFX_Elements.LevelCompleteSFX = game_music("LevelComplete");
    c->SFX_Elements.LevelFailedSFX = game_music("LevelFailed");

    // Fills c->Game_Elements, including the health bar and survival panel read below, so nothing
    // that uses them can move above this call.
    const GameplayHud hud = build_gameplay_hud(c->Game_Elements);
    if (eng::Image* health = c->Game_Elements.PlayerHealth.get())
        build_damage_hud(*hud.hud, *health);
    sfx->add_component<PlayerHealthSounds>()->bar = c->Game_Elements.PlayerHealth;
    GameObject* celebration = GameObject::create("CutScene_Celebration");
    make_shape("Trophy", "capsule", celebration, {0.0f, 2.0f, 6.0f}, {1.0f, 1.0f, 1.0f},
               palette.of({1.0f, 0.85f, 0.2f, 1.0f}));
    celebration->set_active(false);
    c->CutScene_Celebration = celebration;
    // "TouchControls" is found by name; build_gameplay_world made it, so both places must keep the
    // same name.
    c->CutScene_disablingObjects = {hud.hud, GameObject::find("TouchControls")};
    ScreensOverPlay& screens = build_GamePlay_outcome_ui(*c, hud.canvas, hud.hud);
    // Without a survival panel from the HUD no wave spawner is made.
    if (GameObject* score = c->Game_Elements.serivivalMode_objects_panel.get())
        build_survival_waves(world.forms.switcher, *score);
    build_framerate_counter(framerate_counter_places::beside_play_display);

    build_level_intro(*c);
    build_objective_arrow(*c, *hud.hud);
    // The corner map keeps to the HUD's safe area, below the banner strip.
    if (GameObject* map = GameObject::find("MiniMap")) {
        auto* fit = map->add_component<MinimapInSafeArea>();
        fit->Map = map->get_component<eng::Minimap>();
        fit->Area = hud.hud->get_component<eng::RectTransform>();
    }
    if (auto* pc = world.robot->get_component<PlayerController>())
        add_power_attack_cooldown(*pc);
    // Uses the layout read before the town was built, so the streets and the openings in the grass
    // come from the same data.
    if (free_mode)
        build_open_world(*c, *hud.canvas, open_world);

    GameObject* levels_root = GameObject::create("Levels");
    // Sized for the whole list, so an empty entry keeps its slot: if level 2 is missing, level 3
    // is still Levels[2].
    c->Levels.resize(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i])
            c->Levels[i] = build_level(*levels[i], static_cast<int>(i) + 1, levels_root, palette);
    // The tutorial goes under its level's root, so the levels have to exist by now.
    build_tutorial(*c, *hud.canvas, world.forms.switcher);
    frontend_ui::toast();
    // Comes after the HUD, open world and tutorial have had the canvas, so the screens end up over
    // them.
    lay_screens_over_play(screens, *hud.canvas);
    place_ad_safe_area();
}

void build_GamePlay(eng::Scene& scene) {
    // Free mode's levels are its missions: mission n is entry n - 1.
    build_GamePlay_with(
        scene, GameManager::Instance().freeMode ? load_free_missions() : load_level_list());
}

// Only hands over the builder. The mode is read from GameManager when build_GamePlay runs, so it
// has to be set before then.
void register_GamePlay(eng::World& world) {
    world.register_scene(std::string(scene_name(Scenes::GamePlay)), gameplay_build_index,
                         build_GamePlay);
}
