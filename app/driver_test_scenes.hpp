#pragma once
// Small built-in scenes the driver's own tests play through: "DriverTest" (build index 100) and
// "DriverTestOther" (101). They are no part of the game.
namespace eng {
class World;
}

void register_driver_test_scenes(eng::World& world);
