#pragma once
// Two utilities for screens that count down to a real date: finding a descendant object by name
// and a once-per-second real-time countdown written into a text.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/clock.hpp"

namespace eng {
class Behaviour;
class GameObject;
class Text;
}  // namespace eng

class Helper {
  public:
    // The first object named exactly `name` in `parent` and its descendants, inactive ones
    // included, parent first, then depth first; null when none matches.
    static eng::GameObject* FindChild(eng::GameObject* parent, std::string_view name);

    // Runs on `instance` (so it stops with it) a countdown of the whole minutes of
    // `totalCountdownDurationInMinutes` from `countdownStartTime` by the local clock. Every
    // second of real time it writes `stringToConcat` with "{0}" replaced by the time left as
    // "h:m:s" (no leading zeros, days left out) into `countdownUi`; at zero it calls
    // `onCountdownEnd` (when given) and ends. The time left is read from the clock at every
    // tick, so it stays right after the game sat in the background.
    static void StartRealtimeCountdown(eng::Behaviour& instance, eng::DateTime countdownStartTime,
                                       float totalCountdownDurationInMinutes,
                                       std::string stringToConcat, eng::Text* countdownUi,
                                       std::function<void()> onCountdownEnd);
};
