#pragma once
// The player's current form as the enemies see it: the one place that knows how to find it, so
// everything that chases or shoots at the player agrees on who that is.
namespace eng {
class GameObject;
}

// The active object tagged "Player" (only the current form is active); null when there is none.
eng::GameObject* current_player_form();
