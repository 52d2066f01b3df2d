// The opponents' health: hits by message, the death, its drop and the kill report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/addons/damage_delivery.hpp"
#include "engine/addons/explosion.hpp"
#include "engine/addons/minimap_marker.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/enemies/damage_script_enemy.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "game/level/enemy_wave_spawner.hpp"
#include "game/player/transformation_handler.hpp"
#include "tests/support/fresh_game.hpp"
#include "tests/support/log_watch.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

// Checks what an opponent's health component does with hits: the bar shrinks, and the hit that
// empties it deactivates the object, spawns an explosion and one pickup, and counts as an
// objective or as score. The fixture builds a new game for each test and registers simple prefabs
// under the names given to the component, so the tests can count what was spawned by name. Hits
// mostly arrive as messages on the game object. Objectives and score sit in the shared
// GameManager, so the mode has to be set before the hits whose effect is checked.
const Vector3 opponent_at{3.0f, 0.0f, -2.0f};

// Damage amounts of the opponents made here.
struct Amounts {
    // Fractions of a full bar of 1. A bullet takes a quarter, so four kill; a punch needs five
    // hits and a rocket or special attack two. Three jumps leave 0.1, so the fourth kills.
    float bullet = 0.25f, rocket = 0.5f, punch = 0.2f, jump = 0.3f, special = 0.5f;
};

class DamageTest : public testing::Test {
  protected:
    test::FreshGame game;

    // The inner lambda copies the name because it runs later, when the loop variable is gone. The
    // pointer stays valid, as it refers to a string literal.
    void SetUp() override {
        // Each template remembers it was spawned by its name.
        for (const char* name : {"Boom", "Coin", "Health", "WooshCoin", "WooshHealth", "Foe"})
            game.world().register_prefab(name, [name] { return GameObject::create(name); });
        mode(false);
    }

    // Resets the counters as well as the mode, so a test may call it again to start a new round.
    // From 5 objectives one career kill reads as 4, and a second one counted by mistake would show
    // as 3.
    static void mode(bool survival) {
        GameManager& gm = GameManager::Instance();
        gm.survivalMode = survival;
        gm.freeMode = false;
        gm.CurrentLevel = survival ? 21 : 2;
        gm.Objectives = 5;
        gm.totalScore = 0;
    }

    // An opponent under `parent`, with a bar, a marker (unless told) and the health component.
    damage_script_enemy& opponent(const Amounts& a = {}, GameObject* parent = nullptr,
                                  bool marker = true, bool traffic_car = false) {
        // Cars and robots carry the same component; the name, the tag and the flag set below tell
        // them apart.
        GameObject* o = GameObject::create(traffic_car ? "Car" : "Opponent", parent);
        o->set_tag(traffic_car ? "car" : "Enemy");
        o->transform().set_position(opponent_at);
        if (marker)
            o->add_component<eng::MinimapMarker>();
        auto* d = o->add_component<damage_script_enemy>();
        d->explosion_effect = "Boom";
        d->coinPack = "Coin";
        d->healthPack = "Health";
        d->woosh_death_effect = {"WooshCoin", "WooshHealth"};
        // The bar is needed for damage to count at all: without it a hit only logs an error.
        d->Health_slider = add_enemy_health_bar(*o, 2.5f);
        d->damage_amount_bullet = a.bullet;
        d->damage_amount_rocket = a.rocket;
        d->damage_amount_punch = a.punch;
        d->damage_amount_Jump = a.jump;
        d->special_attack_dmg = a.special;
        d->killPoints = 40;
        d->is_traffic_car = traffic_car;
        // Lets the new component live through a frame before a test sends it the first hit.
        frames(1);
        return *d;
    }

    // A traffic car two levels below the place that holds it.
    damage_script_enemy& car(GameObject*& holder) {
        // Builds holder, then "Parked", then the car. On death the component deactivates the
        // object two levels up, so the caller gets the holder back through the reference to check
        // it. With every amount at 1 any single hit is enough.
        holder = GameObject::create("Traffic Car 1");
        GameObject* parked = GameObject::create("Parked", holder);
        return opponent({1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, parked, false, true);
    }

    void frames(int n) { game.frames(n); }

    // Objects marked for destruction can still be met in the world, so they are left out of the
    // count. The result is a separate list, which lets a caller destroy its objects while looping
    // over it.
    std::vector<GameObject*> spawned(const char* name) {
        std::vector<GameObject*> out;
        game.world().for_each_object(
            [&](GameObject& o) {
                if (o.name() == name && !o.is_destroy_marked())
                    out.push_back(&o);
            },
            true);
        return out;
    }
    int objectives() { return GameManager::Instance().Objectives; }
};

// The bar goes 0.75, 0.5, 0.25 and then 0. Nothing is counted until it is empty.
TEST_F(DamageTest, FourBulletsEmptyTheBarAndTheFourthKills) {
    damage_script_enemy& d = opponent();
    GameObject& o = d.game_object();
    for (int shot = 1; shot <= 3; ++shot) {
        o.send_message("ReceiveDamage", 30.0f);  // the shot's own figure is not used
        EXPECT_FLOAT_EQ(d.health(), 1.0f - 0.25f * static_cast<float>(shot));
        EXPECT_TRUE(o.active_self());
    }
    EXPECT_EQ(objectives(), 5);
    o.send_message("ReceiveDamage", 30.0f);
    EXPECT_FLOAT_EQ(d.health(), 0.0f);
    // Death deactivates the object but doesn't destroy it, so both references can still be read
    // below.
    EXPECT_FALSE(o.active_self());
    EXPECT_TRUE(d.dead());
    EXPECT_EQ(objectives(), 4);
    ASSERT_EQ(spawned("Boom").size(), 1u);
    EXPECT_EQ(spawned("Boom")[0]->transform().position(), opponent_at);
    // Which pickup drops is random, so only the sum is fixed.
    EXPECT_EQ(spawned("Coin").size() + spawned("Health").size(), 1u);
    // After a bullet kill the marker is still attached and merely hidden; a kill by special attack
    // removes the component altogether.
    EXPECT_FALSE(o.get_component<eng::MinimapMarker>()->shown());
}

TEST_F(DamageTest, AProjectileOnAnEnemyTakesTheRocketThenTheBulletAmount) {
    damage_script_enemy& d = opponent();
    // The struck object's tag matches the one passed in, so a second message follows the first.
    // The 10 in the hit is ignored in favour of the component's own amounts, leaving 0.25.
    eng::deliver_hit(d.game_object(), {10.0f, opponent_at, {0.0f, 0.0f, 1.0f}, {}}, "Enemy");
    EXPECT_FLOAT_EQ(d.health(), 1.0f - 0.5f - 0.25f);
    // Something not tagged as the target gets only the first.
    damage_script_enemy& other = opponent();
    other.game_object().set_tag("Untagged");
    eng::deliver_hit(other.game_object(), {}, "Enemy");
    EXPECT_FLOAT_EQ(other.health(), 0.5f);
}

TEST_F(DamageTest, TwoSpecialAttacksKillAndTakeTheMarkerOffForGood) {
    damage_script_enemy& d = opponent();
    GameObject& o = d.game_object();
    o.send_message("SpecialAttackDamage");
    EXPECT_FLOAT_EQ(d.health(), 0.5f);
    EXPECT_TRUE(o.active_self());
    o.send_message("SpecialAttackDamage");
    EXPECT_FALSE(o.active_self());
    EXPECT_EQ(objectives(), 4);
    // The marker is looked up only after a frame, so that its removal has been carried out.
    frames(1);
    EXPECT_EQ(o.get_component<eng::MinimapMarker>(), nullptr);
}

// The hit counts follow from the default amounts: the smallest number of hits that adds up to a
// full bar.
TEST_F(DamageTest, EveryKindOfHitKillsOnTheHitThatEmptiesTheBar) {
    const struct {
        const char* message;
        int hits;
    } cases[] = {{"ReceiveDamage", 4},
                 {"ApplyDamage", 2},
                 {"PunchDamage", 5},
                 {"PlayerJumpDamage", 4},
                 {"SpecialAttackDamage", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Puts the objectives back to 5, so that each kind of hit is seen to take exactly one off.
        mode(false);
        damage_script_enemy& d = opponent();
        // Starts at 1 and so sends one hit fewer than needed; the opponent must still be alive
        // before the last one.
        for (int i = 1; i < c.hits; ++i)
            d.game_object().send_message(c.message);
        EXPECT_GT(d.health(), 0.0f);
        EXPECT_FALSE(d.dead());
        d.game_object().send_message(c.message);
        EXPECT_TRUE(d.dead());
        EXPECT_FALSE(d.game_object().active_self());
        EXPECT_EQ(objectives(), 4);
    }
}

// Runs every message in both modes with a new car each time. A wrecked car leaves the objectives
// at 5 in either mode and adds its 40 kill points only in survival.
TEST_F(DamageTest, ATrafficCarByAnyMessageIsNoTaskButScoresInSurvival) {
    for (const char* message : {"ReceiveDamage", "ApplyDamage", "PunchDamage", "PlayerJumpDamage",
                                "SpecialAttackDamage"}) {
        SCOPED_TRACE(message);
        for (bool survival : {false, true}) {
            SCOPED_TRACE(survival ? "survival" : "career");
            mode(survival);
            GameObject* holder = nullptr;
            damage_script_enemy& d = car(holder);
            d.game_object().send_message(message);
            EXPECT_TRUE(d.dead());
            // The holder is checked, not the car itself: deactivating only the component's own
            // object would leave the rest of the car standing.
            EXPECT_FALSE(holder->active_self()) << "the whole car goes";
            EXPECT_EQ(objectives(), 5);
            EXPECT_EQ(GameManager::Instance().totalScore, survival ? 40 : 0);
        }
    }
}

TEST_F(DamageTest, ASurvivalKillScoresAndReportsToTheSpawnerWhenThereIsOne) {
    mode(true);
    // Without a spawner: the score alone.
    damage_script_enemy& alone = opponent();
    alone.game_object().send_message("SpecialAttackDamage");
    alone.game_object().send_message("SpecialAttackDamage");
    // Two hits but one kill, so the 40 points are paid once. A missing spawner must not stop the
    // score.
    EXPECT_EQ(GameManager::Instance().totalScore, 40);
    EXPECT_EQ(objectives(), 5);

    // With one, the spawner counts the kill (its counter shows it) for robots and cars alike.
    mode(true);
    GameObject* player = GameObject::create("Robot");
    auto* forms = GameObject::create("Player")->add_component<Transformation_Handler>();
    auto* counter = eng::create_ui_object("ScoreText")->add_component<eng::Text>();
    auto* spawner = GameObject::create("Enemy_Wave_Spawner")->add_component<Enemy_Wave_Spawner>();
    // 400 points at 40 a kill make ten kills, which matches the total of 10 in the counter's text.
    spawner->levelScore = {400};
    spawner->Enemy_types = {"Foe"};
    spawner->spawnpoints = {{90.0f, 0.0f, 0.0f}};
    spawner->transform_handler = forms;
    spawner->Objective_text = counter;
    // The player's form is set between two frames, and after the second the spawner has to be
    // active. The robot is made only then, so that its kill finds a running spawner.
    frames(1);
    forms->CurrentPlayer = player;
    frames(1);
    ASSERT_TRUE(spawner->active());
    damage_script_enemy& robot = opponent();
    EXPECT_EQ(robot.ES.get(), spawner);
    robot.game_object().send_message("ApplyDamage");
    robot.game_object().send_message("ApplyDamage");
    // The score was reset above, so these 40 points belong to the robot alone. The car below
    // raises them to 80 and the counter to 2.
    EXPECT_EQ(GameManager::Instance().totalScore, 40);
    EXPECT_EQ(counter->text, "1/10");
    GameObject* holder = nullptr;
    car(holder).game_object().send_message("ApplyDamage");
    EXPECT_EQ(GameManager::Instance().totalScore, 80);
    EXPECT_EQ(counter->text, "2/10");
    EXPECT_EQ(objectives(), 5);
}

// Calls the drop directly, without a death, and repeats it with new seeds until both kinds have
// been seen.
TEST_F(DamageTest, TheDropIsOnePickupAHalfAndThreeAndAHalfMetresUpWithItsOwnWoosh) {
    // Index 0 stands for a coin and 1 for a health pack.
    bool seen[2] = {false, false};
    // Tries seeds 1 to 39 at most and stops early once both kinds have come up; the check after
    // the loop fails if one never does.
    for (std::uint64_t seed = 1; seed < 40 && !(seen[0] && seen[1]); ++seed) {
        // Clears the pickups and effects of the round before. The frame after it completes the
        // destruction, so each count below starts from zero.
        for (const char* name : {"Coin", "Health", "WooshCoin", "WooshHealth"})
            for (GameObject* o : spawned(name))
                eng::destroy(o);
        frames(1);
        eng::Random::global().seed(seed);
        damage_script_enemy& d = opponent();
        d.generatePack();
        const std::vector<GameObject*> coins = spawned("Coin"), packs = spawned("Health");
        // ASSERT, since the lines below take the first element of whichever list is not empty.
        ASSERT_EQ(coins.size() + packs.size(), 1u);
        const bool health = !packs.empty();
        seen[health ? 1 : 0] = true;
        GameObject* pickup = health ? packs[0] : coins[0];
        EXPECT_EQ(d.pack.get(), pickup);
        EXPECT_EQ(pickup->transform().position(), opponent_at + Vector3(0.0f, 1.5f, 0.0f));
        const std::vector<GameObject*> woosh = spawned(health ? "WooshHealth" : "WooshCoin");
        ASSERT_EQ(woosh.size(), 1u);
        // The effect has to match the pickup: a coin must not come with the health effect, nor the
        // other way round.
        EXPECT_TRUE(spawned(health ? "WooshCoin" : "WooshHealth").empty());
        EXPECT_EQ(woosh[0]->transform().position(), opponent_at + Vector3(0.0f, 3.5f, 0.0f));
        // The component's temp is left at the height of the effect, 3.5, not at the pickup's 1.5.
        EXPECT_EQ(d.temp, opponent_at + Vector3(0.0f, 3.5f, 0.0f));
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both kinds drop";
}

// The rocket amount of 1 empties the bar with the first message of the blast, so every later hit
// meets a dead opponent and must change nothing.
TEST_F(DamageTest, ManyHitsInTheLastFrameReportOneKill) {
    Amounts weak;
    weak.rocket = 1.0f;
    damage_script_enemy& d = opponent(weak);
    // Gives the blast a shape to hit. Its centre is 1 m above the opponent's position, where the
    // blast goes off, and so within the 3 m radius.
    d.game_object().add_component<eng::CapsuleCollider>()->set_center({0.0f, 1.0f, 0.0f});
    frames(1);
    // A blast (rocket, then bullet), a punch and a kick all land before the frame ends; the
    // handlers are also called straight, past the deactivated object.
    GameObject* blast = GameObject::create("Blast");
    blast->transform().set_position(opponent_at);
    auto* e = blast->add_component<eng::Explosion>();
    e->radius = 3.0f;
    e->damage = 50.0f;
    e->detonate();
    d.PunchDamage();
    d.SpecialAttackDamage();
    d.ReceiveDamage();
    // Leaves time for a second explosion or drop to appear before they are counted.
    frames(2);
    EXPECT_EQ(objectives(), 4);
    EXPECT_EQ(spawned("Boom").size(), 1u);
    EXPECT_EQ(spawned("Coin").size() + spawned("Health").size(), 1u);
}

TEST_F(DamageTest, MissingPartsAreSkippedAndTheDeathGoesOn) {
    // Created before the faulty setups, so that it is there when their errors are logged.
    test::LogWatch log;
    // An enemy without a marker still dies and counts.
    damage_script_enemy& unmarked = opponent({}, nullptr, false);
    unmarked.game_object().send_message("ApplyDamage");
    unmarked.game_object().send_message("ApplyDamage");
    EXPECT_FALSE(unmarked.game_object().active_self());
    EXPECT_EQ(objectives(), 4);

    // A car with no place above it takes its own object away, with an error.
    GameObject* street = GameObject::create("Street");
    // The street is this car's parent but has nothing above it, so the climb of two levels fails.
    // The street itself has to stay active.
    damage_script_enemy& loose = opponent({1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, street, false, true);
    loose.game_object().send_message("PunchDamage");
    EXPECT_FALSE(loose.game_object().active_self());
    EXPECT_TRUE(street->active_self());
    EXPECT_TRUE(log.has(eng::log::Level::error, {"Car", "two levels up"}));

    // Without its bar a hit does nothing but say so.
    damage_script_enemy& barless = opponent();
    // Taken away after setup, so the bar is the only thing missing. The two special attacks would
    // otherwise kill.
    barless.Health_slider = nullptr;
    barless.game_object().send_message("SpecialAttackDamage");
    barless.game_object().send_message("SpecialAttackDamage");
    EXPECT_TRUE(barless.game_object().active_self());
    EXPECT_TRUE(log.has(eng::log::Level::error, {"Health_slider", "in the inspector !"}));
    // Still 4 from the first enemy: neither the loose car nor the opponent without a bar counted.
    EXPECT_EQ(objectives(), 4);
}

}  // namespace
