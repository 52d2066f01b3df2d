// What the player sees of their hits: each shot's muzzle flash and tracer, sparks where the
// tracer strikes (an enemy, a wall or a car alike, only the enemy damaged), all from effects made
// once and replayed.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "game/camera/shake_object.hpp"
#include "game/content/effects.hpp"
#include "game/core/layers.hpp"
#include "game/enemies/bullet_script.hpp"
#include "game/enemies/damage_script_enemy.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "game/enemies/hit_reaction.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/level/count_down.hpp"
#include "game/player/hit_box_damage.hpp"
#include "game/player/jump_effect.hpp"
#include "game/player/third_person_character.hpp"
#include "game/scenes/landing_shock.hpp"
#include "tests/combat/combat_game.hpp"

using eng::GameObject;
using eng::Vector3;
using test::CombatGame;

namespace {

// A 3 m block straight ahead of the aim camera.
GameObject* block(CombatGame& g, const char* kind, float ahead) {
    const eng::Transform& t = g.robot->transform();
    const Vector3 at = t.position() + t.forward() * ahead + t.right() * 1.2f;
    GameObject* b =
        std::string_view(kind) == "enemy" ? g.enemy(at, kind) : GameObject::create(kind);
    if (std::string_view(kind) != "enemy") {
        b->transform().set_position(at);
        b->add_component<eng::BoxCollider>()->set_center({0.0f, 1.0f, 0.0f});
        b->add_component<test::DamageLog>();
    }
    b->get_component<eng::BoxCollider>()->set_size({3.0f, 3.0f, 1.0f});
    if (std::string_view(kind) == "wall")
        b->set_layer(Layers::Environment);
    if (std::string_view(kind) == "car") {
        b->set_tag("car");
        b->add_component<eng::Rigidbody>()->set_mass(800.0f);
    }
    return b;
}

TEST(ShotFeedback, EachShotFlashesAndItsTracerSparksOnAnEnemyAWallOrACar) {
    CombatGame g;
    auto* strikes = g.pc->bullets->game_object().get_component<BulletScript>();
    ASSERT_NE(strikes, nullptr);
    GameObject* sparks = &strikes->hitEffect->game_object();
    std::vector<eng::ParticleSystem*> spark_systems =
        sparks->get_components_in_children<eng::ParticleSystem>(true);
    g.pc->GroundShootingMode();
    for (const char* kind : {"enemy", "wall", "car"}) {
        SCOPED_TRACE(kind);
        GameObject* target = block(g, kind, 18.0f);
        g.frames(3);
        ASSERT_EQ(g.pc->Target.get(), target)
            << (g.pc->Target ? g.pc->Target->path() : "none") << " rig fwd y "
            << g.pc->mainCam->forward().y << " pos y " << g.pc->mainCam->position().y;
        const int before = strikes->impacts();
        const int flash_before = g.pc->muzzle->particle_count();
        g.pc->ShootBullet();  // one tap: pressed and let go at once
        EXPECT_GT(g.pc->muzzle->particle_count(), flash_before);
        EXPECT_GE(g.pc->bullets->particle_count(), 1);
        g.frames(6);
        EXPECT_EQ(strikes->impacts(), before + 1);
        const Vector3 spark_at = sparks->transform().position();
        EXPECT_NEAR(glm::distance(spark_at, target->transform().position()), 1.5f, 1.0f);
        for (eng::ParticleSystem* ps : spark_systems)
            EXPECT_TRUE(ps->is_alive());
        const auto& calls = target->get_component<test::DamageLog>()->calls;
        // The message goes to whatever the crosshair is on; only an enemy answers it.
        EXPECT_EQ(calls, std::vector<std::string>{"ReceiveDamage 30"});
        if (std::string_view(kind) == "car") {
            EXPECT_NEAR(glm::length(target->get_component<eng::Rigidbody>()->velocity()), 0.0f,
                        0.5f);
        }
        eng::destroy(target);
        g.frames(1);
    }
    // The same spark and stream systems every time.
    EXPECT_EQ(sparks->get_components_in_children<eng::ParticleSystem>(true), spark_systems);
}

}  // namespace

namespace {

// A hit on a real enemy robot: it flashes hot and staggers (still, rocked back, its AI paused),
// then looks and moves as before; hits again reuse the same materials.
TEST(HitReaction, AnEnemyFlashesAndStaggersAtEveryKindOfHitAndRecovers) {
    CombatGame g;
    const eng::Transform& t = g.robot->transform();
    GameObject* enemy =
        eng::instantiate("EnemyRobot", t.position() + t.forward() * 6.0f, t.rotation());
    g.frames(2);
    auto* reaction = enemy->get_component<HitReaction>();
    ASSERT_NE(reaction, nullptr);
    auto* renderer = enemy->get_component_in_children<eng::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const eng::Color before = renderer->shared_material()->color();
    const auto glow = [&] {
        const eng::MaterialPtr& m = renderer->shared_material();
        return m->has_color("_EmissionColor") ? m->get_color("_EmissionColor")
                                              : eng::Color(0.0f, 0.0f, 0.0f, 1.0f);
    };
    const eng::Color glow_before = glow();
    for (const char* message : {"ReceiveDamage", "PunchDamage", "SpecialAttackDamage",
                                "ApplyDamage", "PlayerJumpDamage"}) {
        SCOPED_TRACE(message);
        const eng::MaterialPtr material_at_hit = renderer->shared_material();
        enemy->send_message(message);
        if (std::string_view(message) != "ReceiveDamage") {
            EXPECT_EQ(renderer->shared_material(), material_at_hit);  // made once, at the first
        }
        if (enemy->get_component<damage_script_enemy>()->dead()) {
            // The killing hit: the explosion shows it, the body does not flash.
            EXPECT_FALSE(reaction->flashing());
            break;
        }
        g.frames(1);
        EXPECT_TRUE(reaction->flashing() && reaction->staggering());
        EXPECT_NE(renderer->shared_material()->color(), before);
        EXPECT_FALSE(enemy->get_component<Robot_AI>()->enabled());
        // Rocked back from upright.
        EXPECT_LT(enemy->transform().up().y, 0.999f);
        g.frames(20);
        EXPECT_FALSE(reaction->flashing() || reaction->staggering());
        EXPECT_EQ(renderer->shared_material()->color(), before);
        EXPECT_EQ(glow(), glow_before);  // no glow left where there was none
        EXPECT_TRUE(enemy->get_component<Robot_AI>()->enabled());
        EXPECT_NEAR(enemy->transform().up().y, 1.0f, 1e-4f);
    }
    EXPECT_GE(reaction->hits(), 3);
}

// An enemy robot placed in front of the combat game's camera, standing still, and its bar.
class EnemyHealthBarSize : public testing::Test {
  protected:
    void SetUp() override {
        cam = eng::Camera::main();
        ASSERT_NE(cam, nullptr);
        g.frames(2);
        enemy = eng::instantiate("EnemyRobot", {}, eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(enemy, nullptr);
        bar = enemy->get_component_in_children<Enemy_HealthBar>();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(enemy->get_component<Robot_AI>(), nullptr);
    }
    // The bar (2.7 m up) `depth` metres along the view.
    void place_bar_at(float depth) {
        const eng::Transform& view = cam->transform();
        enemy->transform().set_position(view.position() + view.forward() * depth -
                                        Vector3(0.0f, 2.7f, 0.0f));
    }

    CombatGame g;
    eng::Camera* cam = nullptr;
    GameObject* enemy = nullptr;
    Enemy_HealthBar* bar = nullptr;
};

// An enemy behind the camera has no bar on the screen; back in front, its bar is there again.
TEST_F(EnemyHealthBarSize, BehindTheCameraTheBarIsNotDrawn) {
    enemy->get_component<Robot_AI>()->set_enabled(false);
    bar->set_fill_amount(0.5f);
    const auto drawn = [&] {
        for (eng::Transform* piece : bar->transform().children())
            if (!piece->game_object().active_in_hierarchy())
                return false;
        return true;
    };
    // The bar (2.7 m up) at each depth along the view, below and behind the camera included.
    for (const auto& [depth, shown] :
         {std::pair{6.0f, true}, std::pair{-1.5f, false}, std::pair{-0.4f, false},
          std::pair{-8.0f, false}, std::pair{4.0f, true}}) {
        SCOPED_TRACE(depth);
        place_bar_at(depth);
        g.frames(1);
        EXPECT_EQ(drawn(), shown);
    }
    EXPECT_FLOAT_EQ(bar->fill_amount(), 0.5f);
}

// An enemy's health bar shrinks near the camera so it never covers more than its share of the
// screen, and keeps its own size further off.
TEST_F(EnemyHealthBarSize, NearTheCameraTheBarIsCappedAndFarItKeepsItsSize) {
    const eng::Transform& view = cam->transform();
    for (const float depth : {1.5f, 3.0f, 20.0f}) {
        SCOPED_TRACE(depth);
        enemy->set_active(false);
        place_bar_at(depth);
        enemy->get_component<Robot_AI>()->set_enabled(false);
        enemy->set_active(true);
        g.frames(1);
        const Vector3 left = bar->transform().position() -
                             view.right() * (bar->width / 2.0f) * bar->transform().lossy_scale().x;
        const Vector3 right = bar->transform().position() +
                              view.right() * (bar->width / 2.0f) * bar->transform().lossy_scale().x;
        const float seen =
            std::abs(cam->world_to_screen_point(right).x - cam->world_to_screen_point(left).x) /
            static_cast<float>(eng::Screen::height());
        EXPECT_LE(seen, bar->maxScreenWidth + 0.01f);
        if (depth > 10.0f) {
            EXPECT_FLOAT_EQ(bar->transform().local_scale().x, 1.0f);
        } else {
            EXPECT_NEAR(seen, bar->maxScreenWidth, 0.02f);
        }
    }
}

}  // namespace

namespace {

eng::Collider& collider_of(GameObject* obj) {
    return *obj->get_component<eng::Collider>();
}

// A blow on an enemy stops the game for a moment and kicks the camera, then time runs on as it
// did (slow motion too); a blow on a wall or a car in front sparks there and hurts nothing; the
// ground under a kick shows nothing.
TEST(MeleeFeedback, AnEnemyHitStopsTimeBrieflyAndKicksAWallOrCarOnlySparks) {
    CombatGame g;
    g.frames(2);
    HitBoxDamage* fist = g.box(ColliderType::RightHand);
    auto* shake = g.pc->mainCam->game_object().get_component<ShakeObject>();
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        eng::Time::set_time_scale(scale);
        GameObject* enemy = g.enemy({20.0f, 0.0f, 0.0f});
        fist->Attack = true;
        fist->LayerNumber = Layers::Enemy;
        fist->on_trigger_enter(collider_of(enemy));
        EXPECT_LT(eng::Time::time_scale(), 0.1f * scale);
        EXPECT_GT(shake->shakeTimer, 0.0f);
        g.frames(2);
        EXPECT_LT(eng::Time::time_scale(), 0.1f * scale);
        g.frames(4);  // 0.1 s of real time
        EXPECT_FLOAT_EQ(eng::Time::time_scale(), scale);
        eng::destroy(enemy);
    }
    eng::Time::set_time_scale(1.0f);
    g.frames(30);

    // In front of the robot, at the height of the fist.
    const eng::Transform& t = g.robot->transform();
    fist->transform().set_position(t.position() + t.forward() * 0.9f + Vector3(0.0f, 1.2f, 0.0f));
    for (const char* kind : {"wall", "car"}) {
        SCOPED_TRACE(kind);
        GameObject* thing = block(g, kind, 1.5f);
        thing->transform().set_position(t.position() + t.forward() * 1.5f);
        fist->Hit_particle->stop(true, true);
        fist->Attack = true;
        fist->LayerNumber = Layers::Enemy;
        fist->on_trigger_enter(collider_of(thing));
        EXPECT_TRUE(fist->Hit_particle->is_playing());
        EXPECT_TRUE(fist->Attack);  // still armed for an enemy
        EXPECT_TRUE(thing->get_component<test::DamageLog>()->calls.empty());
        EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1.0f);
        eng::destroy(thing);
        g.frames(1);
    }
    fist->Hit_particle->stop(true, true);
    fist->on_trigger_enter(collider_of(GameObject::find("Ground")));
    EXPECT_FALSE(fist->Hit_particle->is_playing());
}

}  // namespace

namespace {

// The stomp control slams the ground where the robot stands: the landing's shock on demand, with
// its own wave, then the control rests for its cooldown; in the air it is refused.
TEST(Stomp, TheControlSlamsTheGroundWithItsOwnWaveThenRestsForItsCooldown) {
    CombatGame g;
    register_effect_prefabs(eng::World::current());
    g.frames(30);  // standing on the street
    auto* slam = g.robot->get_component<JumpEffect>();
    auto* stomp = g.pc->stompButton->get_component<eng::Button>();
    const eng::Transform& t = g.robot->transform();
    GameObject* near = g.enemy(t.position() + t.forward() * 4.0f, "Near");
    g.frames(1);
    const int before = slam->shocks();
    stomp->press();
    g.frames(1);
    EXPECT_EQ(slam->shocks(), before + 1);
    EXPECT_EQ(near->get_component<test::DamageLog>()->calls,
              std::vector<std::string>{"PlayerJumpDamage"});
    EXPECT_NE(GameObject::find("StompWave"), nullptr);
    EXPECT_FALSE(stomp->interactable());
    EXPECT_FLOAT_EQ(stomp->game_object().get_component<CountDown>()->MaxTime,
                    stomp_cooldown_seconds);
    stomp->press();  // locked
    EXPECT_EQ(slam->shocks(), before + 1);
    g.frames(static_cast<int>(stomp_cooldown_seconds * 60.0f) + 40);
    EXPECT_TRUE(stomp->interactable());
    // In the air: refused, and the cooldown is not spent.
    g.robot->get_component<ThirdPersonCharacter>()->m_IsGrounded = false;
    slam->Stomp();
    EXPECT_EQ(slam->shocks(), before + 1);
}

}  // namespace
