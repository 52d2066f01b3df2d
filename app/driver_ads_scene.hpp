#pragma once
// A built-in scene for the driver's advertising tests: "DriverAdsTest" (build index 110), with
// both ad network controllers and a rewarded-video button that counts what it was paid. No part
// of the game.
namespace eng {
class World;
}

void register_driver_ads_scene(eng::World& world);
