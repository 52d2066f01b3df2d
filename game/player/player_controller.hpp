#pragma once
// The robot form's combat: the attack kind and what the fire control does for it, the aim mode
// (camera on the shoulder mount, crosshair on the aim ray, the robot turning with the camera and
// bending with its pitch, the gun's stream), the special attacks, the energy ball fired after a
// one-second wind-up, damage to the current target, the robot's own attack clips in the shared
// attack states, footsteps, the trail's slow motion and the visibility of the robot's controls.
// Its hit boxes (trigger colliders with HitBoxDamage below the robot's first child) are armed by
// the attack states through the indexes it computes.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/event.hpp"
#include "game/core/inspector_checks.hpp"
#include "game/player/combat_types.hpp"

namespace eng {
class Image;
class Animator;
class AnimatorOverrideController;
class AudioSource;
class Button;
class Camera;
class CanvasGroup;
class Dropdown;
class CapsuleCollider;
class Collider;
class MeleeWeaponTrail;
class ParticleSystem;
class Rigidbody;
class WeaponLauncher;
struct AnimatorStateInfo;
}  // namespace eng
class HitBoxDamage;
class ThirdPersonCharacter;
class ThirdPersonUserControl;

class PlayerController : public eng::Behaviour {
    ENG_COMPONENT(PlayerController)
    static void describe(eng::ClassDescriber& d);

    AttackType Attack = AttackType::Melee;
    int EnemyLayer = 10;
    float touchSmoothing = 0.02f;
    float lerpSmoothing = 0.2f;
    float minOrbitY = -20.0f;
    float maxOrbitY = 80.0f;
    eng::Ref<eng::AudioSource> hadookin_sfx;
    eng::Ref<eng::GameObject> gunMesh;
    eng::Ref<eng::GameObject> crossHair;
    eng::Ref<eng::ParticleSystem> muzzle;
    eng::Ref<eng::ParticleSystem> bullets;
    eng::Ref<eng::Transform> bulletSpawnPoint;
    float missileRate = 2.0f;
    float fireRate = 5.0f;
    float fireRateSound = 0.2f;
    eng::Ref<eng::GameObject> missile;
    float DamageShooting = 30.0f;
    eng::LayerMask layerMask = eng::all_layers;
    eng::Ref<eng::GameObject> PunchButton;
    eng::Ref<eng::GameObject> FireBulletButton;
    eng::Ref<eng::GameObject> touchPannal;
    eng::Ref<eng::Button> fireModeBtn;
    eng::Ref<eng::GameObject> missileButton;
    eng::Ref<eng::GameObject> TransformBtn;
    eng::Ref<eng::GameObject> TransformBtn_snake;
    std::vector<eng::Ref<eng::GameObject>> disableControlles;
    eng::Ref<eng::GameObject> jumpBtn;
    eng::Ref<eng::GameObject> stompButton;
    // The attack-kind list, whose caption follows the kind however it changes.
    eng::Ref<eng::Dropdown> attackKindList;
    // The special control, dimmed while aiming (a special is refused then).
    eng::Ref<eng::CanvasGroup> specialControl;
    // A special attack began (not one refused); its control's cooldown starts from here.
    eng::Event<> onSpecialStarted;
    eng::SpritePtr overRideSprite;
    std::shared_ptr<eng::AnimatorOverrideController> overrideController;
    std::vector<AnimationOverrideBaseAttack> BaseAttackAnimationOverrideController;
    eng::AudioClipPtr stompSound;
    int maxSpecialState = 3;
    std::vector<AnimationOverride> SpecialAnimationOverrideController;
    eng::Ref<eng::MeleeWeaponTrail> Trail;
    eng::Ref<eng::GameObject> Sword;
    eng::Ref<eng::Transform> playerUperBody;
    eng::Ref<eng::Transform> playerUperArm;
    eng::Vector3 uperBodyRotation{0.0f};
    eng::Vector3 uperArmRotation{0.0f};
    eng::Ref<eng::Transform> dumyUperRotation;
    eng::Ref<eng::Transform> mainCam;
    std::vector<eng::Ref<eng::Transform>> camTargetObject;
    eng::Ref<eng::Transform> normalCam;
    // At 0 a shake's offset would stay on the aim camera for ever.
    float camShakeBackSpeed = 5.0f;
    eng::AudioClipPtr leftFootStep;
    eng::AudioClipPtr rightFootStep;
    bool shootingMode = false;
    bool groundShooting = false;
    eng::Ref<ThirdPersonUserControl> tpu;
    eng::Ref<ThirdPersonCharacter> tpc;
    bool useSmoothFollow = true;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::CapsuleCollider> capsuleCollider;
    eng::Ref<eng::Animator> anime;
    std::optional<eng::RaycastHit> hit;
    float orbitX = 0.0f;
    float orbitY = 0.0f;
    float tempX = 0.0f;
    float tempY = 0.0f;
    float nextFireTime = 0.0f;
    float nextFireTimeSound = 0.0f;
    eng::Ref<eng::Camera> camComponent;
    float bulletFireRate = 0.0f;
    bool transforming = false;
    eng::Ref<eng::AudioSource> myAudio;
    std::vector<eng::Ref<eng::Collider>> HitBox;
    std::vector<eng::Ref<HitBoxDamage>> HitBoxDamageCache;
    eng::Ref<eng::GameObject> Target;
    float Range = 100.0f;
    eng::Color Red{1.0f, 0.15f, 0.1f, 1.0f};
    eng::Color Green{0.2f, 1.0f, 0.3f, 1.0f};
    // The colour-blind-safe palette (a player's setting): orange on an enemy and sky blue
    // elsewhere, which every common colour blindness tells apart, and on an enemy a shape of its
    // own as well (`crossHairOnEnemy`; `crossHairFree` elsewhere), so colour is never the only
    // sign.
    eng::Color SafeEnemy{0.9f, 0.62f, 0.0f, 1.0f};
    eng::Color SafeFree{0.34f, 0.71f, 0.91f, 1.0f};
    eng::SpritePtr crossHairFree;
    eng::SpritePtr crossHairOnEnemy;
    eng::Ref<eng::GameObject> tempTarget;
    int chacheIndexforSpecial = 0;
    eng::Ref<eng::WeaponLauncher> rocket;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;
    void update() override;
    void fixed_update() override;
    void late_update() override;

    void EnableAllControlles();
    void DisableAllControlles();
    void RetrieveAllCollider();
    void DisableAllCollider();
    void UpdateUIAccordingToType();
    void OverrideAnimationSpecial();
    void OverrideAnimation();
    // Index of the first hit box of that kind, or -1 (an error) when none has it.
    int GiveIndex(ColliderType Type);
    // Index of the base attack entry the state plays, or -1 (an error) when none names it.
    int GiveIndex(const eng::AnimatorStateInfo& state);
    void RemoveAllListenerForSpecial();
    // The dropdown of attack kinds (an object with a Dropdown) chose a kind.
    void UpdateEnum(eng::GameObject* dropdown);
    void GroundShootingMode();
    void ShootBullet();
    void GiveDamage(float Damage);
    void SpecialDamage(float Damage);
    void SpecialAttack();
    void SpecialAttack(int Num);
    void Hadookin_attack();
    void ShowTrail(float timeScale);
    void HideTrail();
    void LeftFoot();
    void RightFoot();
    void Hit() {}
    // A melee blow landed on an enemy: the game stands nearly still for a moment and the camera
    // kicks, so the hit is felt.
    void MeleeImpact();
    float hitStopSeconds = 0.07f;  // of real time
    float hitStopScale = 0.05f;    // of the time scale it interrupts
    float meleeKick = 0.1f;        // camera jolt, metres

    // Whether the energy ball's wind-up runs (the "hadookin" flag).
    bool hadookin_busy() const;
    // The gun is out: aim mode, or the Shoot kind firing from the hip at the crosshair.
    bool gun_out() const { return shootingMode || Attack == AttackType::Shoot; }

  private:
    // The crosshair's colour (and, with the colour-blind-safe palette, its shape) for what the
    // aim ray meets.
    void mark_crosshair(eng::Image& cross, bool on_enemy) const;
    void SpecialAttack_message(const eng::MessageArg& arg);
    void show(const eng::Ref<eng::GameObject>& obj, bool on, std::string_view field);
    eng::Routine haddokin_delay();
    eng::Routine hit_stop();
    void end_hit_stop();
    // The aim ray from the camera rig: the crosshair, the muzzle's heading and the target.
    void aim_ray();

    InspectorChecks checks_;
    eng::Ref<HitBoxDamage> special_listener_box_;     // where SpecialAttack added its listener
    bool slowed_time_ = false;                        // ShowTrail changed the time scale
    AttackType kind_before_aim_ = AttackType::Melee;  // given back on leaving aim mode
    float stopped_scale_ = -1.0f;  // the time scale a hit-stop set; below 0 when none runs
    float scale_before_stop_ = 1.0f;
};
