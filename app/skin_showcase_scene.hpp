#pragma once
// "SkinShowcase" (build index 123), no part of the game: the session's robot on its model
// dressed by the gameplay scene's GamePlayManager, with its car beside it and the snake, on a
// plain ground under the session's sky, seen from the front; for pictures of the skins.
namespace eng {
class World;
}

void register_skin_showcase_scene(eng::World& world);
