#pragma once
// The game's one way to record analytics: checks the SDK's dependencies when placed in a scene
// and switches collection on; Event records one event with one string parameter.
#include <string>

#include "engine/core/behaviour.hpp"

class FirebaseAnalytics : public eng::Behaviour {
    ENG_COMPONENT(FirebaseAnalytics)

    void awake() override;

    // Sets the user property `Identifier` to `value`, then logs the event `SceneName` with the
    // parameter `Identifier` = `value`.
    static void Event(const std::string& SceneName, const std::string& Identifier,
                      const std::string& value);
};
