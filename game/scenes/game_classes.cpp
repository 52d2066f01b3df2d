/*
 * Registers the component classes of the engine and the game, then checks that the names the game
 * sends as text have someone to receive them. The type list is expanded by a template into one
 * registration per class. After that, names_without_receiver() compares the name lists from
 * game_names.hpp with the operations of the registered classes, and each name without a match is
 * logged as an error while the program carries on. The order matters: the check sees only classes
 * registered before it runs.
 */
#include "game/scenes/game_classes.hpp"

#include <algorithm>

#include "engine/addons/explosion.hpp"
#include "engine/addons/melee_weapon_trail.hpp"
#include "engine/addons/minimap.hpp"
#include "engine/addons/minimap_marker.hpp"
#include "engine/addons/mouse_look.hpp"
#include "engine/addons/particle_collision.hpp"
#include "engine/addons/projectile.hpp"
#include "engine/addons/shooter_character.hpp"
#include "engine/addons/vehicle_controller.hpp"
#include "engine/addons/weapon_controller.hpp"
#include "engine/addons/weapon_launcher.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/class_info.hpp"
#include "engine/core/game_object.hpp"
#include "engine/navigation/navigation_static.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/key_shortcuts.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/touch_button.hpp"
#include "engine/ui/touch_joystick.hpp"
#include "engine/ui/touch_pad.hpp"
#include "game/camera/activate_children.hpp"
#include "game/camera/blob_shadow.hpp"
#include "game/camera/cam_stats.hpp"
#include "game/camera/easy_framerate_counter.hpp"
#include "game/camera/fish.hpp"
#include "game/camera/follow_camera.hpp"
#include "game/camera/follow_current_form.hpp"
#include "game/camera/keep_between_controls.hpp"
#include "game/camera/light_flash.hpp"
#include "game/camera/look_at_target.hpp"
#include "game/camera/minimap_in_safe_area.hpp"
#include "game/camera/object_rotator.hpp"
#include "game/camera/object_spawner.hpp"
#include "game/camera/occluder_fade.hpp"
#include "game/camera/scroll_texture.hpp"
#include "game/camera/shake_object.hpp"
#include "game/camera/sky_setup.hpp"
#include "game/camera/waypoint.hpp"
#include "game/content/bullet_impact_sound.hpp"
#include "game/content/deferred_music.hpp"
#include "game/content/effect_sound.hpp"
#include "game/core/game_names.hpp"
#include "game/core/zorva_demo.hpp"
#include "game/enemies/agent_speed_animation.hpp"
#include "game/enemies/boss_health_hud.hpp"
#include "game/enemies/bullet_script.hpp"
#include "game/enemies/damage_script_enemy.hpp"
#include "game/enemies/enemy_boss.hpp"
#include "game/enemies/enemy_detail_level.hpp"
#include "game/enemies/enemy_gun.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "game/enemies/enemy_marker_palette.hpp"
#include "game/enemies/enemy_melee.hpp"
#include "game/enemies/enemy_steps.hpp"
#include "game/enemies/enemy_strafe.hpp"
#include "game/enemies/hit_reaction.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/frontend/front_end_music.hpp"
#include "game/frontend/level_selection_steps.hpp"
#include "game/frontend/screen_music.hpp"
#include "game/frontend/zorva_consent_script.hpp"
#include "game/frontend/zorva_daily_rewards.hpp"
#include "game/frontend/zorva_help_controls.hpp"
#include "game/frontend/zorva_level_selection.hpp"
#include "game/frontend/zorva_main_menu.hpp"
#include "game/frontend/zorva_not_enough_coins.hpp"
#include "game/frontend/zorva_player_selection.hpp"
#include "game/frontend/zorva_settings.hpp"
#include "game/frontend/zorva_splash_screen.hpp"
#include "game/frontend/zorva_store_manager.hpp"
#include "game/frontend/zorva_toast.hpp"
#include "game/level/back_key_pause.hpp"
#include "game/level/count_down.hpp"
#include "game/level/destroy_objective.hpp"
#include "game/level/enemy_wave_spawner.hpp"
#include "game/level/finish_point_trigger.hpp"
#include "game/level/game_tutorial.hpp"
#include "game/level/hold_out_objective.hpp"
#include "game/level/instruction_panel.hpp"
#include "game/level/level_start_point.hpp"
#include "game/level/music_intensity.hpp"
#include "game/level/objective_arrow.hpp"
#include "game/level/screens_over_play.hpp"
#include "game/level/start_mission.hpp"
#include "game/level/tutorial_steps.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/collision_detector.hpp"
#include "game/player/crawl_sound.hpp"
#include "game/player/damage_cues.hpp"
#include "game/player/damage_script_player.hpp"
#include "game/player/engine_sound.hpp"
#include "game/player/first_person_view.hpp"
#include "game/player/game_play_manager.hpp"
#include "game/player/health_manager.hpp"
#include "game/player/hit_box_damage.hpp"
#include "game/player/ik_control.hpp"
#include "game/player/jump_effect.hpp"
#include "game/player/look_sensitivity.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_health_sounds.hpp"
#include "game/player/robot_sounds.hpp"
#include "game/player/selected_player.hpp"
#include "game/player/skid_sound.hpp"
#include "game/player/snake_body.hpp"
#include "game/player/snake_controller.hpp"
#include "game/player/third_person_character.hpp"
#include "game/player/third_person_user_control.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/player/water_game_over.hpp"
#include "game/services/ad_safe_area.hpp"
#include "game/services/ad_safe_area_manager.hpp"
#include "game/services/admob_ads_controller.hpp"
#include "game/services/enable_disable_event_handler.hpp"
#include "game/services/firebase_analytics.hpp"
#include "game/services/unity_ads_controller.hpp"
#include "game/services/zorva_cross_promotion.hpp"
#include "game/services/zorva_offer_wall.hpp"

namespace {

// Every component class of the engine and the game: data may make them, and their tables are
// described before anything is sent by name.
template <class... T>
void register_all() {
    (eng::register_component_type<T>(), ...);
}

}  // namespace

// Call this before loading data that makes components by class or sending anything by name. It may
// be called from several places: the first call does the work and later ones return at once,
// without repeating the check or its log lines.
void register_game_classes() {
    // The initialiser of a function-local static runs once, at the first call, and C++ makes other
    // threads that arrive meanwhile wait for it to finish. If it threw, the static would stay
    // uninitialised and the next call would run the whole lambda again. Nothing inside it may call
    // register_game_classes(), because re-entering the initialiser of the same static is undefined
    // behaviour.
    static const bool registered = [] {
        // This list is kept by hand. A new component class needs its header included above and an
        // entry here; if the entry is forgotten the code still compiles, but this function does
        // not register the class, and the check below can then report operations that only that
        // class has. The fold over the comma operator registers from left to right, so
        // eng::Animator comes first and damage_script_enemy last. Engine types keep their eng::
        // prefix because this file has no using declaration for them.
        register_all<
            eng::Animator, eng::AudioListener, eng::AudioSource, eng::BoxCollider, eng::Button,
            eng::Camera, eng::Canvas, eng::CanvasGroup, eng::CapsuleCollider, eng::Dropdown,
            eng::Explosion, eng::Image, eng::KeyShortcuts, eng::Light, eng::MeleeWeaponTrail,
            eng::MeshCollider, eng::MeshFilter, eng::MeshRenderer, eng::Minimap, eng::MinimapMarker,
            eng::MouseLook, eng::NavMeshAgent, eng::NavigationStatic, eng::ParticleCollision,
            eng::ParticleSystem, eng::Projectile, eng::RaycastVehicle, eng::RectTransform,
            eng::Rigidbody, eng::ShooterCharacter, eng::SkinnedMeshRenderer, eng::Slider,
            eng::SphereCollider, eng::Text, eng::Toggle, eng::ToggleGroup, eng::TouchButton,
            eng::TouchJoystick, eng::TouchPad, eng::TrailRenderer, eng::VehicleController,
            eng::WeaponController, eng::WeaponLauncher, Activate_children, AdSafeArea,
            AdSafeAreaManager, AdmobAdsController, AgentSpeedAnimation, BackKeyPause, BlobShadow,
            Boss_HealthHUD, BulletImpactSound, BulletScript, CamStats, CollisionDetector, CountDown,
            CrawlSound, Damage_Cues, DeferredMusic, DestroyObjective, Damage_Script_Player,
            EasyFramerateCounter, EffectSound, EnableDisableEventHandler, EnemySteps, Enemy_Boss,
            Enemy_DetailLevel, Enemy_Gun, Enemy_HealthBar, Enemy_MarkerPalette, Enemy_Melee,
            Enemy_Strafe, Enemy_Wave_Spawner, EngineSound, FinishPointTrigger, FirebaseAnalytics,
            FirstPersonView, Fish, FollowCamera, FollowCurrentForm, FrontEndMusic, GamePlayManager,
            GameTutorial, HealthManager, HoldOutObjective, HitBoxDamage, HitReaction, IKControl,
            Instruction_Panel, JumpEffect, KeepBetweenControls, LevelSelectionSteps,
            LevelStartPoint, LightFlash, LookAtTarget, LookSensitivity, MinimapInSafeArea,
            MusicIntensity, ObjectiveArrow, ObjectRotator, ObjectSpawner, OccluderFade,
            PlayerController, PlayerHealthSounds, RobotSounds, Robot_AI, ScreenMusic,
            ScreensOverPlay, ScrollTexture, Selected_Player, ShakeObject, SkidSound, SkySetup,
            Snake_Body, Snake_Controller, StartMission, ThirdPersonCharacter,
            ThirdPersonUserControl, Transformation_Handler, TutorialSteps, UnityAdsController,
            Water_Game_Over, Waypoint, ZorvaDemo, Zorva_ConsentScript, Zorva_CrossPromotion,
            Zorva_DailyRewards, Zorva_GameController, Zorva_HelpControls, Zorva_LevelSelection,
            Zorva_MainMenu, Zorva_NotEnoughCoins, Zorva_OfferWall, Zorva_PlayerSelection,
            Zorva_Settings, Zorva_SplashScreen, Zorva_StoreManager, Zorva_Toast,
            damage_script_enemy>();
        // Runs after register_all so that the new classes count as receivers. The vector returned
        // here lives until the loop ends, and an empty one logs nothing. An error here does not
        // stop the start: it tells the maintainer that a name was changed on one side only, or
        // that the class which answers to it is not in the list above.
        for (std::string_view name : names_without_receiver())
            eng::log::errorf(
                "No class has an operation {}, which the game sends or calls by "
                "name",
                name);
        // The value says only that the work was done, and it is true even when names were
        // reported. It exists because the static needs something to hold; the cast to void
        // afterwards keeps the compiler from warning about an unused variable.
        return true;
    }();
    (void)registered;
}

// Returns the names that no registered class has an operation for, in the order of the three
// lists; an empty result means that each name has at least one possible receiver. That is a weaker
// promise than delivery: one class anywhere with the operation is enough, even if the object that
// is sent the message does not carry that class. A name that stands in two of the lists and has no
// receiver appears twice.
std::vector<std::string_view> names_without_receiver() {
    // Taken once and shared by the three passes, so a class registered later is not seen. Called
    // before any registration, this would be empty, and since none_of is true for an empty range,
    // every name would come back as having no receiver.
    const std::vector<const eng::ClassInfo*> classes = eng::ClassInfo::all();
    // Holds views and not copies, so the text of the names must outlive the result.
    std::vector<std::string_view> missing;
    // A generic lambda, so the lists need not share a type; arrays of different lengths, for
    // example, are different types. It appends to `missing` by reference, which lets the three
    // passes build one result.
    const auto check = [&](const auto& names) {
        for (std::string_view name : names)
            if (std::none_of(classes.begin(), classes.end(), [&](const eng::ClassInfo* c) {
                    // The search for a name ends at the first class that has the operation, so
                    // only a name without a receiver is tried against all of them. With 100
                    // classes, a name found in the fifth costs 5 look-ups and an unmatched one
                    // costs 100.
                    return c->find_operation(name) != nullptr;
                }))
                missing.push_back(name);
    };
    // Only these three lists are compared. If game_names.hpp gains another list of names that are
    // sent as text, it needs its own line here, or a wrong name in it goes unreported.
    check(messages::all);
    // These are the names that controls call: build_form_controls(), for one, hands
    // actions::Transform_to_car to persistent_call. The target there is a particular component,
    // while this pass accepts the operation on any class, so it finds a name that nobody has but
    // not one bound to the wrong component.
    check(actions::all);
    check(animation_events::all);
    return missing;
}
