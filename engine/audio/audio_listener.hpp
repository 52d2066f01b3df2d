#pragma once
// The ears of the scene (on the camera): positional sounds are heard from where it is and the
// way it faces. Its static switches reach every sound of the world: the global pause (every
// voice holds where it is) and the master volume.
#include "engine/core/behaviour.hpp"

namespace eng {

class AudioListener final : public Behaviour {
    ENG_COMPONENT(AudioListener)

    void late_update() override;

    static bool pause();
    static void set_pause(bool paused);
    static float volume();
    static void set_volume(float volume);  // clamped to 0..1
};

}  // namespace eng
