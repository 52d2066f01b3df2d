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
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_button.hpp"
#include "game/camera/follow_camera.hpp"
#include "game/level/count_down.hpp"
#include "game/player/attack_kind_controls.hpp"
#include "game/player/hit_box_damage.hpp"
#include "game/player/third_person_user_control.hpp"
#include "game/player/transformation_handler.hpp"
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

// Choosing kinds in the list and toggling aim mode in every order of four steps: after each step
// the kind's own controls show (never FIRE over PUNCH), the list's caption names the kind, aim
// mode hides what it hides, and a kind chosen while aiming leaves aim mode and is kept.
TEST(AttackKindControls, EveryOrderOfChangesShowsExactlyTheKindsControlsAndName) {
    CombatGame g;
    auto* dropdown =
        GameObject::find("RobotControls/CombatButtons/AttackKind")->get_component<eng::Dropdown>();
    const auto caption = [&] { return dropdown->caption_text->text; };
    constexpr int aim_step = 3;  // steps 0..2 choose that kind in the list
    struct Model {
        AttackType kind = AttackType::Melee;
        bool aiming = false;
        AttackType before = AttackType::Melee;
    };
    int checked = 0;
    for (int order = 0; order < 4 * 4 * 4 * 4; ++order) {
        // Back to melee, not aiming.
        if (g.pc->shootingMode)
            g.pc->GroundShootingMode();
        dropdown->set_value(0);
        Model m;
        std::string steps;
        for (int i = 0, code = order; i < 4; ++i, code /= 4) {
            const int step = code % 4;
            steps += std::to_string(step);
            SCOPED_TRACE("steps " + steps);
            if (step == aim_step) {
                // The player can only press the aim control where it shows.
                if (!g.pc->fireModeBtn->game_object().active_self())
                    continue;
                g.pc->fireModeBtn->on_click.invoke();
                if (!m.aiming) {
                    m.before = m.kind;
                    m.kind = AttackType::Shoot;
                } else {
                    m.kind = m.before == AttackType::Shoot ? AttackType::Shoot : AttackType::Melee;
                }
                m.aiming = !m.aiming;
            } else if (static_cast<AttackType>(step) != m.kind) {
                dropdown->set_value(step);
                m.kind = static_cast<AttackType>(step);
                m.aiming = false;
            }
            const AttackKindControls& row = controls_for(m.kind);
            ASSERT_EQ(g.pc->Attack, m.kind);
            ASSERT_EQ(g.pc->shootingMode, m.aiming);
            EXPECT_EQ(caption(), row.label);
            EXPECT_EQ(shown(g.pc->PunchButton), row.punch);
            EXPECT_EQ(shown(g.pc->FireBulletButton), row.fire);
            EXPECT_NE(shown(g.pc->PunchButton), shown(g.pc->FireBulletButton));
            EXPECT_EQ(g.pc->fireModeBtn->game_object().active_self(), row.aim);
            EXPECT_EQ(shown(g.pc->Sword), row.sword);
            EXPECT_EQ(shown(g.pc->gunMesh), row.gun);
            EXPECT_EQ(shown(g.pc->crossHair), row.gun);
            EXPECT_EQ(shown(g.pc->jumpBtn), !m.aiming);
            EXPECT_EQ(shown(g.pc->TransformBtn), !m.aiming);
            EXPECT_EQ(shown(g.pc->stompButton), !m.aiming);
            ++checked;
        }
    }
    EXPECT_GT(checked, 700);
}

// The Shoot kind out of aim mode fires from the hip: the gun shows and a shot damages what the
// crosshair is on.
TEST(PlayerController, TheShootKindFiresFromTheHipAtTheCrosshair) {
    CombatGame g;
    auto* dropdown =
        GameObject::find("RobotControls/CombatButtons/AttackKind")->get_component<eng::Dropdown>();
    // Straight ahead of the robot, where the follow camera looks.
    const eng::Transform& t = g.robot->transform();
    GameObject* enemy = g.enemy(t.position() + t.forward() * 12.0f + Vector3(0.0f, 0.5f, 0.0f));
    enemy->transform().set_local_scale({3.0f, 3.0f, 1.0f});
    g.frames(30);  // the follow camera settles behind the robot
    dropdown->set_value(1);
    EXPECT_FALSE(g.pc->shootingMode);
    EXPECT_TRUE(shown(g.pc->gunMesh) && shown(g.pc->crossHair));
    g.frames(2);
    EXPECT_EQ(g.pc->Target.get(), enemy);
    g.pc->FireBulletButton->get_component<eng::TouchButton>()->on_press.invoke();
    EXPECT_EQ(enemy->get_component<test::DamageLog>()->calls,
              std::vector<std::string>{"ReceiveDamage 30"});
    EXPECT_TRUE(g.pc->muzzle->is_playing());
}

// A special pressed while aiming is refused: nothing plays, its cooldown does not start, and
// nothing fires later on leaving aim mode.
TEST(PlayerController, ASpecialWhileAimingIsRefusedWithoutSpendingItsCooldown) {
    CombatGame g;
    auto* special = GameObject::find("RobotControls/CombatButtons/SpecialButton");
    auto* cooldown = special->get_component<CountDown>();
    g.pc->GroundShootingMode();
    special->get_component<eng::Button>()->on_click.invoke();
    EXPECT_EQ(g.animator->get_integer("SpecialBase"), 0);
    EXPECT_EQ(g.pc->chacheIndexforSpecial, 0);
    EXPECT_EQ(cooldown->MaxTime, 0.0f);
    EXPECT_TRUE(special->get_component<eng::Button>()->interactable());
    EXPECT_LT(special->get_component<eng::CanvasGroup>()->alpha(), 0.5f);
    g.frames(5);
    g.pc->GroundShootingMode();
    EXPECT_FLOAT_EQ(special->get_component<eng::CanvasGroup>()->alpha(), 1.0f);
    g.frames(30);
    EXPECT_EQ(g.animator->current_state_name(), "Grounded");
    // Out of aim mode the same press plays a special and starts the cooldown.
    special->get_component<eng::Button>()->on_click.invoke();
    g.frames(1);
    EXPECT_TRUE(g.animator->current_state_name().starts_with("Special"));
    EXPECT_FLOAT_EQ(cooldown->MaxTime, 10.0f);
    EXPECT_FALSE(special->get_component<eng::Button>()->interactable());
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

namespace {

// The shared space control names what it does in each form: JUMP on the robot, BRAKE in the
// car (its hand brake), and gone while the snake is out, where it does nothing.
TEST(FormControls, TheSpaceControlIsLabelledForTheFormItServes) {
    CombatGame g;
    auto* forms = GameObject::find("Player")->get_component<Transformation_Handler>();
    GameObject* jump = GameObject::find("TouchControls/JumpButton");
    const auto label = [&] {
        return jump->transform().find("Label")->game_object().get_component<eng::Text>()->text;
    };
    const int change = static_cast<int>(1.5f * 60.0f) + 5;
    EXPECT_EQ(label(), "JUMP");
    forms->Transform_to_car();
    g.frames(change);
    ASSERT_EQ(forms->form(), PlayerForm::car);
    EXPECT_EQ(label(), "BRAKE");
    EXPECT_TRUE(jump->active_in_hierarchy());
    forms->Transform_to_Robo();
    g.frames(change);
    ASSERT_EQ(forms->form(), PlayerForm::robot);
    EXPECT_EQ(label(), "JUMP");
    forms->Transform_to_Snake();
    g.frames(change);
    ASSERT_EQ(forms->form(), PlayerForm::snake);
    EXPECT_FALSE(jump->active_self());
    forms->Transform_to_Robot_From_Snake();
    g.frames(change);
    ASSERT_EQ(forms->form(), PlayerForm::robot);
    EXPECT_TRUE(jump->active_in_hierarchy());
    EXPECT_EQ(label(), "JUMP");
}

}  // namespace
