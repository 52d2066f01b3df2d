// The weapons add-on: launchers, projectiles in flight, seeking, explosions and the controller's
// lists, in small worlds of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/addons/explosion.hpp"
#include "engine/addons/projectile.hpp"
#include "engine/addons/weapon_controller.hpp"
#include "engine/addons/weapon_effects.hpp"
#include "engine/addons/weapon_launcher.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

// Writes down the damage messages its object receives.
class Recorder : public eng::Behaviour {
    ENG_COMPONENT(Recorder)
    static void describe(eng::ClassDescriber& d) {
        // The two messages carry different payloads, a DamageInfo record and a bare float, so each
        // needs a handler with the matching parameter.
        d.op("ApplyDamage", &Recorder::ApplyDamage);
        d.op("ReceiveDamage", &Recorder::ReceiveDamage);
    }
    void ApplyDamage(eng::DamageInfo info) {
        // The cast keeps the text short and exact: 25.0f becomes "25", where to_string on the
        // float itself would write "25.000000".
        calls.push_back("ApplyDamage " + std::to_string(static_cast<int>(info.amount)));
    }
    void ReceiveDamage(float amount) {
        calls.push_back("ReceiveDamage " + std::to_string(static_cast<int>(amount)));
    }
    std::vector<std::string> calls;
};

GameObject* make_projectile() {
    GameObject* obj = GameObject::create("Shot");
    obj->add_component<eng::Projectile>();
    return obj;
}

struct WeaponsWorld {
    WeaponsWorld() {
        world.register_prefab("Shot", make_projectile);
        // A registered prefab without a Projectile component, for the test in which the launcher
        // has to refuse what it built.
        world.register_prefab("Husk", [] { return GameObject::create("Husk"); });
        eng::register_plain_weapon_effects(world);
        shooter = GameObject::create("Shooter");
        shooter->add_component<eng::BoxCollider>();
        shooter->add_component<eng::Rigidbody>()->set_kinematic(true);
        GameObject* gun = GameObject::create("Gun", shooter);
        // The gun sits at the shooter's own origin, so shots start where the shooter's collider
        // is, and sparing the owner is put to the test by each shot.
        gun->transform().set_local_position({0.0f, 0.0f, 0.0f});
        launcher = gun->add_component<eng::WeaponLauncher>();
        launcher->projectile = "Shot";
        launcher->speed = 30.0f;
        launcher->damage = 25.0f;
    }
    // Recorders are stored in the order of the calls, so recorders[0] belongs to the first target
    // made. The pointers do not own the components.
    GameObject* target(const std::string& tag, const Vector3& at, const Vector3& size = {1, 2, 1}) {
        GameObject* obj = GameObject::create("Target " + tag);
        obj->set_tag(tag);
        obj->transform().set_position(at);
        obj->add_component<eng::BoxCollider>()->set_size(size);
        recorders.push_back(obj->add_component<Recorder>());
        return obj;
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            world.frame(1.0 / 60.0);
    }
    eng::World world;
    GameObject* shooter = nullptr;
    eng::WeaponLauncher* launcher = nullptr;
    std::vector<Recorder*> recorders;
};

using Calls = std::vector<std::string>;

TEST(Weapons, AProjectileHitsTheFirstSolidThingAndTellsItByTagWhatHappened) {
    struct Case {
        const char* tag;
        Calls expected;
    };
    const Case cases[] = {
        {"Enemy", {"ApplyDamage 25", "ReceiveDamage 25"}},
        {"Untagged", {"ApplyDamage 25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A new world for each case starts the recorder list and the shot count afresh, which the
        // index 0 and the count of 1 below rely on.
        WeaponsWorld w;
        w.target(c.tag, {0.0f, 0.0f, 12.0f});
        // A trigger on the way is flown through.
        GameObject* zone = GameObject::create("Zone");
        zone->transform().set_position({0.0f, 0.0f, 6.0f});
        zone->add_component<eng::BoxCollider>()->set_trigger(true);
        eng::Projectile* p = w.launcher->fire();
        ASSERT_NE(p, nullptr);
        // The reference is taken while the projectile still exists. It turns false once the object
        // is destroyed, whereas p must not be used after the hit.
        eng::Ref<GameObject> shot(&p->game_object());
        EXPECT_EQ(p->owner.get(), w.shooter);  // the launcher's root by default
        EXPECT_EQ(w.launcher->shots_fired(), 1);
        // The target's near face is at z = 11.5, which a shot at 30 units a second reaches in
        // about 0.38 seconds, well inside this second.
        w.seconds(1.0f);
        EXPECT_EQ(w.recorders[0]->calls, c.expected);
        EXPECT_FALSE(shot);  // gone after the hit
    }
}

TEST(Weapons, TheShooterIsNeverHitAndAShotEndsAfterItsLifetime) {
    WeaponsWorld w;
    // Turned half round, the launcher fires along negative z, which is why the position checked
    // below is negative.
    w.launcher->transform().set_local_rotation(eng::euler(0.0f, 180.0f, 0.0f));
    // This recorder is added directly and not through target(), so it is not in the recorders list
    // and has to be fetched from the shooter.
    w.shooter->add_component<Recorder>();
    w.launcher->lifetime = 0.5f;
    eng::Ref<GameObject> shot(&w.launcher->fire()->game_object());
    w.seconds(0.4f);
    ASSERT_TRUE(shot);
    // After 0.4 seconds the shot is 12 units out. The tolerance of 0.6 is a little more than the
    // 0.5 units it covers in one frame.
    EXPECT_NEAR(shot->transform().position().z, -0.4f * 30.0f, 0.6f);
    // This brings the flight to 0.6 seconds, past the lifetime of 0.5.
    w.seconds(0.2f);
    EXPECT_FALSE(shot);
    EXPECT_TRUE(w.shooter->get_component<Recorder>()->calls.empty());
}

TEST(Weapons, SeekingChasesTheNearestTaggedObjectInsideTheCone) {
    struct Case {
        Vector3 enemy;
        bool seeking;
        bool hit;
    };
    const Case cases[] = {
        {{5.0f, 0.0f, 20.0f}, true, true},    // 14 degrees off: chased and hit
        {{5.0f, 0.0f, 20.0f}, false, false},  // switch off: flies straight past
        {{20.0f, 0.0f, 5.0f}, true, false},   // outside the cone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemy.x);
        WeaponsWorld w;
        GameObject* near = w.target("Enemy", c.enemy, {0.6f, 0.6f, 0.6f});
        // Scaling the position by three keeps the same angle to the launcher, so distance alone
        // decides between the two enemies: about 20.6 against 61.8.
        w.target("Enemy", c.enemy * 3.0f, {0.6f, 0.6f, 0.6f});  // further: not chosen
        w.launcher->seeking = c.seeking;
        // The second case also requires a null target while seeking is off, although its enemy
        // stands inside the cone.
        EXPECT_EQ(w.launcher->find_target(), c.hit ? near : nullptr);
        w.launcher->fire();
        w.seconds(2.0f);
        EXPECT_EQ(!w.recorders[0]->calls.empty(), c.hit);
        EXPECT_TRUE(w.recorders[1]->calls.empty());
    }
}

TEST(Weapons, OnScreenAimingFiresTowardsWhatTheCameraCentreLooksAt) {
    WeaponsWorld w;
    GameObject* cam = GameObject::create("Main Camera");
    cam->set_tag("MainCamera");
    cam->add_component<eng::Camera>();
    cam->transform().set_position({3.0f, 1.0f, -2.0f});
    GameObject* enemy = w.target("Enemy", {3.0f, 1.0f, 15.0f});
    (void)enemy;
    w.launcher->on_screen_aiming = true;
    eng::Projectile* p = w.launcher->fire();
    const Vector3 heading = p->transform().forward();
    // The camera looks along z from (3, 1, -2) and meets the enemy's near face at z = 15 - 0.5 =
    // 14.5. The launcher is at the origin, so that point is also the direction to fire in.
    const Vector3 expected = glm::normalize(Vector3(3.0f, 1.0f, 14.5f));
    EXPECT_NEAR(heading.x, expected.x, 1e-3f);
    EXPECT_NEAR(heading.y, expected.y, 1e-3f);
    w.seconds(1.0f);
    // One hit on an object tagged Enemy makes two calls, ApplyDamage and ReceiveDamage.
    EXPECT_EQ(w.recorders[0]->calls.size(), 2u);
}

TEST(Weapons, ABlastHitsEachObjectInReachOnceSparesItsOwnerAndPushesBodies) {
    WeaponsWorld w;
    GameObject* enemy = w.target("Enemy", {2.0f, 0.0f, 0.0f});
    GameObject* arm = GameObject::create("Arm", enemy);  // a second collider of the same body
    arm->add_component<eng::SphereCollider>();
    auto* body = enemy->add_component<eng::Rigidbody>();
    // Without gravity or another force, the velocity checked at the end can come from the blast
    // alone.
    body->set_use_gravity(false);
    // Its near face is at x = 8.5, well beyond the blast radius of 4.
    GameObject* far = w.target("Enemy", {9.0f, 0.0f, 0.0f});
    (void)far;
    w.shooter->add_component<Recorder>();
    GameObject* blast = GameObject::create("Blast");
    auto* e = blast->add_component<eng::Explosion>();
    e->radius = 4.0f;
    e->damage = 40.0f;
    e->force = 5.0f;
    // The shooter stands at the centre of the blast with a recorder of its own, so its empty list
    // shows that the owner is spared and not merely out of reach.
    e->owner = w.shooter;
    e->effect = std::string(eng::plain_explosion);
    e->detonate();
    // The second call must do nothing: a repeated blast would show as four recorded messages
    // instead of two.
    e->detonate();
    EXPECT_EQ(w.recorders[0]->calls, (Calls{"ApplyDamage 40", "ReceiveDamage 40"}));
    EXPECT_TRUE(w.recorders[1]->calls.empty());
    EXPECT_TRUE(w.shooter->get_component<Recorder>()->calls.empty());
    // The push is read from the body after a few frames have stepped the physics. It points along
    // positive x because the enemy stands on that side of the blast.
    w.seconds(0.1f);
    EXPECT_GT(body->velocity().x, 0.5f);
}

TEST(Weapons, AProjectileWithABlastRadiusDealsItsHitThroughTheBlast) {
    WeaponsWorld w;
    w.target("Enemy", {0.0f, 0.0f, 10.0f});
    w.target("Untagged", {2.5f, 0.0f, 10.0f});
    eng::Projectile* p = w.launcher->fire();
    // The radius is set after firing but before the first frame, so it is in place when the
    // projectile hits.
    p->blast_radius = 3.0f;
    w.seconds(1.0f);
    // The object that was struck is also inside the blast, yet it must be told once: a direct hit
    // added to the blast would double the list.
    EXPECT_EQ(w.recorders[0]->calls, (Calls{"ApplyDamage 25", "ReceiveDamage 25"}));
    // This box spans x from 2 to 3, so its near side is about 2 units from the point of impact and
    // inside the radius of 3.
    EXPECT_EQ(w.recorders[1]->calls, (Calls{"ApplyDamage 25"}));
}

TEST(Weapons, TheControllerFiresEachListInOrderAndReportsAnUnsetEntry) {
    WeaponsWorld w;
    auto* controller = w.shooter->add_component<eng::WeaponController>();
    auto* second = GameObject::create("Gun 2", w.shooter)->add_component<eng::WeaponLauncher>();
    second->projectile = "Shot";
    auto* missile = GameObject::create("Pod", w.shooter)->add_component<eng::WeaponLauncher>();
    missile->projectile = "Shot";
    // The gap is in the middle on purpose of the check: the launcher after it must still fire, and
    // the report must name index 1.
    controller->player_launchers = {w.launcher, nullptr, second};
    controller->missile_launchers = {missile};
    // Taken before the message is sent, so the search below covers just the lines logged from here
    // on.
    const std::uint64_t seq = eng::log::last_seq();
    // This list is fired by message name and the missile list by a direct call, so both ways in
    // are covered.
    w.shooter->send_message("FirePlayerLaunchers");
    EXPECT_EQ(w.launcher->shots_fired(), 1);
    EXPECT_EQ(second->shots_fired(), 1);
    EXPECT_EQ(missile->shots_fired(), 0);
    controller->fire_missile_launchers();
    EXPECT_EQ(missile->shots_fired(), 1);
    bool reported = false;
    for (const auto& l : eng::log::lines_since(seq))
        reported |= l.text.find("player_launchers[1] is not set") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST(Weapons, AMissingOrWrongPrefabIsReportedAndFiresNothing) {
    WeaponsWorld w;
    // "Nothing" was not registered at all, while "Husk" can be built but has no Projectile to
    // launch.
    for (const char* prefab : {"Nothing", "Husk"}) {
        SCOPED_TRACE(prefab);
        w.launcher->projectile = prefab;
        // Read anew for each prefab, so an error logged for the first cannot satisfy the check for
        // the second.
        const std::uint64_t seq = eng::log::last_seq();
        EXPECT_EQ(w.launcher->fire(), nullptr);
        EXPECT_EQ(w.launcher->shots_fired(), 0);
        bool reported = false;
        for (const auto& l : eng::log::lines_since(seq))
            reported |=
                l.level == eng::log::Level::error && l.text.find(prefab) != std::string::npos;
        EXPECT_TRUE(reported);
    }
    // The frames give any pending destruction time to happen. A Husk built during the failed shot
    // must not be left in the world.
    w.seconds(0.1f);
    EXPECT_EQ(GameObject::find("Husk"), nullptr);
}

}  // namespace
