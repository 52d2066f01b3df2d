/*
 * Runs the robot's combat: the attack kind held, aim mode, shots, specials, the energy ball and
 * the slowing of game time. Attack and shootingMode are the central state, and the methods that
 * change them finish by calling UpdateUIAccordingToType, which works out the visible controls from
 * both. fixed_update casts the aim ray and keeps its result in hit and Target for a later
 * ShootBullet. Melee hit boxes also write Target, so it can name something the gun is not pointing
 * at. Hit boxes are collected on enable and start disabled. on_disable puts back the global time
 * scale and the camera.
 */
#include "game/player/player_controller.hpp"

#include <cmath>

#include "engine/addons/melee_weapon_trail.hpp"
#include "engine/addons/mouse_look.hpp"
#include "engine/addons/weapon_launcher.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/random.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/camera/follow_camera.hpp"
#include "game/camera/shake_object.hpp"
#include "game/content/game_sounds.hpp"
#include "game/content/impact_sounds.hpp"
#include "game/core/game_settings.hpp"
#include "game/player/attack_kind_controls.hpp"
#include "game/player/hit_box_damage.hpp"
#include "game/player/third_person_character.hpp"
#include "game/player/third_person_user_control.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {
constexpr const char* me = "PlayerController";
}

void PlayerController::describe(eng::ClassDescriber& d) {
    d.op("EnableAllControlles", &PlayerController::EnableAllControlles);
    d.op("DisableAllControlles", &PlayerController::DisableAllControlles);
    d.op("RetrieveAllCollider", &PlayerController::RetrieveAllCollider);
    d.op("DisableAllCollider", &PlayerController::DisableAllCollider);
    d.op("UpdateUIAccordingToType", &PlayerController::UpdateUIAccordingToType);
    d.op("RemoveAllListenerForSpecial", &PlayerController::RemoveAllListenerForSpecial);
    d.op("UpdateEnum", &PlayerController::UpdateEnum);
    d.op("GroundShootingMode", &PlayerController::GroundShootingMode);
    d.op("ShootBullet", &PlayerController::ShootBullet);
    d.op("GiveDamage", &PlayerController::GiveDamage);
    d.op("SpecialDamage", &PlayerController::SpecialDamage);
    // With no argument a random special, with a number that special.
    d.op("SpecialAttack", &PlayerController::SpecialAttack_message);
    d.op("Hadookin_attack", &PlayerController::Hadookin_attack);
    d.op("ShowTrail", &PlayerController::ShowTrail);
    d.op("HideTrail", &PlayerController::HideTrail);
    d.op("LeftFoot", &PlayerController::LeftFoot);
    d.op("RightFoot", &PlayerController::RightFoot);
    d.op("Hit", &PlayerController::Hit);
    d.op("MeleeImpact", &PlayerController::MeleeImpact);
    d.field("Attack", &PlayerController::Attack);
    d.field("EnemyLayer", &PlayerController::EnemyLayer);
    d.field("fireRate", &PlayerController::fireRate);
    d.field("DamageShooting", &PlayerController::DamageShooting);
    d.field("layerMask", &PlayerController::layerMask);
    d.field("maxSpecialState", &PlayerController::maxSpecialState);
    d.field("uperBodyRotation", &PlayerController::uperBodyRotation);
    d.field("camShakeBackSpeed", &PlayerController::camShakeBackSpeed);
    d.field("shootingMode", &PlayerController::shootingMode);
    d.field("groundShooting", &PlayerController::groundShooting);
    d.field("orbitX", &PlayerController::orbitX);
    d.field("orbitY", &PlayerController::orbitY);
    d.field("bulletFireRate", &PlayerController::bulletFireRate);
    d.field("transforming", &PlayerController::transforming);
    d.field("HitBox", &PlayerController::HitBox);
    d.field("HitBoxDamageCache", &PlayerController::HitBoxDamageCache);
    d.field("Target", &PlayerController::Target);
    d.field("Range", &PlayerController::Range);
    d.field("Red", &PlayerController::Red);
    d.field("Green", &PlayerController::Green);
    d.field("chacheIndexforSpecial", &PlayerController::chacheIndexforSpecial);
    d.field("rocket", &PlayerController::rocket);
    d.field("mainCam", &PlayerController::mainCam);
    d.field("crossHair", &PlayerController::crossHair);
    d.field("gunMesh", &PlayerController::gunMesh);
}

// ---------------------------------------------------------------------------------------------
// Life

void PlayerController::awake() {
    GameObject& self = game_object();
    tpu = self.get_component<ThirdPersonUserControl>();
    tpc = self.get_component<ThirdPersonCharacter>();
    rb = self.get_component<eng::Rigidbody>();
    capsuleCollider = self.get_component<eng::CapsuleCollider>();
    anime = self.get_component<eng::Animator>();
    myAudio = self.get_component<eng::AudioSource>();
    // The camera is looked for on the first child of the rig's first child, so the order of the
    // rig's children matters. Without camComponent the crosshair is not moved to the hit point.
    if (checks_.require(
            mainCam && mainCam->child_count() > 0 && mainCam->child(0)->child_count() > 0, me,
            "mainCam"))
        camComponent = mainCam->child(0)->child(0)->game_object().get_component<eng::Camera>();
    // fireRate replaces the rate set on the particle system itself.
    if (checks_.require(static_cast<bool>(bullets), me, "bullets")) {
        bullets->rate_over_time = fireRate;
        bulletFireRate = bullets->rate_over_time;
    }
}

// The order matters. DisableAllCollider walks the list that RetrieveAllCollider has just built,
// and the control table comes after EnableAllControlles so that it can hide again whatever the
// held kind does not use.
void PlayerController::on_enable() {
    transforming = false;
    EnableAllControlles();
    RetrieveAllCollider();
    DisableAllCollider();
    UpdateUIAccordingToType();
    // A wind-up cut off by a form change or death must not block the energy ball for good.
    if (anime && anime->has_parameter("hadookin"))
        anime->set_bool("hadookin", false);
}

void PlayerController::on_disable() {
    // Ended here so that the normal time scale does not depend on the waiting routine getting to
    // finish.
    end_hit_stop();
    // Switched off on its own (death): the camera rig must not stay on the shoulder mount of a
    // robot about to vanish, or the view goes black. A whole robot switched off cannot re-parent
    // the rig mid-way; it leaves aim mode before that.
    if (shootingMode && game_object().active_in_hierarchy())
        GroundShootingMode();
    // A form change or death between ShowTrail and HideTrail must not leave the game slowed.
    if (slowed_time_) {
        eng::Time::set_time_scale(1.0f);
        slowed_time_ = false;
    }
    if (Trail)
        Trail->set_emit(false);
}

// Both tables write into the same override controller. For a name listed in both, the base
// attack's clip is set last.
void PlayerController::start() {
    OverrideAnimationSpecial();
    OverrideAnimation();
}

void PlayerController::EnableAllControlles() {
    for (const auto& obj : disableControlles)
        if (obj)
            obj->set_active(true);
}

void PlayerController::DisableAllControlles() {
    for (const auto& obj : disableControlles)
        if (obj)
            obj->set_active(false);
}

void PlayerController::RetrieveAllCollider() {
    // Cleared before the check below, so a robot without children ends up with empty lists rather
    // than stale ones.
    HitBox.clear();
    HitBoxDamageCache.clear();
    eng::Transform* first = transform().child_count() > 0 ? transform().child(0) : nullptr;
    if (!checks_.require(first != nullptr, me, "the robot's first child (its hit boxes)"))
        return;
    for (eng::Collider* c : first->game_object().get_components_in_children<eng::Collider>())
        HitBox.emplace_back(c);
    for (HitBoxDamage* h : first->game_object().get_components_in_children<HitBoxDamage>())
        HitBoxDamageCache.emplace_back(h);
    // One collider is expected for each HitBoxDamage. A mismatch is only reported; both lists stay
    // in use.
    if (HitBox.size() != HitBoxDamageCache.size())
        eng::log::errorf("{}: {} hit-box colliders but {} HitBoxDamage components below {}", me,
                         HitBox.size(), HitBoxDamageCache.size(), first->game_object().path());
}

// Walks the collected list, so a collider added after RetrieveAllCollider is not reached.
void PlayerController::DisableAllCollider() {
    for (const auto& c : HitBox)
        if (c)
            c->set_enabled(false);
}

// An unset reference is reported under its field name and skipped, so one missing control does not
// keep the others from being set.
void PlayerController::show(const eng::Ref<GameObject>& obj, bool on, std::string_view field) {
    if (checks_.require(static_cast<bool>(obj), me, field))
        obj->set_active(on);
}

void PlayerController::UpdateUIAccordingToType() {
    // Everything from the one table: a kind chosen after any other, in or out of aim mode,
    // shows exactly its own controls.
    const AttackKindControls& row = controls_for(Attack);
    show(PunchButton, row.punch, "PunchButton");
    show(FireBulletButton, row.fire, "FireBulletButton");
    if (checks_.require(static_cast<bool>(fireModeBtn), me, "fireModeBtn"))
        fireModeBtn->game_object().set_active(row.aim);
    show(Sword, row.sword, "Sword");
    show(gunMesh, row.gun, "gunMesh");
    show(crossHair, row.gun, "crossHair");
    if (eng::Dropdown* list = attackKindList.get()) {
        // Set without notifying, because a normal change would raise the dropdown's event and
        // could lead back here through UpdateEnum.
        list->set_value_without_notify(static_cast<int>(row.kind));
        list->refresh_shown_value();
    }
    // Aim mode on top: no jumping, stomping or changing form, and no special (refused).
    show(TransformBtn, !shootingMode, "TransformBtn");
    show(TransformBtn_snake, !shootingMode, "TransformBtn_snake");
    show(jumpBtn, !shootingMode, "jumpBtn");
    show(stompButton, !shootingMode, "stompButton");
    // A preference that was never stored reads as 0, which keeps the missile button hidden in aim
    // mode too.
    show(missileButton, shootingMode && eng::Prefs::global().get_int("bazokaActivated", 0) == 1,
         "missileButton");
    if (eng::CanvasGroup* special = specialControl.get())
        special->set_alpha(shootingMode ? 0.35f : 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Override tables

void PlayerController::OverrideAnimationSpecial() {
    if (!checks_.require(static_cast<bool>(overrideController), me, "overrideController"))
        return;
    // The order of this list counts elsewhere: SpecialAttack(n) takes its hit box kind and damage
    // from entry n - 1.
    for (const AnimationOverride& e : SpecialAnimationOverrideController)
        overrideController->set(name_of(e.ClipName), e.Clip);
}

void PlayerController::OverrideAnimation() {
    if (!checks_.require(static_cast<bool>(overrideController), me, "overrideController"))
        return;
    for (const AnimationOverrideBaseAttack& e : BaseAttackAnimationOverrideController)
        overrideController->set(name_of(e.ClipName), e.Clip);
}

// ---------------------------------------------------------------------------------------------
// Frames

void PlayerController::update() {
    eng::Animator* a = anime.get();
    if (!checks_.require(a != nullptr, me, "anime (the robot's Animator)"))
        return;
    // Aiming held rather than toggled (a player's setting): letting go of the aim key leaves it.
    if (shootingMode && !GameSettings::Instance().on(GameSettings::ToggleAim) &&
        eng::Input::current().get_button_up("Aim"))
        GroundShootingMode();
    if (eng::Input::current().get_button("FireBullets")) {
        // Drawn again on every frame the button is held, not once per press.
        a->set_integer("Special", eng::Random::global().range(0, 10));
        // Shoot has no branch here because ShootBullet sets that animator flag itself.
        if (Attack == AttackType::Sword)
            a->set_bool("Sword", true);
        else if (Attack == AttackType::Melee)
            a->set_bool("Melee", true);
    } else if (Attack == AttackType::Sword) {
        a->set_bool("Sword", false);
    } else if (Attack == AttackType::Shoot) {
        // groundShooting limits the stopping steps to one frame: ShootBullet sets it, and the
        // first update without the button held clears it and stops the streams.
        if (groundShooting) {
            groundShooting = false;
            a->set_bool("Shoot", false);
            if (bullets)
                bullets->stop();
            if (muzzle)
                muzzle->stop();
            if (bulletSpawnPoint && bulletSpawnPoint->child_count() > 0)
                bulletSpawnPoint->child(0)->set_local_position(Vector3(0.0f));
        }
    } else {
        a->set_bool("Melee", false);
    }
    // In aim mode the rig's rest position is the mount's origin, and a camera kick is eased back
    // to it by a share of what remains. With camShakeBackSpeed 5 and a frame of 0.02 s, t is 0.1,
    // so an offset of 0.10 becomes 0.09.
    if (shootingMode && mainCam) {
        const float t = eng::Time::delta_time() * camShakeBackSpeed;
        const Vector3 p = mainCam->local_position();
        mainCam->set_local_position(
            {eng::lerp(p.x, 0.0f, t), eng::lerp(p.y, 0.0f, t), eng::lerp(p.z, 0.0f, t)});
    }
}

// The ray is cast in the physics step, so a shot uses the result of the latest step instead of
// casting its own. With the gun away, hit is not refreshed, which is why ShootBullet asks gun_out
// again.
void PlayerController::fixed_update() {
    if (gun_out() && mainCam)
        aim_ray();
}

void PlayerController::aim_ray() {
    const eng::Transform& rig = *mainCam;
    // Aiming, the ray leaves the camera along its view. From the hip the follow camera looks
    // down at the robot, so the ray leaves the muzzle level along the camera's heading instead:
    // the crosshair then sits on what the gun can reach, not on the street in front.
    Vector3 from = rig.position(), along = rig.forward();
    if (!shootingMode && bulletSpawnPoint) {
        from = bulletSpawnPoint->position();
        // Flattening keeps only the heading: a view along (0.6, -0.8, 0) becomes (1, 0, 0). A view
        // almost straight down leaves a length too close to 0 to normalise, so the robot's own
        // forward is used instead.
        along = Vector3(along.x, 0.0f, along.z);
        along = glm::length(along) > 1e-4f ? glm::normalize(along) : transform().forward();
    }
    // Triggers (hit boxes, pickups) are not aimed at.
    hit =
        eng::Physics::raycast(from, along, Range, layerMask, eng::QueryTriggerInteraction::ignore);
    eng::Image* cross = crossHair ? crossHair->get_component<eng::Image>() : nullptr;
    // A miss leaves Target and the crosshair's place as they were. Code that needs to know whether
    // something is aimed at now must test hit, not Target.
    if (!hit) {
        if (cross)
            mark_crosshair(*cross, false);
        return;
    }
    if (crossHair && camComponent) {
        // The crosshair sits at the hit point's place on the screen.
        if (auto* rect = crossHair->get_component<eng::RectTransform>()) {
            const Vector3 s = camComponent->world_to_screen_point(hit->point);
            const eng::Vector2 size(static_cast<float>(eng::Screen::width()),
                                    static_cast<float>(eng::Screen::height()));
            eng::Canvas* canvas = crossHair->get_component_in_parent<eng::Canvas>();
            const float scale = canvas ? canvas->root_canvas()->scale_factor() : 1.0f;
            // The screen point is measured from a corner and the crosshair from the middle, in
            // canvas units. On a 1920 by 1080 screen with a canvas scale of 2, a point at (1160,
            // 540) is 200 pixels right of the middle and gives (100, 0).
            rect->anchored_position = (eng::Vector2(s.x, s.y) - size * 0.5f) / scale;
        }
    }
    if (bulletSpawnPoint)
        bulletSpawnPoint->look_at(hit->point);
    GameObject& struck = hit->collider->game_object();
    // This is the collider's own object, so a shot's damage message is addressed to the part
    // struck, not to a parent above it.
    Target = &struck;
    if (cross)
        mark_crosshair(*cross, struck.compare_tag("Enemy"));
    // True when the muzzle points more than 80 degrees away from the view: an angle of 90 gives
    // 90, which is under 100, while 70 gives 110. look_at can cause this when the hit point lies
    // beside or behind the muzzle, and the muzzle then goes back to its rest rotation.
    if (bulletSpawnPoint &&
        std::abs(eng::angle_between(rig.forward(), bulletSpawnPoint->forward()) - 180.0f) < 100.0f)
        bulletSpawnPoint->set_local_rotation(eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void PlayerController::late_update() {
    if (!shootingMode)
        return;
    // The robot's bones bend forward about their own x axis, so the aim pitch goes there.
    if (dumyUperRotation && playerUperBody) {
        // Only x is replaced, so the y and z set on the component keep correcting the bone's pose.
        // The pitch read here is the one the previous call stored at its end.
        uperBodyRotation.x = dumyUperRotation->euler_angles().x;
        playerUperBody->set_local_euler_angles(uperBodyRotation);
    }
    if (!mainCam)
        return;
    // Read before the body turns, because a rig mounted on the robot turns along with it. The yaw
    // goes to the whole body and the pitch to the upper body alone.
    const Vector3 look = mainCam->euler_angles();
    orbitX = look.y;
    transform().set_rotation(eng::euler(0.0f, orbitX, 0.0f));
    orbitY = look.x;
    if (dumyUperRotation) {
        const Vector3 own = dumyUperRotation->euler_angles();
        dumyUperRotation->set_euler_angles({orbitY, own.y, own.z});
    }
}

// ---------------------------------------------------------------------------------------------
// Index lookups

int PlayerController::GiveIndex(ColliderType Type) {
    // The first box of the kind wins. The result indexes HitBoxDamageCache, not HitBox, and is -1
    // when there is none, so callers must test it before use.
    for (std::size_t i = 0; i < HitBoxDamageCache.size(); ++i)
        if (HitBoxDamage* h = HitBoxDamageCache[i].get(); h && h->Type == Type)
            return static_cast<int>(i);
    const std::string_view kind = name_of(Type);
    eng::log::errorf("{} on {}: no hit box of kind {}", me, game_object().path(),
                     kind.empty() ? std::to_string(static_cast<int>(Type)) : std::string(kind));
    return -1;
}

int PlayerController::GiveIndex(const eng::AnimatorStateInfo& state) {
    // The state is matched by name against the base attack table, and the index returned belongs
    // to that table.
    for (std::size_t i = 0; i < BaseAttackAnimationOverrideController.size(); ++i)
        if (state.is_name(name_of(BaseAttackAnimationOverrideController[i].ClipName)))
            return static_cast<int>(i);
    eng::log::errorf("{} on {}: no base attack entry for the state '{}'", me, game_object().path(),
                     state.name);
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Controls

void PlayerController::UpdateEnum(GameObject* dropdown) {
    eng::Dropdown* list = dropdown ? dropdown->get_component<eng::Dropdown>() : nullptr;
    if (!list) {
        eng::log::errorf("{}: UpdateEnum needs an object with a Dropdown", me);
        return;
    }
    // The dropdown's entries must stand in the order of AttackType. A value outside 0 to 2 leaves
    // Attack alone, and the refresh at the end sets the list back to the kind held.
    const int v = list->value();
    if (v >= 0 && v <= 2) {
        // Leaving aim mode first, so the kind chosen is the kind kept.
        if (shootingMode)
            GroundShootingMode();
        Attack = static_cast<AttackType>(v);
    }
    UpdateUIAccordingToType();
}

// Flips aim mode on each call, so callers that only want to leave it test shootingMode first.
// Missing camera parts are reported but do not stop the switch, hence the null tests throughout.
// Entry 1 of camTargetObject holds the rig while aiming, and entry 2 takes it back afterwards.
void PlayerController::GroundShootingMode() {
    auto* follow = mainCam ? mainCam->game_object().get_component<FollowCamera>() : nullptr;
    auto* look = mainCam ? mainCam->game_object().get_component<eng::MouseLook>() : nullptr;
    checks_.require(follow != nullptr, me, "mainCam's FollowCamera");
    checks_.require(look != nullptr, me, "mainCam's MouseLook");
    const bool mounts =
        checks_.require(camTargetObject.size() >= 3 && camTargetObject[1] && camTargetObject[2], me,
                        "camTargetObject");
    if (!shootingMode) {
        // Kept before Attack is overwritten, since leaving aim mode decides from it which kind
        // comes back.
        kind_before_aim_ = Attack;
        Attack = AttackType::Shoot;
        shootingMode = true;
        orbitX = transform().euler_angles().y;
        orbitY = 0.0f;
        if (tpu)
            tpu->takeHorizontalInput = false;
        if (follow)
            follow->set_enabled(false);
        if (mainCam && mounts) {
            mainCam->set_parent(camTargetObject[1].get(), false);
            mainCam->set_local_position(Vector3(0.0f));
            mainCam->set_local_rotation(eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        }
        // Based on the mount's level view, not the follow camera's downward look, so aiming
        // starts at the height of the street ahead.
        if (look) {
            look->reset();
            look->set_enabled(true);
        }
        if (anime)
            anime->set_bool("Aim", true);
        // Called once both Attack and shootingMode have changed: the table row comes from the
        // first and the aim rules from the second.
        UpdateUIAccordingToType();
        return;
    }
    // The kind held before aiming comes back (the sword cannot aim, so it is melee or shoot).
    Attack = kind_before_aim_ == AttackType::Shoot ? AttackType::Shoot : AttackType::Melee;
    shootingMode = false;
    // Without this, a shot fired before the next physics step could still strike what was aimed at
    // last.
    hit.reset();
    if (tpu)
        tpu->takeHorizontalInput = true;
    // Unlike on the way in, the rig keeps its place in the world when it changes parent, so the
    // follow camera takes over from the aiming view without a jump.
    if (mainCam && mounts)
        mainCam->set_parent(camTargetObject[2].get(), true);
    if (look)
        look->set_enabled(false);
    if (follow)
        follow->set_enabled(true);
    if (anime)
        anime->set_bool("Aim", false);
    UpdateUIAccordingToType();
    if (crossHair)
        if (auto* rect = crossHair->get_component<eng::RectTransform>())
            rect->anchored_position = eng::Vector2(0.0f);
    // late_update bends the upper body by this rotation before storing a new one, so a pitch left
    // here would show at the start of the next aim.
    if (dumyUperRotation)
        dumyUperRotation->set_local_rotation(eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (bullets)
        bullets->transform().set_local_rotation(eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void PlayerController::ShootBullet() {
    // Tells update that there is a shot to wind down once the fire button is up.
    groundShooting = true;
    if (anime)
        anime->set_bool("Shoot", true);
    // A shot at empty air (or with the gun away, so no aim ray) hits nothing, not the last thing
    // aimed at or punched. From the hip it hits what the crosshair is on.
    if (gun_out() && hit) {
        GiveDamage(DamageShooting);
        // Looked up again after the damage, because the message may have destroyed the object.
        if (const GameObject* struck = Target.get())
            play_impact(ImpactKind::bullet, *struck, hit->point);
    }
    play_effect_at("Gunshot", transform().position());
    // Each shot shows at once, however short the press: a tracer from the muzzle (its strike
    // sparks on whatever it meets) and a flash; holding the control keeps the streams going.
    if (bullets) {
        bullets->play();
        bullets->emit(1);
    }
    if (muzzle) {
        muzzle->play();
        muzzle->emit(4);
    }
}

void PlayerController::GiveDamage(float Damage) {
    // An earlier hit may already have marked the target for destruction while the reference still
    // finds it, so both cases are tested and passed over quietly.
    if (GameObject* t = Target.get(); t && !t->is_destroy_marked())
        t->send_message("ReceiveDamage", Damage);
}

void PlayerController::SpecialDamage(float Damage) {
    GiveDamage(Damage);
}

void PlayerController::SpecialAttack_message(const eng::MessageArg& arg) {
    // An empty argument means the message carried none. Any type other than int is reported and
    // not converted, so a float does not start a special.
    if (std::holds_alternative<std::monostate>(arg))
        SpecialAttack();
    else if (const int* n = std::get_if<int>(&arg))
        SpecialAttack(*n);
    else
        eng::report_bad_argument(*this, "SpecialAttack");
}

void PlayerController::SpecialAttack() {
    // Refused while aiming: the specials are whole-body moves from the standing pose, and the
    // cooldown is not spent on one that does not happen.
    if (shootingMode)
        return;
    const int count = static_cast<int>(SpecialAnimationOverrideController.size());
    // Checked against the list so that the draw below cannot name a special that has no entry.
    if (maxSpecialState < 1 || maxSpecialState > count) {
        eng::log::errorf("{} on {}: maxSpecialState {} is outside 1..{} (the specials listed)", me,
                         game_object().path(), maxSpecialState, count);
        return;
    }
    // The upper bound is not drawn itself, hence the + 1: with maxSpecialState 3 the result is 1,
    // 2 or 3.
    SpecialAttack(eng::Random::global().range(1, maxSpecialState + 1));
}

void PlayerController::SpecialAttack(int Num) {
    // Tested here as well, because a call with a number does not pass through the random version.
    if (shootingMode) {
        eng::log::info("PlayerController: no special attack while aiming");
        return;
    }
    const int count = static_cast<int>(SpecialAnimationOverrideController.size());
    if (Num < 1 || Num > count) {
        eng::log::errorf("{} on {}: special {} is outside 1..{}", me, game_object().path(), Num,
                         count);
        return;
    }
    chacheIndexforSpecial = Num;
    if (anime)
        anime->set_integer("SpecialBase", Num);
    if (auto* shake = mainCam ? mainCam->game_object().get_component<ShakeObject>() : nullptr)
        shake->ShakeCamera(0.08f, 0.2f);
    // Raised before the hit box is looked up: the animation number is already set by now, so the
    // special counts as started even if no box of its kind exists.
    onSpecialStarted.invoke();
    // Specials are numbered from 1 and the list from 0, so special 1 reads entry 0. The range test
    // above keeps this index valid.
    const AnimationOverride& entry = SpecialAnimationOverrideController[Num - 1];
    const int index = GiveIndex(entry.Type);
    if (index < 0)
        return;
    // The previous listener goes first, so two specials in a row do not leave two damage amounts
    // on the same box.
    RemoveAllListenerForSpecial();
    if (HitBoxDamage* box = HitBoxDamageCache[index].get()) {
        const float damage = entry.Damage;
        // The listener stays on the box after this call, so it holds a Ref and looks the
        // controller up when it runs. The damage is copied for the same reason, leaving no tie to
        // the list entry.
        eng::Ref<PlayerController> self(this);
        box->TriggerEnter.add_listener([self, damage] {
            if (PlayerController* pc = self.get())
                pc->SpecialDamage(damage);
        });
        special_listener_box_ = box;
    }
}

// This empties the box's whole TriggerEnter event, so a listener added to that box by other code
// goes too.
void PlayerController::RemoveAllListenerForSpecial() {
    // From the box they were added to, whatever special runs now.
    if (HitBoxDamage* box = special_listener_box_.get())
        box->TriggerEnter.remove_all_listeners();
    special_listener_box_.reset();
}

// The animator's flag doubles as the busy state. A wind-up is running from the moment
// Hadookin_attack sets it until the delay routine or on_enable clears it.
bool PlayerController::hadookin_busy() const {
    return anime && anime->get_bool("hadookin");
}

void PlayerController::Hadookin_attack() {
    if (!anime || hadookin_busy())
        return;
    // Set before the routine starts, so a second press during the wind-up is refused.
    anime->set_bool("hadookin", true);
    if (hadookin_sfx)
        hadookin_sfx->play();
    start_coroutine(haddokin_delay());
}

eng::Routine PlayerController::haddokin_delay() {
    co_await eng::wait_seconds(1.0f);
    // A missing rocket is reported, yet the flag below is still cleared, so the attack does not
    // stay blocked.
    if (checks_.require(static_cast<bool>(rocket), me, "rocket")) {
        rocket->fire();
        play_effect_at("EnergyBallLaunch", rocket->transform().position());
    }
    if (anime)
        anime->set_bool("hadookin", false);
}

void PlayerController::MeleeImpact() {
    if (auto* shake = mainCam ? mainCam->game_object().get_component<ShakeObject>() : nullptr)
        shake->ShakeCamera(meleeKick, 0.1f);
    // One stop at a time, and none while the game is paused.
    const float scale = eng::Time::time_scale();
    if (stopped_scale_ >= 0.0f || scale <= 0.0f)
        return;
    scale_before_stop_ = scale;
    // The stop multiplies the scale in force. In slow motion at 0.5 with a hitStopScale of 0.1,
    // the game runs at 0.05 during the stop and returns to 0.5.
    stopped_scale_ = scale * hitStopScale;
    eng::Time::set_time_scale(stopped_scale_);
    start_coroutine(hit_stop());
}

eng::Routine PlayerController::hit_stop() {
    // Counted in real time because the stop slows game time itself: 0.05 s of game time at a scale
    // of 0.1 would last half a second.
    co_await eng::wait_realtime(hitStopSeconds);
    end_hit_stop();
}

void PlayerController::end_hit_stop() {
    // A scale someone set meanwhile (a pause, the trail's slow motion ending) is theirs.
    if (stopped_scale_ >= 0.0f && eng::Time::time_scale() == stopped_scale_)
        eng::Time::set_time_scale(scale_before_stop_);
    // A negative value means no stop is running, which is what MeleeImpact tests. It also makes a
    // second call do nothing, as when on_disable ended the stop before the routine did.
    stopped_scale_ = -1.0f;
}

void PlayerController::mark_crosshair(eng::Image& cross, bool on_enemy) const {
    if (!GameSettings::Instance().on(GameSettings::ColourBlindPalette)) {
        // The normal palette tells the two cases apart by colour alone. The free shape is put back
        // in case the other palette left its enemy shape on the crosshair.
        cross.color = on_enemy ? Red : Green;
        if (crossHairFree)
            cross.sprite = crossHairFree;
        return;
    }
    // Here the shape changes along with the colour. If the shape for this case is unset, the
    // sprite stays as it was.
    cross.color = on_enemy ? SafeEnemy : SafeFree;
    if (const eng::SpritePtr& shape = on_enemy ? crossHairOnEnemy : crossHairFree)
        cross.sprite = shape;
}

void PlayerController::ShowTrail(float timeScale) {
    if (Trail)
        Trail->set_emit(true);
    eng::Time::set_time_scale(GameSettings::Instance().slow_motion(timeScale));
    // Judged by the scale asked for, not by what the setting made of it. ShowTrail(1) leaves the
    // flag clear, so on_disable does not reset the time scale; ShowTrail(0.3) sets it.
    slowed_time_ = timeScale != 1.0f;
}

void PlayerController::HideTrail() {
    if (Trail)
        Trail->set_emit(false);
    // Goes to 1, not to the scale before ShowTrail. If a hit-stop is running, this ends its
    // slowdown, and end_hit_stop then finds a different scale and leaves it.
    eng::Time::set_time_scale(1.0f);
    slowed_time_ = false;
}

// Both feet share one audio source. A one-shot lets a new step sound over one still playing.
void PlayerController::LeftFoot() {
    if (myAudio && leftFootStep)
        myAudio->play_one_shot(leftFootStep);
}

void PlayerController::RightFoot() {
    if (myAudio && rightFootStep)
        myAudio->play_one_shot(rightFootStep);
}
