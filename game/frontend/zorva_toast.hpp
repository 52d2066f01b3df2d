#pragma once
// A short message at the bottom of the screen, for a press that cannot do what it says (no
// video ready, no connection, nothing to open a link with): the player learns why instead of
// seeing nothing happen. It stays for a few seconds of real time, so a paused game shows it too.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace eng {
class Text;
}

class Zorva_Toast : public eng::Behaviour {
    ENG_COMPONENT(Zorva_Toast)
    static void describe(eng::ClassDescriber& d);

    static constexpr float ShowSeconds = 3.0f;
    static constexpr const char* NoVideoText = "No video is ready yet. Try again in a minute.";
    static constexpr const char* OfflineText = "You are offline: videos need a connection.";
    static constexpr const char* NoLinkText = "This link cannot be opened on this device.";

    eng::Ref<eng::GameObject> Box;  // shown while a message is up
    eng::Ref<eng::Text> Message;

    void start() override;

    void Show(std::string message);
    // The scene's toast shows `message` (always logged, so a scene without one is not silent).
    static void Say(const std::string& message);

  private:
    eng::Routine HideLater();
    eng::RoutineId hiding_ = 0;
};
