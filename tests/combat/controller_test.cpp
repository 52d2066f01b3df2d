// The robot's combat controller on the game's own robot: the fire control per attack kind, the
// aim mode and its controls, the energy ball's wind-up in game time, the specials, and the
// mends to the faults its description leaves.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/addons/melee_weapon_trail.hpp"
#include "engine/addons/mouse_look.hpp"
#include "engine/addons/weapon_launcher.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "game/camera/follow_camera.hpp"
#include "game/player/hit_box_damage.hpp"
#include "game/player/third_person_user_control.hpp"
#include "tests/combat/combat_game.hpp"
#include "tests/support/log_watch.hpp"

using eng::GameObject;
using eng::Vector3;
using test::CombatGame;

namespace {

// An unset reference counts as hidden. Only the object's own switch is read, so a hidden parent
// does not change the answer.
bool shown(const eng::Ref<GameObject>& obj) {
    return obj && obj->active_self();
}

TEST(PlayerController,
     WithTheShootKindHoldingFireChangesOnlySpecialAndReleaseStopsOnlyAFiredStream) {
    CombatGame g;
    g.pc->Attack = AttackType::Shoot;
    g.input().set_button("FireBullets", true);
    // Holding the button does not start the stream by itself. That takes ShootBullet(), which is
    // called further down.
    g.frames(5);
    EXPECT_FALSE(g.animator->get_bool("Melee"));
    EXPECT_FALSE(g.animator->get_bool("Sword"));
    EXPECT_FALSE(g.animator->get_bool("Shoot"));
    EXPECT_FALSE(g.pc->groundShooting);
    g.input().set_button("FireBullets", false);
    g.frames(2);
    EXPECT_FALSE(g.pc->bullets->is_playing());

    // A shot, then the release: the stream and the flash stop and the barrel's offset returns.
    g.pc->gunMesh->set_active(true);
    g.pc->ShootBullet();
    EXPECT_TRUE(g.pc->groundShooting);
    EXPECT_TRUE(g.animator->get_bool("Shoot"));
    EXPECT_TRUE(g.pc->bullets->is_playing());
    EXPECT_TRUE(g.pc->muzzle->is_playing());
    // Pushes the barrel off its rest position first, as otherwise the return to zero could not be
    // told from never having moved.
    g.pc->bulletSpawnPoint->child(0)->set_local_position({0.0f, 0.0f, 0.3f});
    // The button is already up, so this one frame is enough to see the release and end the stream
    // that the shot began.
    g.frames(1);
    EXPECT_FALSE(g.pc->groundShooting);
    EXPECT_FALSE(g.animator->get_bool("Shoot"));
    EXPECT_FALSE(g.pc->bullets->is_playing());
    EXPECT_FALSE(g.pc->muzzle->is_playing());
    EXPECT_EQ(g.pc->bulletSpawnPoint->child(0)->local_position(), Vector3(0.0f));
}

TEST(PlayerController, SpecialIsDrawnAfreshFromZeroToNineInEveryHeldFrame) {
    CombatGame g;
    g.input().set_button("FireBullets", true);
    std::set<int> seen;
    // last starts at -1, outside the range, so the first draw always counts as a change.
    int changes = 0, last = -1;
    for (int i = 0; i < 200; ++i) {
        g.frames(1);
        const int v = g.animator->get_integer("Special");
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        seen.insert(v);
        changes += v != last ? 1 : 0;
        last = v;
    }
    // In 200 draws each of the ten values is missed with a chance of less than one in a billion,
    // so the test can do without a fixed seed.
    EXPECT_EQ(seen.size(), 10u);
    // About 180 changes are expected, so 150 leaves room for chance while still failing if the
    // value were held over several frames.
    EXPECT_GT(changes, 150);  // a repeat only when the draw repeats, one time in ten
    EXPECT_TRUE(g.animator->get_bool("Melee"));
}

TEST(PlayerController, TheEnergyBallFiresOnceAfterOneSecondOfGameTime) {
    struct Case {
        float time_scale;
        int frames_before, frames_to_fire;  // real frames of 1/60 s
    };
    // The wind-up lasts 60 frames at full speed, checked at 55 and 65. At half speed it lasts 120,
    // checked at 115 and 125.
    const Case cases[] = {
        {1.0f, 55, 10},
        {0.5f, 115, 10},  // slow motion stretches the wind-up
        {0.0f, 240, -1},  // frozen: never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time_scale);
        CombatGame g;
        eng::WeaponLauncher* launcher = g.pc->rocket.get();
        ASSERT_NE(launcher, nullptr);
        eng::Time::set_time_scale(c.time_scale);
        g.pc->Hadookin_attack();
        EXPECT_TRUE(g.pc->hadookin_busy());
        g.frames(10);
        // The second call must not restart the wind-up either: from frame 10 it would end at frame
        // 70 at full speed, too late for the check at 65.
        g.pc->Hadookin_attack();  // within the second: ignored
        g.frames(c.frames_before - 10);
        EXPECT_EQ(launcher->shots_fired(), 0);
        if (c.frames_to_fire < 0)
            continue;
        g.frames(c.frames_to_fire);
        EXPECT_EQ(launcher->shots_fired(), 1);
        EXPECT_FALSE(g.pc->hadookin_busy());
        // Long enough for another whole wind-up even at half speed, so a ball queued by the
        // ignored call would show up here.
        g.frames(120);
        EXPECT_EQ(launcher->shots_fired(), 1);
    }
}

TEST(PlayerController, AimModeMountsTheRigShowsItsControlsAndLeavingGivesMeleeItsControlBack) {
    CombatGame g;
    auto& prefs = eng::Prefs::global();
    // -1 stands for a preference that was never saved, which must hide the missile button just as
    // a stored 0 does.
    for (int pref : {-1, 0, 1}) {
        SCOPED_TRACE(pref);
        if (pref < 0)
            prefs.delete_key("bazokaActivated");
        else
            prefs.set_int("bazokaActivated", pref);
        // The same call enters and leaves the mode, so each pass through the loop makes both and
        // ends back in melee.
        g.pc->GroundShootingMode();
        EXPECT_TRUE(g.pc->shootingMode);
        EXPECT_EQ(g.pc->Attack, AttackType::Shoot);
        EXPECT_EQ(g.pc->mainCam->parent(), g.pc->camTargetObject[1].get());
        // The follow camera would place the camera anew each frame and pull it off its mount, so
        // it is off while aiming and back on afterwards.
        EXPECT_FALSE(g.pc->mainCam->game_object().get_component<FollowCamera>()->enabled());
        EXPECT_FALSE(g.pc->tpu->takeHorizontalInput);
        EXPECT_TRUE(g.animator->get_bool("Aim"));
        EXPECT_TRUE(shown(g.pc->crossHair) && shown(g.pc->gunMesh) &&
                    shown(g.pc->FireBulletButton));
        EXPECT_FALSE(shown(g.pc->PunchButton) || shown(g.pc->jumpBtn) ||
                     shown(g.pc->TransformBtn) || shown(g.pc->TransformBtn_snake) ||
                     shown(g.pc->stompButton));
        EXPECT_EQ(shown(g.pc->missileButton), pref == 1);

        g.pc->GroundShootingMode();
        EXPECT_FALSE(g.pc->shootingMode);
        EXPECT_EQ(g.pc->Attack, AttackType::Melee);
        EXPECT_EQ(g.pc->mainCam->parent(), g.pc->camTargetObject[2].get());
        EXPECT_TRUE(g.pc->mainCam->game_object().get_component<FollowCamera>()->enabled());
        EXPECT_TRUE(shown(g.pc->PunchButton));
        EXPECT_FALSE(shown(g.pc->crossHair) || shown(g.pc->gunMesh) || shown(g.pc->missileButton));
        EXPECT_TRUE(shown(g.pc->jumpBtn) && shown(g.pc->stompButton));
    }
    // The preferences are global, so the key is removed to keep the last value from reaching other
    // tests.
    prefs.delete_key("bazokaActivated");
}

TEST(PlayerController, AShakenAimCameraComesBackToRestWithTheDefaultReturnRate) {
    CombatGame g;
    eng::GameObject* spare = eng::GameObject::create("Spare");
    // A freshly added controller supplies the default rate, whatever value the scene has set on
    // the robot's own.
    g.pc->camShakeBackSpeed = spare->add_component<PlayerController>()->camShakeBackSpeed;
    eng::destroy(spare);
    g.pc->GroundShootingMode();
    ASSERT_TRUE(g.pc->shootingMode);
    g.pc->mainCam->set_local_position({0.08f, -0.06f, 0.0f});  // a special attack's jolts
    g.frames(60);
    // The camera starts 0.1 away, as the length of (0.08, -0.06) is 0.1, and must come a hundred
    // times closer within one second.
    EXPECT_LT(glm::length(g.pc->mainCam->local_position()), 1e-3f);
}

TEST(PlayerController, ChoosingAKindInTheDropdownWhileAimingLeavesAimModeAsMelee) {
    CombatGame g;
    auto* dropdown =
        GameObject::find("RobotControls/CombatButtons/AttackKind")->get_component<eng::Dropdown>();
    g.pc->GroundShootingMode();
    // Entry 1 is Shoot, yet choosing it while aiming only leaves the mode, and the kind ends up as
    // Melee.
    dropdown->set_value(1);  // Shoot
    EXPECT_FALSE(g.pc->shootingMode);
    EXPECT_EQ(g.pc->Attack, AttackType::Melee);
    EXPECT_TRUE(shown(g.pc->PunchButton));

    // The sword shows its model and hides the aim control; melee brings the aim control back.
    dropdown->set_value(2);
    EXPECT_EQ(g.pc->Attack, AttackType::Sword);
    EXPECT_TRUE(shown(g.pc->Sword));
    EXPECT_FALSE(g.pc->fireModeBtn->game_object().active_self());
    dropdown->set_value(0);
    EXPECT_FALSE(shown(g.pc->Sword));
    EXPECT_TRUE(g.pc->fireModeBtn->game_object().active_self());
    EXPECT_TRUE(shown(g.pc->PunchButton));
}

TEST(PlayerController, AShotDamagesOnlyWhatThisStepsAimRayHit) {
    CombatGame g;
    GameObject* enemy = g.enemy({0.75f, 0.0f, -45.0f});
    g.pc->GroundShootingMode();
    // The frames let the aim ray find the enemy, which sets the target and turns the cross hair
    // red before the shot.
    g.frames(2);
    EXPECT_EQ(g.pc->Target.get(), enemy);
    EXPECT_EQ(g.pc->crossHair->get_component<eng::Image>()->color, g.pc->Red);
    g.pc->ShootBullet();
    EXPECT_EQ(enemy->get_component<test::DamageLog>()->calls,
              std::vector<std::string>{"ReceiveDamage 30"});

    // Looking up at the empty sky: nothing is hit, so nothing is damaged.
    g.pc->mainCam->set_rotation(eng::euler(-60.0f, 0.0f, 0.0f));
    g.pc->mainCam->game_object().get_component<eng::MouseLook>()->reset();
    g.frames(2);
    // The hit is emptied when the ray meets nothing, so the shot that follows has no earlier hit
    // to fall back on.
    EXPECT_FALSE(g.pc->hit.has_value());
    EXPECT_EQ(g.pc->crossHair->get_component<eng::Image>()->color, g.pc->Green);
    g.pc->ShootBullet();
    EXPECT_EQ(enemy->get_component<test::DamageLog>()->calls.size(), 1u);

    // Out of aim mode there is no aim ray: a shot of the Shoot kind hits nobody either, not the
    // enemy last aimed at or punched.
    g.pc->GroundShootingMode();
    // The target is set by hand to show that a shot goes by the aim ray's hit and not by this
    // reference.
    g.pc->Target = enemy;
    g.pc->Attack = AttackType::Shoot;
    g.pc->ShootBullet();
    EXPECT_EQ(enemy->get_component<test::DamageLog>()->calls.size(), 1u);
}

TEST(PlayerController, SwitchedOffInSlowMotionItPutsTimeBackAndAWindUpCutOffDoesNotBlockTheBall) {
    CombatGame g;
    g.pc->ShowTrail(0.3f);
    EXPECT_FLOAT_EQ(eng::Time::time_scale(), 0.3f);
    EXPECT_TRUE(g.pc->Trail->emit());
    g.pc->Hadookin_attack();
    g.robot->set_active(false);  // a form change or death
    // Switching the robot off undoes both effects of ShowTrail: time runs at full speed again and
    // the trail stops emitting.
    EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1.0f);
    EXPECT_FALSE(g.pc->Trail->emit());
    // One and a half seconds, longer than the wind-up, pass while the robot is off.
    g.frames(90);
    g.robot->set_active(true);
    g.frames(1);
    EXPECT_FALSE(g.pc->hadookin_busy());
    g.pc->Hadookin_attack();
    // 65 frames are just over the one second needed. A count of exactly 1 also shows that the
    // interrupted ball was dropped and not fired later.
    g.frames(65);
    EXPECT_EQ(g.pc->rocket->shots_fired(), 1);

    // A time scale it did not set is left alone.
    eng::Time::set_time_scale(0.0f);
    g.pc->set_enabled(false);
    EXPECT_FLOAT_EQ(eng::Time::time_scale(), 0.0f);
    // The time scale is shared by the whole process, so the frozen clock is set running again for
    // whatever comes next.
    eng::Time::set_time_scale(1.0f);
}

TEST(PlayerController, UnknownKindsStatesAndSpecialNumbersAreErrorsAndTheStepIsSkipped) {
    CombatGame g;
    test::LogWatch log;
    // An index of -1 means nothing was found, so callers must check for it before using the
    // result.
    EXPECT_EQ(g.pc->GiveIndex(static_cast<ColliderType>(9)), -1);
    eng::AnimatorStateInfo grounded = g.animator->current_state_info();
    EXPECT_EQ(g.pc->GiveIndex(grounded), -1);
    // 0 and 11 lie just outside the valid range of 1 to 10 at either end. A refused number leaves
    // both the animator and the stored index at 0.
    for (int n : {0, 11, -3}) {
        g.pc->SpecialAttack(n);
        EXPECT_EQ(g.animator->get_integer("SpecialBase"), 0);
        EXPECT_EQ(g.pc->chacheIndexforSpecial, 0);
    }
    // The upper bound of the random draw is checked as well, so the call is refused whatever
    // number would have come up.
    g.pc->maxSpecialState = 11;
    g.pc->SpecialAttack();
    EXPECT_EQ(g.animator->get_integer("SpecialBase"), 0);
    using eng::log::Level;
    // One for the unknown kind, one for the state, three for the numbers and one for the bound
    // make six.
    EXPECT_EQ(log.count(Level::error), 6u);
    EXPECT_TRUE(log.has(Level::error, {"PlayerController", "no hit box of kind 9"}));
    EXPECT_TRUE(log.has(Level::error, {"no base attack entry", "Grounded"}));
    EXPECT_TRUE(log.has(Level::error, {"special 11 is outside 1..10"}));
    EXPECT_TRUE(log.has(Level::error, {"maxSpecialState 11"}));
    // A known kind still resolves.
    EXPECT_GE(g.pc->GiveIndex(ColliderType::Sword), 0);
}

TEST(PlayerController, TheSpecialsListenerLeavesTheBoxItWasAddedTo) {
    CombatGame g;
    g.pc->SpecialAttack(1);  // the right fist
    HitBoxDamage* fist = g.box(ColliderType::RightHand);
    EXPECT_EQ(fist->TriggerEnter.listener_count(), 1u);
    // Removal must rely on the box that got the listener. Looking it up again by this number would
    // leave the fist's listener behind.
    g.pc->chacheIndexforSpecial = 2;  // the number moved on meanwhile
    g.pc->RemoveAllListenerForSpecial();
    EXPECT_EQ(fist->TriggerEnter.listener_count(), 0u);
    // A new special replaces the old listener rather than adding to it.
    g.pc->SpecialAttack(1);
    g.pc->SpecialAttack(1);
    // Two listeners here would make a single hit of the fist count twice.
    EXPECT_EQ(fist->TriggerEnter.listener_count(), 1u);
}

TEST(PlayerController, ARandomSpecialIsOneTwoOrThreeAboutAThirdEach) {
    CombatGame g;
    // The fixed seed makes the draws repeatable, so the tolerance below cannot fail by chance from
    // run to run.
    eng::Random::global().seed(2024);
    // Four slots let the special's number, 1 to 3, serve directly as the index, and slot 0 stays
    // at zero.
    std::array<int, 4> count{};
    constexpr int runs = 3000;
    for (int i = 0; i < runs; ++i) {
        g.pc->SpecialAttack();
        const int n = g.animator->get_integer("SpecialBase");
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        ++count[static_cast<std::size_t>(n)];
    }
    // Each number is expected 1000 times, give or take 100, which is nearly four standard
    // deviations for 3000 even draws.
    for (int n = 1; n <= 3; ++n)
        EXPECT_NEAR(count[static_cast<std::size_t>(n)], runs / 3, runs / 30) << n;
}

}  // namespace
