// The robot's hit boxes, the attack states that arm them, the hand IK, the damage it takes and
// the pickups it collects.
#include <gtest/gtest.h>

#include "engine/addons/weapon_effects.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/content/robot_combat_rig.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/layers.hpp"
#include "game/core/save_data.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/collision_detector.hpp"
#include "game/player/health_manager.hpp"
#include "game/player/hit_box_damage.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/scenes/gameplay_world.hpp"
#include "tests/combat/combat_game.hpp"
#include "tests/support/log_watch.hpp"

using eng::GameObject;
using eng::Vector3;
using test::CombatGame;
using Calls = std::vector<std::string>;

namespace {

// Drives hit boxes, attack states, pickups and health components inside a CombatGame built fresh
// by each test, then reads what they left behind. Some tests call the trigger handlers directly,
// so no physics contact is needed; others start an animator state and step frames until it has
// taken effect. A hit travels from a box's on_trigger_enter as a named message to the struck
// enemy, whose DamageLog records it for the checks. Anything driven by the animator needs at least
// one frame between the request and the check.
Calls calls(GameObject* obj) {
    return obj->get_component<test::DamageLog>()->calls;
}

// The result is dereferenced without a null check, so the object must carry some kind of collider.
eng::Collider& collider(GameObject* obj) {
    return *obj->get_component<eng::Collider>();
}

// Arms a box by hand, without an attack state. The box's collider and DamageAmount are left as
// they were, which is enough here because the tests call on_trigger_enter themselves.
void arm(HitBoxDamage& h, bool special = false) {
    h.Attack = true;
    h.IsSpecial = special;
    h.LayerNumber = Layers::Enemy;
}

// The first hit uses up Attack, so the second contact sends no message and leaves Target on the
// first enemy, yet it still plays the particles.
TEST(HitBoxDamage, OneArmedPeriodSendsOneHitToTheFirstEnemyAndSparksOnEveryContact) {
    CombatGame g;
    HitBoxDamage* fist = g.box(ColliderType::RightHand);
    GameObject* first = g.enemy({20.0f, 0.0f, 0.0f}, "First");
    GameObject* second = g.enemy({24.0f, 0.0f, 0.0f}, "Second");
    arm(*fist);
    fist->on_trigger_enter(collider(first));
    EXPECT_TRUE(fist->Hit_particle->is_playing());
    // Stopped between the contacts; otherwise particles still playing from the first would satisfy
    // the second check.
    fist->Hit_particle->stop(true, true);
    fist->on_trigger_enter(collider(second));
    EXPECT_TRUE(fist->Hit_particle->is_playing());
    EXPECT_EQ(calls(first), Calls{"PunchDamage"});
    EXPECT_TRUE(calls(second).empty());
    EXPECT_FALSE(fist->Attack);
    EXPECT_EQ(g.pc->Target.get(), first);
}

TEST(HitBoxDamage, KicksSendSpecialAttackDamageAndFistsPunchDamageInAnyAttack) {
    struct Case {
        ColliderType box;
        bool special;
        const char* message;
    };
    // The special flag is crossed with the box type on purpose: a kick without it still sends
    // SpecialAttackDamage and a fist with it still sends PunchDamage, so the box alone picks the
    // message.
    const Case cases[] = {
        {ColliderType::RightKick, false, "SpecialAttackDamage"},
        {ColliderType::LeftKick, true, "SpecialAttackDamage"},
        {ColliderType::RightHand, true, "PunchDamage"},
        {ColliderType::LeftHand, false, "PunchDamage"},
        {ColliderType::Sword, false, "PunchDamage"},
    };
    CombatGame g;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.box));
        GameObject* enemy = g.enemy({30.0f, 0.0f, 0.0f});
        HitBoxDamage* h = g.box(c.box);
        // Armed again each round because a hit clears Attack; the new enemy likewise starts with
        // an empty log, so exactly one message is expected.
        arm(*h, c.special);
        h->on_trigger_enter(collider(enemy));
        EXPECT_EQ(calls(enemy), Calls{c.message});
        eng::destroy(enemy);
    }
}

TEST(HitBoxDamage, TheGroundAndTheRobotsOwnBodyAreNoHits) {
    CombatGame g;
    HitBoxDamage* foot = g.box(ColliderType::RightKick);
    arm(*foot);
    GameObject* ground = GameObject::find("Ground");
    foot->on_trigger_enter(collider(ground));
    foot->on_trigger_enter(*g.robot->get_component<eng::CapsuleCollider>());
    GameObject* own_enemy_layer_part = g.enemy({0.0f, 0.0f, 0.0f}, "OwnPart");
    // Being a child of the robot is what must rule this part out, since an enemy standing apart
    // from the robot is hit further down.
    own_enemy_layer_part->transform().set_parent(&g.robot->transform(), false);
    foot->on_trigger_enter(collider(own_enemy_layer_part));
    EXPECT_TRUE(foot->Attack);  // still armed for the enemy
    EXPECT_FALSE(foot->Hit_particle->is_playing());
    EXPECT_TRUE(calls(own_enemy_layer_part).empty());
    // A real enemy afterwards proves that the three refused contacts did not use up the armed
    // period.
    GameObject* enemy = g.enemy({30.0f, 0.0f, 0.0f});
    foot->on_trigger_enter(collider(enemy));
    EXPECT_EQ(calls(enemy), Calls{"SpecialAttackDamage"});
}

TEST(AttackStates, AnAttackArmsItsBoxWithTheEntrysDamageForAsLongAsItRuns) {
    CombatGame g;
    // Set before the state is entered, and different from the default, so the check on
    // DamageAmount shows that the value was copied from this entry.
    g.pc->BaseAttackAnimationOverrideController[0].Damage = 33.0f;  // Melee1, the right fist
    HitBoxDamage* fist = g.box(ColliderType::RightHand);
    auto* fist_collider = fist->game_object().get_component<eng::Collider>();
    EXPECT_FALSE(fist_collider->enabled());
    g.animator->play("Melee1");
    g.frames(1);
    ASSERT_EQ(g.animator->current_state_name(), "Melee1");
    EXPECT_TRUE(fist_collider->enabled());
    EXPECT_TRUE(fist->Attack);
    EXPECT_FLOAT_EQ(fist->DamageAmount, 33.0f);  // the entry's, not the default 20
    EXPECT_EQ(fist->LayerNumber, Layers::Enemy);
    // Long enough for Melee1 to run out and fall back to Grounded, where leaving the state must
    // both switch the collider off and disarm the box.
    g.frames(60);
    EXPECT_EQ(g.animator->current_state_name(), "Grounded");
    EXPECT_FALSE(fist_collider->enabled());
    EXPECT_FALSE(fist->Attack);
}

TEST(AttackStates, ASpecialArmsItsOwnBoxAtEachEntryAndResetsSpecialBase) {
    CombatGame g;
    struct Case {
        int special;
        ColliderType box;
    };
    for (const Case c : {Case{1, ColliderType::RightHand}, Case{2, ColliderType::RightKick}}) {
        SCOPED_TRACE(c.special);
        g.pc->SpecialAttack(c.special);
        g.frames(1);
        ASSERT_EQ(g.animator->current_state_name(), "Special" + std::to_string(c.special));
        // Already zero while the attack is still running, so the same request cannot start the
        // special a second time once it ends.
        EXPECT_EQ(g.animator->get_integer("SpecialBase"), 0);
        HitBoxDamage* h = g.box(c.box);
        EXPECT_TRUE(h->Attack && h->IsSpecial);
        EXPECT_TRUE(h->game_object().get_component<eng::Collider>()->enabled());
        g.frames(90);
        EXPECT_EQ(g.animator->get_integer("SpecialBase"), 0);
        EXPECT_EQ(g.animator->current_state_name(), "Grounded");
        EXPECT_FALSE(h->IsSpecial || h->Attack);
        EXPECT_FALSE(h->game_object().get_component<eng::Collider>()->enabled());
    }
    // Entered with no special started: an error, nothing armed.
    test::LogWatch log;
    // Cleared by hand because the loop above has started specials. Setting SpecialBase directly
    // then enters Special3 without going through SpecialAttack, so the state finds index 0.
    g.pc->chacheIndexforSpecial = 0;
    g.animator->set_integer("SpecialBase", 3);
    g.frames(1);
    EXPECT_EQ(g.animator->current_state_name(), "Special3");
    EXPECT_FALSE(g.box(ColliderType::LeftHand)->Attack);
    EXPECT_EQ(log.count(eng::log::Level::error), 1u);
    EXPECT_TRUE(log.has(eng::log::Level::error, {"chacheIndexforSpecial 0"}));
}

// Two robots share the world, and a punch by the second must arm its own fist and set its own
// controller's Target, leaving the first robot's fist and Target untouched.
TEST(AttackStates, EachRobotsStatesServeItsOwnController) {
    CombatGame g;
    GameObject* other = build_player_robot(nullptr, {10.0f, 0.0f, -50.0f}, nullptr);
    RobotCombatRig rig = add_robot_combat_rig(*other, robot_combat_bones(*other));
    g.frames(2);
    auto* anim = other->get_component<eng::Animator>();
    anim->play("Melee1");
    g.frames(1);
    ASSERT_EQ(anim->current_state_name(), "Melee1");
    HitBoxDamage* theirs = nullptr;
    // Searched under the second robot, because g.box hands out the boxes of the first.
    for (HitBoxDamage* h : other->get_components_in_children<HitBoxDamage>())
        if (h->Type == ColliderType::RightHand)
            theirs = h;
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE(theirs->Attack);
    GameObject* enemy = g.enemy({40.0f, 0.0f, 0.0f});
    theirs->on_trigger_enter(collider(enemy));
    EXPECT_EQ(rig.controller->Target.get(), enemy);
    EXPECT_NE(g.pc->Target.get(), enemy);
    EXPECT_FALSE(g.box(ColliderType::RightHand)->Attack);
}

TEST(IKControl, InAimModeTheHandsArePinnedToTheGripsAndOtherwiseFollowTheAnimation) {
    CombatGame g;
    using eng::AvatarIKGoal;
    g.frames(1);
    for (AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand})
        EXPECT_EQ(g.animator->get_ik_position_weight(goal), 0.0f);
    // The call is a toggle: this one enters aim mode and the one at the end leaves it, which must
    // bring the hand weight back to 0.
    g.pc->GroundShootingMode();
    g.frames(3);
    const eng::Transform* grip = g.robot->transform().find("Hips/Spine/Chest/Gun/RightGrip");
    const eng::Transform* hand =
        g.robot->transform().find("Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");
    for (AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        EXPECT_EQ(g.animator->get_ik_position_weight(goal), 1.0f);
        EXPECT_EQ(g.animator->get_ik_rotation_weight(goal), 1.0f);
    }
    // Solved before the aim bends the body, so the hand reached where the grip was then.
    EXPECT_LT(glm::distance(hand->position(), grip->position()), 0.15f);
    g.pc->GroundShootingMode();
    g.frames(1);
    EXPECT_EQ(g.animator->get_ik_position_weight(AvatarIKGoal::RightHand), 0.0f);
}

TEST(DamageScriptPlayer, TwoHitsOfEnemyFireLowerTheBarByTheModesAmount) {
    for (bool free : {false, true}) {
        SCOPED_TRACE(free);
        // The mode is chosen at construction, so each round needs its own game.
        CombatGame g(free);
        eng::Image* bar = g.game.controller().Game_Elements.PlayerHealth.get();
        const float before = bar->fill_amount();
        eng::DamageInfo hit;
        hit.amount = 12.0f;
        g.robot->send_message("ApplyDamage", hit);
        g.robot->send_message("ApplyDamage", hit);
        // The drop is for both hits together: 0.09 of the bar in free mode and 0.03 otherwise,
        // from the same amount of 12. Measuring against the earlier fill keeps the starting level
        // out of it.
        EXPECT_NEAR(before - bar->fill_amount(), free ? 0.09f : 0.03f, 1e-5f);
    }
}

TEST(Pickups, ACoinPaysTenSavedCoinsAndCountsOnePickedAndGoes) {
    CombatGame g;
    const int coins = SaveData::Instance->Coins;
    GameObject* coin = eng::instantiate("coin", {20.0f, 0.0f, 0.0f}, eng::Quaternion(1, 0, 0, 0));
    // Tells at the end whether the coin still exists, which the raw pointer could not do once the
    // object is destroyed.
    eng::Ref<GameObject> ref(coin);
    auto* detector = coin->get_component<CollisionDetector>();
    // Changed after the coin was created and with no frame run before the check, so the volume
    // must be current by the first contact, even one that pays nothing.
    GameManager::Instance().SFX_buttonVolume = 0.4f;
    detector->on_trigger_enter(collider(GameObject::find("Ground")));  // not the player
    EXPECT_FLOAT_EQ(coin->get_component<eng::AudioSource>()->volume(), 0.4f);
    EXPECT_EQ(SaveData::Instance->Coins, coins);
    detector->on_trigger_enter(*g.robot->get_component<eng::CapsuleCollider>());
    EXPECT_EQ(SaveData::Instance->Coins, coins + 10);
    EXPECT_EQ(GameManager::Instance().pickedCoins, 1);
    EXPECT_EQ(g.game.controller().Game_Elements.pickedCoins->text, "1");
    // Off at once, so the coin cannot pay twice while it lives on for its sound; within 15 frames
    // the object is gone.
    EXPECT_FALSE(coin->get_component<eng::Collider>()->enabled());
    EXPECT_TRUE(coin->get_component<eng::AudioSource>()->is_playing());
    g.frames(15);
    EXPECT_FALSE(ref);
}

TEST(Pickups, AHealthPackAtFullHealthOnlySaysSoAndStaysOtherwiseItFillsTheBar) {
    CombatGame g;
    Zorva_GameController& c = g.game.controller();
    GameObject* pack = eng::instantiate("health", {20.0f, 0.0f, 0.0f}, eng::Quaternion(1, 0, 0, 0));
    auto* detector = pack->get_component<CollisionDetector>();
    eng::Collider& body = *g.robot->get_component<eng::CapsuleCollider>();
    // Touched twice because the message must show again after it has hidden itself; the 150 frames
    // between give it time to disappear.
    for (int touch = 0; touch < 2; ++touch) {
        detector->on_trigger_enter(body);
        g.frames(1);
        EXPECT_EQ(
            c.Game_Elements.healthFullMsg->get_component<eng::Animator>()->current_state_name(),
            "healthFull_msg");
        EXPECT_TRUE(
            c.Game_Elements.healthFullMsg->transform().child(0)->game_object().active_self());
        EXPECT_TRUE(pack->get_component<eng::Collider>()->enabled());
        g.frames(150);
        EXPECT_FALSE(
            c.Game_Elements.healthFullMsg->transform().child(0)->game_object().active_self());
    }
    c.Game_Elements.PlayerHealth->set_fill_amount(0.5f);
    detector->on_trigger_enter(body);
    EXPECT_EQ(c.Game_Elements.PlayerHealth->fill_amount(), 1.0f);
    EXPECT_FALSE(pack->get_component<eng::Collider>()->enabled());
}

// Health goes 50, 20, -10, -40: the second hit kills, and the third is still subtracted but must
// not set off another explosion.
TEST(HealthManager, TheDeathSequenceRunsOnceAndACarAndRobotBothSetDiesAsTheCar) {
    CombatGame g;
    auto blasts = [] {
        int n = 0;
        eng::World::current().for_each_object(
            [&](GameObject& o) { n += o.name() == "Explosion" ? 1 : 0; }, true);
        return n;
    };
    struct Case {
        bool car, robot;
        bool controls_off;  // the robot's own sequence
    };
    // The robot's sequence disables PlayerController. With both flags set the car's sequence wins
    // and leaves it enabled, while the panel is hidden in either case.
    for (const Case c : {Case{false, true, true}, Case{true, true, false}}) {
        SCOPED_TRACE(c.car);
        GameObject* form = build_player_robot(nullptr, {40.0f, 0.0f, -50.0f}, nullptr);
        add_robot_combat_rig(*form, robot_combat_bones(*form));
        GameObject* panel = GameObject::create("Controls");
        auto* h = form->add_component<HealthManager>();
        h->playerHealth = 50.0f;
        h->car = c.car;
        h->robot = c.robot;
        h->blast = std::string(eng::plain_explosion);
        h->disableControlles = {panel};
        g.frames(1);
        // Counted per round, since an explosion from the earlier case may still be in the world.
        const int before = blasts();
        h->ReducePlayerHealth(30.0f);
        EXPECT_FALSE(h->PlayerDead);
        h->ReducePlayerHealth(30.0f);
        h->ReducePlayerHealth(30.0f);
        EXPECT_TRUE(h->PlayerDead);
        EXPECT_FLOAT_EQ(h->playerHealth, -40.0f);
        EXPECT_EQ(blasts(), before + 1);
        EXPECT_FALSE(panel->active_self());
        EXPECT_EQ(!form->get_component<PlayerController>()->enabled(), c.controls_off);
        eng::destroy(form);
    }
}

// Dying in aim mode: the robot falls with the camera handed back to the follow mount, so the
// view stays on the fall and the explosion instead of going black with the robot.
TEST(Death, TheRobotFallsThenExplodesAndAnAimingCameraComesOffItsShoulderFirst) {
    CombatGame g;
    auto* forms = GameObject::find("Player")->get_component<Transformation_Handler>();
    g.pc->GroundShootingMode();
    g.frames(2);
    eng::Transform* rig = g.pc->mainCam.get();
    // Aiming parents the camera rig to the robot; without this precondition the later check that
    // it came off would prove nothing.
    ASSERT_TRUE(rig->is_child_of(g.robot->transform()));
    forms->destroyplayer();
    // Checked before any frame runs: destroyplayer itself must end aim mode and detach the rig,
    // because a rig still under the robot would be deactivated along with it.
    EXPECT_FALSE(g.pc->shootingMode);
    EXPECT_FALSE(rig->is_child_of(g.robot->transform()));
    g.frames(10);
    EXPECT_EQ(g.animator->current_state_name(), "Death");
    EXPECT_TRUE(g.robot->active_in_hierarchy());
    EXPECT_EQ(GameObject::find("Explosion"), nullptr);
    // Added to the 10 frames already run, this ends 10 frames past the dying time at 60 frames a
    // second, so the explosion is due.
    g.frames(static_cast<int>(Transformation_Handler::dying_seconds * 60.0f));
    EXPECT_FALSE(g.robot->active_in_hierarchy());
    EXPECT_NE(GameObject::find("Explosion"), nullptr);
    EXPECT_TRUE(rig->game_object().active_in_hierarchy());
    auto* camera = rig->game_object().get_component_in_children<eng::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->enabled());
}

TEST(HealthManager, NoHealthToStartWithIsRefusedAndTheBarLeftAlone) {
    CombatGame g;
    test::LogWatch log;
    auto* bar = eng::create_ui_object("Bar")->add_component<eng::Image>();
    // Neither empty nor full, so a write of 0 or 1 to the bar would show.
    bar->set_fill_amount(0.7f);
    GameObject* obj = GameObject::create("Form");
    {
        // Both fields are set before this scope closes and before any frame runs, so zero is the
        // health the component starts with and not the result of damage.
        eng::Construction batch;
        auto* h = obj->add_component<HealthManager>();
        h->playerHealth = 0.0f;
        h->playerHealthSlider = bar;
    }
    g.frames(2);
    EXPECT_FLOAT_EQ(bar->fill_amount(), 0.7f);
    // Exactly one error after two frames: the refusal is reported once, not on each frame.
    EXPECT_EQ(log.count(eng::log::Level::error), 1u);
    EXPECT_TRUE(log.has(eng::log::Level::error, {"playerHealth 0 must be above 0"}));
}

}  // namespace
