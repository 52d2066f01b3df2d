#pragma once
// Marks a place where a scene spawns things; it does nothing itself (the spawner that reads
// these places finds them by this component).
#include "engine/core/behaviour.hpp"

class ObjectSpawner : public eng::Behaviour {
    ENG_COMPONENT(ObjectSpawner)
};
