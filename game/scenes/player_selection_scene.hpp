#pragma once
// The player selection scene (build index 3): the robots on a lit turntable, their bars, the
// coin balance and the store, play or buy, paging and back.
namespace eng {
class Scene;
class World;
}  // namespace eng

void build_PlayerSelection(eng::Scene& scene);
void register_PlayerSelection(eng::World& world);
