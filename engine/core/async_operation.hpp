#pragma once

namespace eng {

// Progress of an asynchronous load: 0..1 over frames, done once activated.
struct AsyncOperation {
    float progress = 0.0f;
    bool is_done = false;
    // A load that is not allowed to activate stops at 0.9 and waits.
    bool allow_scene_activation = true;
};

}  // namespace eng
