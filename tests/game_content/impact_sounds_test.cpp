// The surface rule of the impacts: what a hit strikes decides which impact sounds, by the first
// rule that holds from the struck object up through its parents; a damaged table is refused by
// the field at fault.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/addons/vehicle_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/content/impact_sounds.hpp"
#include "game/content/sound_bank.hpp"
#include "game/core/layers.hpp"

using eng::GameObject;
using nlohmann::json;

namespace {

TEST(ImpactSounds, TheSurfaceIsTheFirstRuleThatHoldsFromTheStruckObjectUp) {
    eng::World world;
    // The rules come from the shipped table, so the surfaces and cue names in the cases below must
    // be changed together with that file.
    const ImpactTable& table = impact_table();
    ASSERT_FALSE(table.rules.empty()) << "the shipped table loads";

    GameObject* foe = GameObject::create("Foe");
    foe->set_tag("Enemy");
    GameObject* arm = GameObject::create("Arm", foe);  // untagged, part of the foe
    GameObject* traffic = GameObject::create("Traffic Car");
    traffic->set_tag("car");
    traffic->set_layer(Layers::Enemy);  // on the enemies' layer, yet a car
    // This car and the robot below carry the same tag; only the VehicleController tells them
    // apart. The rule that makes it a car therefore has to win over whatever makes a tagged player
    // metal.
    GameObject* own_car = GameObject::create("Car1");
    own_car->set_tag("Player");
    own_car->add_component<eng::VehicleController>();
    GameObject* robot = GameObject::create("Robot1");
    robot->set_tag("Player");
    GameObject* wall = GameObject::create("Wall");
    wall->set_layer(Layers::Environment);
    GameObject* crate = GameObject::create("Crate");  // no rule names it
    // One row per struck object: the surface expected, then the cue for each kind of impact. The
    // arm's row equals the foe's because the search climbs to the parent, and the crate's shows
    // the surface used when no rule holds.
    const struct {
        GameObject* struck;
        const char* surface;
        const char* blow;
        const char* bullet;
    } cases[] = {
        {foe, "metal", "MetalBlow", "BulletHitMetal"},
        {arm, "metal", "MetalBlow", "BulletHitMetal"},
        {traffic, "car", "CarBlow", "BulletHitCar"},
        {own_car, "car", "CarBlow", "BulletHitCar"},
        {robot, "metal", "MetalBlow", "BulletHitMetal"},
        {wall, "concrete", "ConcreteBlow", "BulletHitConcrete"},
        {crate, "concrete", "ConcreteBlow", "BulletHitConcrete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.struck->name());
        EXPECT_EQ(table.surface_of(*c.struck), c.surface);
        EXPECT_EQ(table.cue_for(ImpactKind::blow, *c.struck), c.blow);
        EXPECT_EQ(table.cue_for(ImpactKind::bullet, *c.struck), c.bullet);
        // The names above are compared only as text; this makes sure each also leads to a cue that
        // can be played.
        EXPECT_TRUE(game_cue(c.blow) && game_cue(c.bullet)) << "the cues are in effects.json";
    }
}

// Builds the smallest table that parses, anew on each call. In these braces a list made up of name
// and value pairs becomes an object and other lists become arrays, so surfaces is an array holding
// one rule, while impacts is an object keyed by surface.
json table() {
    return {{"surfaces", {{{"tag", "Enemy"}, {"surface", "metal"}}}},
            {"otherwise", "metal"},
            {"impacts", {{"metal", {{"blow", "A"}, {"bullet", "B"}}}}}};
}

TEST(ImpactSounds, ADamagedTableIsRefusedNamingTheField) {
    std::string error;
    // The undamaged table has to pass first; otherwise the refusals below might come from the
    // table itself and not from the damage done to it.
    ASSERT_TRUE(parse_impacts(table(), error)) << error;
    // Each case does one piece of damage through a lambda without captures, which converts to a
    // plain function pointer. Unknown keys such as colour and kick are refused too, so a misspelt
    // field cannot pass unnoticed.
    const struct {
        void (*spoil)(json&);
        const char* says;
    } cases[] = {
        {[](json& j) { j["surfaces"][0]["surface"] = "glass"; }, "surfaces[0]: surface: 'glass'"},
        {[](json& j) { j["surfaces"][0]["layer"] = "Water"; }, "surfaces[0]: layer: 'Water'"},
        {[](json& j) {
             // Replaces the whole rule, leaving a surface but no condition for when it applies.
             j["surfaces"][0] = {{"surface", "metal"}};
         },
         "surfaces[0]: a rule needs"},
        {[](json& j) { j["surfaces"][0]["colour"] = "red"; }, "surfaces[0]: colour"},
        {[](json& j) { j["surfaces"][0]["tag"] = 3; }, "surfaces[0]: tag"},
        {[](json& j) { j["impacts"]["metal"]["kick"] = "C"; }, "impacts.metal.kick"},
        {[](json& j) { j["impacts"]["metal"]["blow"] = 1; }, "impacts.metal.blow"},
        {[](json& j) { j["otherwise"] = "wood"; }, "otherwise"},
        {[](json& j) { j.erase("surfaces"); }, "surfaces"},
        {[](json& j) { j["impacts"] = json::array(); }, "impacts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // A fresh table for every case, so one case's damage does not carry over into the next.
        json bad = table();
        c.spoil(bad);
        // Emptied so that a message left by the case before cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(parse_impacts(bad, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
