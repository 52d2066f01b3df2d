// The shooter package's character health: kept within range, lowered by damage records, and
// death told once per fall to zero.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/addons/shooter_character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

TEST(ShooterCharacter, HealthStaysInRangeAndDeathIsToldOncePerFall) {
    eng::World world;
    auto* c = eng::GameObject::create("Soldier")->add_component<eng::ShooterCharacter>();
    int deaths = 0;
    c->on_death.push_back([&] { ++deaths; });
    const struct {
        float set, expect;
    } cases[] = {{250.0f, 100.0f}, {-5.0f, 0.0f}, {NAN, 0.0f}, {40.0f, 40.0f}};
    for (const auto& k : cases) {
        c->set_current_health(k.set);
        EXPECT_FLOAT_EQ(c->current_health(), k.expect) << k.set;
    }
    // Fell to 0 twice in a row (-5, then NaN), rose, and is told again only after the next fall.
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(c->dead());
    c->game_object().send_message("ApplyDamage", eng::DamageInfo{15.0f, {}, {}, {}});
    EXPECT_FLOAT_EQ(c->current_health(), 25.0f);
    c->game_object().send_message("ApplyDamage", eng::DamageInfo{30.0f, {}, {}, {}});
    EXPECT_TRUE(c->dead());
    EXPECT_EQ(deaths, 2);
    // A message without a damage record changes nothing.
    c->set_current_health(10.0f);
    c->game_object().send_message("ApplyDamage", 3.0f);
    EXPECT_FLOAT_EQ(c->current_health(), 10.0f);
}
