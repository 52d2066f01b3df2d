#pragma once
// A coin or health pickup lying in the level (its tag says which): the player's form touching its
// trigger collects it, with the pickup's sound at the current effects volume. A health pack
// touched at full health only shows the "already full" message and stays.
#include "engine/core/behaviour.hpp"

class CollisionDetector : public eng::Behaviour {
    ENG_COMPONENT(CollisionDetector)

    void on_trigger_enter(eng::Collider& other) override;

  private:
    void collected();
};
