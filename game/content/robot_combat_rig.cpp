/*
 * Turns a robot model with a skeleton and an Animator into one that can fight, by adding objects
 * and components below its bones and its root. robot_combat_bones() finds the bones by path, and
 * add_robot_combat_rig() uses them to place hit boxes, gun, sword, launchers and sounds, then
 * hands the references to a PlayerController. The small helpers before them create materials,
 * child objects, meshes and particle systems. Order matters in the rig: the gun must exist before
 * its muzzle and grips, and the animator's override controller before the PlayerController that
 * shares it. The returned RobotCombatRig holds plain pointers to what the scene still needs to
 * connect.
 */
#include "game/content/robot_combat_rig.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/addons/melee_weapon_trail.hpp"
#include "engine/addons/particle_collision.hpp"
#include "engine/addons/weapon_controller.hpp"
#include "engine/addons/weapon_effects.hpp"
#include "engine/addons/weapon_launcher.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_override_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "game/content/effects.hpp"
#include "game/content/energy_ball.hpp"
#include "game/content/gameplay_prefabs.hpp"
#include "game/content/missile.hpp"
#include "game/content/robot_attack_animation.hpp"
#include "game/content/robot_model.hpp"
#include "game/content/sound_bank.hpp"
#include "game/core/layers.hpp"
#include "game/enemies/bullet_script.hpp"
#include "game/player/damage_script_player.hpp"
#include "game/player/hit_box_damage.hpp"
#include "game/player/ik_control.hpp"
#include "game/player/player_controller.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

// Makes a new material on each call; callers that want to share one keep it in a static.
eng::MaterialPtr finish(const char* name, const eng::Color& c, const char* shader = "Standard") {
    auto m = std::make_shared<eng::Material>(name, shader);
    m->set_color(c);
    // Particle shaders blend with what is behind them, so the prefix of the shader's name decides
    // whether the material is marked transparent.
    if (std::string_view(shader).starts_with("Particles"))
        m->set_transparent(true);
    return m;
}

// `at` is in the parent's local space, so the parent's scale and rotation apply to it as well.
GameObject* child(const char* name, eng::Transform& parent, const Vector3& at) {
    GameObject* obj = GameObject::create(name, &parent.game_object());
    obj->transform().set_local_position(at);
    return obj;
}

// The materials go by submesh: the first covers the parts before the mesh builder's first
// next_submesh(), the second those up to the next one, and so on.
void dress(GameObject& obj, const eng::MeshPtr& mesh, std::vector<eng::MaterialPtr> looks) {
    obj.add_component<eng::MeshFilter>()->set_mesh(mesh);
    obj.add_component<eng::MeshRenderer>()->set_shared_materials(std::move(looks));
}

// A one-shot puff: the rate is zero and a single burst of 16 particles comes at time 0, so each
// play gives exactly one spray. It does not start by itself; the hit box that owns it gets the
// pointer. World space lets the sparks stay at the point of impact while the limb swings on.
eng::ParticleSystem* sparks(GameObject& parent, const char* name, const eng::Color& color) {
    static const eng::MaterialPtr glow =
        finish("Sparks", {1.0f, 1.0f, 1.0f, 1.0f}, "Particles/Additive");
    GameObject* obj = GameObject::create(name, &parent);
    auto* ps = obj->add_component<eng::ParticleSystem>();
    ps->play_on_awake = false;
    ps->loop = false;
    ps->duration = 0.2f;
    ps->rate_over_time = 0.0f;
    ps->bursts = {{0.0f, 16}};
    ps->start_lifetime = 0.25f;
    ps->start_speed = 5.0f;
    ps->start_size = 0.12f;
    ps->start_color = color;
    ps->shape_angle = 80.0f;
    ps->shape_radius = 0.05f;
    ps->gravity_modifier = 1.0f;
    ps->simulation_space = eng::SimulationSpace::world;
    ps->material = glow;
    return ps;
}

// The offset is put on the object, not on the collider, so the sparks made below it also start at
// the centre of the box. As a trigger the box reports overlaps without pushing anything.
HitBoxDamage* hit_box(eng::Transform& bone, const char* name, ColliderType type, bool kick,
                      const Vector3& center, const Vector3& size) {
    GameObject* obj = child(name, bone, center);
    // The robot's tracers and launchers below leave this layer out of their masks, so its own
    // shots do not strike its hit boxes.
    obj->set_layer(Layers::Player);
    auto* box = obj->add_component<eng::BoxCollider>();
    box->set_size(size);
    box->set_trigger(true);
    auto* h = obj->add_component<HitBoxDamage>();
    h->Type = type;
    h->kickDamage = kick;
    h->Hit_particle = sparks(*obj, "HitSparks", {1.0f, 0.75f, 0.3f, 1.0f});
    return h;
}

// A quarter turn about x takes +y to +z, which lays a cylinder built upright along the gun's
// forward axis.
const glm::mat4 along_z = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1.0f, 0.0f, 0.0f});

// The matrix scales first, then turns, then moves. `scale` is therefore in the shape's own axes:
// the barrel's {0.05, 0.34, 0.05} is 0.34 along the cylinder's axis, which the turn makes its
// length along z.
glm::mat4 placed(const Vector3& at, const Vector3& scale = Vector3(1.0f), bool turn = false) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    if (turn)
        m = m * along_z;
    return glm::scale(m, scale);
}

// A compact rifle along +z: stock, receiver, magazine and a long barrel.
GameObject* build_gun(eng::Transform& chest) {
    // Built at the first call and shared by later guns. It has three submeshes, which must stay in
    // the order of the materials below: body, grip with magazine, barrel with sight.
    static const eng::MeshPtr mesh = [] {
        eng::MeshBuilder b;
        const eng::MeshPtr box = eng::make_box();
        b.append(*box, placed({0.0f, 0.0f, 0.1f}, {0.1f, 0.14f, 0.42f}));
        b.append(*box, placed({0.0f, -0.02f, -0.17f}, {0.07f, 0.12f, 0.14f}));
        b.next_submesh();
        b.append(*box, placed({0.0f, -0.12f, 0.12f}, {0.06f, 0.14f, 0.07f}));
        b.append(*box, placed({0.0f, -0.1f, -0.05f}, {0.05f, 0.12f, 0.05f}));
        b.next_submesh();
        // The receiver ends at z = 0.1 + 0.21 = 0.31, and the barrel, 0.34 long about 0.48, runs
        // from there to 0.65. The muzzle object in add_robot_combat_rig() sits at 0.66, just past
        // the tip, and has to move if the barrel's length changes.
        b.append(*eng::make_cylinder(0.5f, 1.0f, 12),
                 placed({0.0f, 0.03f, 0.48f}, {0.05f, 0.34f, 0.05f}, true));
        b.append(*box, placed({0.0f, 0.1f, 0.05f}, {0.03f, 0.03f, 0.16f}));
        b.next_submesh();
        return b.build("Gun");
    }();
    GameObject* gun = child("Gun", chest, {0.6f, 0.24f, 0.28f});
    // The scale also applies to the muzzle and grips hung below the gun, so their offsets can be
    // given in the mesh's own units.
    gun->transform().set_local_scale(Vector3(1.3f));
    dress(*gun, mesh,
          {finish("Gun_body", {0.78f, 0.8f, 0.84f, 1.0f}),
           finish("Gun_grip", {0.95f, 0.45f, 0.1f, 1.0f}),
           finish("Gun_barrel", {0.12f, 0.12f, 0.14f, 1.0f})});
    return gun;
}

GameObject* build_sword(eng::Transform& hand) {
    // Shared like the gun's mesh, with hilt and guard in the first submesh and the blade in the
    // second. The blade, 0.9 long about z = 0.6, reaches from 0.15 to 1.05.
    static const eng::MeshPtr mesh = [] {
        eng::MeshBuilder b;
        const eng::MeshPtr box = eng::make_box();
        b.append(*box, placed({0.0f, 0.0f, 0.0f}, {0.05f, 0.05f, 0.2f}));
        b.append(*box, placed({0.0f, 0.0f, 0.11f}, {0.26f, 0.06f, 0.05f}));
        b.next_submesh();
        b.append(*box, placed({0.0f, 0.0f, 0.6f}, {0.09f, 0.02f, 0.9f}));
        b.next_submesh();
        return b.build("Sword");
    }();
    GameObject* sword = child("Sword", hand, {0.0f, -0.08f, 0.02f});
    dress(*sword, mesh,
          {finish("Sword_hilt", {0.35f, 0.25f, 0.12f, 1.0f}),
           finish("Sword_blade", {0.82f, 0.9f, 1.0f, 1.0f})});
    return sword;
}

// Makes either of the two systems at the muzzle, both silent until played. World space keeps
// particles already fired on their course when the robot turns.
eng::ParticleSystem* stream(GameObject& muzzle, const char* name, bool flash) {
    static const eng::MaterialPtr glow =
        finish("Tracer", {1.0f, 1.0f, 1.0f, 1.0f}, "Particles/Additive");
    GameObject* obj = GameObject::create(name, &muzzle);
    auto* ps = obj->add_component<eng::ParticleSystem>();
    ps->play_on_awake = false;
    ps->simulation_space = eng::SimulationSpace::world;
    ps->material = glow;
    if (flash) {
        // Big and bright enough to read at a glance from over the shoulder.
        ps->rate_over_time = 40.0f;
        // At speed 3 a particle covers 0.27 before it dies, so the flash stays at the muzzle; at
        // 40 a second about four are alive at once.
        ps->start_lifetime = 0.09f;
        ps->start_speed = 3.0f;
        ps->start_size = 0.6f;
        ps->end_size = 0.4f;
        ps->start_color = {1.0f, 0.85f, 0.4f, 1.0f};
        ps->shape_angle = 15.0f;
        ps->shape_radius = 0.02f;
    } else {
        // Fast enough to cross a street in a few frames and long-lived enough for the aim ray's
        // reach; drawn as a streak thick enough to see across the street.
        ps->start_lifetime = 0.6f;
        ps->start_speed = 220.0f;
        ps->start_size = 0.22f;
        ps->velocity_stretch = 0.03f;
        ps->start_color = {1.0f, 0.8f, 0.3f, 1.0f};
        ps->shape_angle = 0.5f;
        ps->shape_radius = 0.01f;
    }
    return ps;
}

// Sparks where the tracers strike anything but the robot itself.
void add_impact_sparks(eng::ParticleSystem& bullets, GameObject& robot) {
    // The mask is a complement: everything collides except the robot's own layer, which would
    // otherwise stop tracers at its hit boxes.
    bullets.game_object().add_component<eng::ParticleCollision>()->collides_with =
        ~Layers::mask(Layers::Player);
    auto* script = bullets.game_object().add_component<BulletScript>();
    // The effect can be missing, in which case the script's hitEffect is left as it was.
    if (GameObject* sparks = build_standing_effect("HitSparks", &robot))
        script->hitEffect = &sparks->transform();
}

}  // namespace

// The paths start at the robot's direct child "Hips" and must match the skeleton's names exactly.
// Index 0 is the left side and 1 the right, for hands and feet alike.
CombatBones robot_combat_bones(GameObject& robot) {
    eng::Transform& t = robot.transform();
    CombatBones b;
    b.upper_body = t.find("Hips/Spine");
    b.chest = t.find("Hips/Spine/Chest");
    // The hands' paths are kept as text because the animator's IK takes a bone by path, while the
    // hit boxes and weapons need the transform.
    b.hand_path[0] = "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand";
    b.hand_path[1] = "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand";
    for (int s = 0; s < 2; ++s)
        b.hand[s] = t.find(b.hand_path[s]);
    b.foot[0] = t.find("Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot");
    b.foot[1] = t.find("Hips/RightUpperLeg/RightLowerLeg/RightFoot");
    return b;
}

// Needs both hands, both feet and the chest in `bones`, and an Animator with its controller
// already set on the robot; these are used without a test. Call it once per robot: a second call
// would add the hit boxes, weapons and PlayerController again, as only the weapon controller and
// the audio source are looked up first.
RobotCombatRig add_robot_combat_rig(GameObject& robot, const CombatBones& bones, float weight) {
    RobotCombatRig rig;
    eng::Transform& hand_l = *bones.hand[0];
    eng::Transform& hand_r = *bones.hand[1];

    hit_box(hand_r, "HitBox_RightHand", ColliderType::RightHand, false, {0.0f, -0.08f, 0.0f},
            Vector3(0.26f));
    hit_box(hand_l, "HitBox_LeftHand", ColliderType::LeftHand, false, {0.0f, -0.08f, 0.0f},
            Vector3(0.26f));
    hit_box(*bones.foot[1], "HitBox_RightKick", ColliderType::RightKick, true,
            {0.0f, -0.04f, 0.08f}, {0.28f, 0.2f, 0.42f});
    hit_box(*bones.foot[0], "HitBox_LeftKick", ColliderType::LeftKick, true, {0.0f, -0.04f, 0.08f},
            {0.28f, 0.2f, 0.42f});
    // Hangs from the hand, not from the sword object, so its offset repeats the blade's place.
    // With the sword 0.02 forward in the hand the blade spans z = 0.17 to 1.07, and this box, 0.95
    // long about 0.62, spans 0.145 to 1.095. Change both together.
    hit_box(hand_r, "HitBox_Sword", ColliderType::Sword, false, {0.0f, -0.08f, 0.62f},
            {0.14f, 0.16f, 0.95f});
    hit_box(*bones.chest, "HitBox_Base", ColliderType::Base, false, {0.0f, 0.25f, 0.1f},
            {0.8f, 0.6f, 0.55f});

    rig.gun = build_gun(*bones.chest);
    GameObject* muzzle = child("Muzzle", rig.gun->transform(), {0.0f, 0.03f, 0.66f});
    rig.muzzle = &muzzle->transform();
    eng::ParticleSystem* bullets = stream(*muzzle, "Bullets", false);
    eng::ParticleSystem* flash = stream(*muzzle, "MuzzleFlash", true);
    add_impact_sparks(*bullets, robot);
    // The grips are children of the gun, so the hands that IK pulls to them follow it as the chest
    // moves. The right one lies at the rear grip of the mesh, the left one beside the magazine.
    GameObject* right_grip = child("RightGrip", rig.gun->transform(), {0.0f, -0.1f, -0.06f});
    GameObject* left_grip = child("LeftGrip", rig.gun->transform(), {-0.02f, -0.06f, 0.06f});
    rig.sword = build_sword(hand_r);
    GameObject* fist = child("Trail", hand_r, {0.0f, -0.1f, 0.0f});
    auto* trail = fist->add_component<eng::MeleeWeaponTrail>();

    rig.aim_pivot = &child("AimPivot", robot.transform(), {0.0f, 1.5f, 0.0f})->transform();
    rig.aim_mount = &child("AimCameraMount", robot.transform(), {1.1f, 1.7f, -4.2f})->transform();

    GameObject* ball = child("EnergyBallLauncher", robot.transform(), {0.0f, 1.3f, 0.9f});
    rig.energy_ball = ball->add_component<eng::WeaponLauncher>();
    rig.energy_ball->projectile = energy_ball_prefab;
    rig.energy_ball->speed = 16.0f;
    // With speed 16 a ball flies at most about 64 units in its 4 seconds, a little more than the
    // range of 60 within which it seeks a target.
    rig.energy_ball->lifetime = 4.0f;
    rig.energy_ball->damage = 40.0f;
    rig.energy_ball->hit_mask = ~Layers::mask(Layers::Player);
    rig.energy_ball->seeking = true;
    rig.energy_ball->seek_angle = 40.0f;
    rig.energy_ball->seek_range = 60.0f;
    rig.energy_ball->muzzle_flash = effect_prefab("MuzzleFlash", eng::plain_muzzle_flash);
    // This launcher is fired through the weapon controller, unlike the energy ball, which the
    // PlayerController gets directly as its `rocket`.
    GameObject* pod = child("MissileLauncher", robot.transform(), {0.4f, 2.0f, 0.2f});
    auto* missile = pod->add_component<eng::WeaponLauncher>();
    missile->projectile = missile_prefab;
    missile->speed = 35.0f;
    missile->damage = 60.0f;
    missile->hit_mask = ~Layers::mask(Layers::Player);
    missile->on_screen_aiming = true;
    missile->seeking = true;
    missile->muzzle_flash = effect_prefab("MuzzleFlash", eng::plain_muzzle_flash);
    // The model's own weapon controller (its guns) takes the missile, else one is added.
    rig.weapons = robot.get_component<eng::WeaponController>();
    if (!rig.weapons)
        rig.weapons = robot.add_component<eng::WeaponController>();
    // Appended, so launchers the model's own controller already has keep their places.
    rig.weapons->missile_launchers.push_back(missile);

    robot.add_component<Damage_Script_Player>();
    auto* ik = robot.add_component<IKControl>();
    // The goals must agree on sides: the left target goes with hand_path[0] and the right one with
    // hand_path[1].
    ik->LeftHandIK.Target = &left_grip->transform();
    ik->RightHandIK.Target = &right_grip->transform();
    auto* animator = robot.get_component<eng::Animator>();
    animator->set_ik_bone(eng::AvatarIKGoal::LeftHand, bones.hand_path[0]);
    animator->set_ik_bone(eng::AvatarIKGoal::RightHand, bones.hand_path[1]);

    // A model that already has a source keeps it with its own settings.
    if (!robot.get_component<eng::AudioSource>()) {
        auto* own = robot.add_component<eng::AudioSource>();
        own->play_on_awake = false;
        own->spatial = true;
    }
    // The shout has a source of its own on a child, so its clip does not replace the one on the
    // robot's main source.
    GameObject* shout = child("HadookinSound", robot.transform(), {0.0f, 1.5f, 0.0f});
    auto* hadookin = shout->add_component<eng::AudioSource>();
    hadookin->clip = game_sound("EnergyBall");
    hadookin->play_on_awake = false;
    hadookin->spatial = true;

    // Wraps the controller the animator has at this moment, so that controller must be set
    // beforehand. The same object goes to the animator and, below, to the PlayerController: a clip
    // swapped through it by the one is played by the other. Each robot gets its own, which keeps
    // its swaps from reaching other robots that use the same graph.
    auto overrides = std::make_shared<eng::AnimatorOverrideController>(animator->controller());
    animator->set_override_controller(overrides);

    auto* pc = robot.add_component<PlayerController>();
    pc->EnemyLayer = Layers::Enemy;
    pc->hadookin_sfx = hadookin;
    pc->gunMesh = rig.gun;
    pc->muzzle = flash;
    pc->bullets = bullets;
    pc->bulletSpawnPoint = rig.muzzle;
    pc->layerMask = ~Layers::mask(Layers::Player);
    pc->overrideController = overrides;
    // Both lists take the same weight, so the base and special attacks of a heavy robot slow down
    // together.
    pc->BaseAttackAnimationOverrideController = robot_base_attacks(weight);
    pc->SpecialAnimationOverrideController = robot_special_attacks(weight);
    pc->Trail = trail;
    pc->Sword = rig.sword;
    pc->playerUperBody = bones.upper_body;
    pc->playerUperArm = bones.hand[1] ? bones.hand[1]->parent() : nullptr;
    pc->dumyUperRotation = rig.aim_pivot;
    pc->camShakeBackSpeed = 5.0f;
    // The footsteps are the robot's RobotSounds', from the same clip events; the controller's
    // own footstep clips stay empty so each step sounds once.
    pc->Range = 150.0f;
    pc->rocket = rig.energy_ball;
    // The gun starts put away, and its muzzle, streams and grips go inactive with it as its
    // children. The PlayerController holds it as gunMesh. The sword is left active here.
    rig.gun->set_active(false);
    rig.controller = pc;
    return rig;
}
