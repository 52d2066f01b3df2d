#pragma once
// Switching an object on or off through a reference that may have outlived it.
#include "engine/core/game_object.hpp"

// Switches the object `object` names on or off; nothing once it is gone.
inline void set_active(const eng::Ref<eng::GameObject>& object, bool on) {
    if (eng::GameObject* o = object.get())
        o->set_active(on);
}
