#pragma once
// The not-enough-coins dialog of every screen that sells for coins (the store, the player
// selection): it says how many coins are missing and offers the ways to earn them as controls:
// play levels, the daily reward calendar and the rewarded video.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/event.hpp"
#include "game/core/scenes.hpp"

namespace eng {
class Text;
}
class Zorva_StoreManager;

class Zorva_NotEnoughCoins : public eng::Behaviour {
    ENG_COMPONENT(Zorva_NotEnoughCoins)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::GameObject> Dialog;
    eng::Ref<eng::Text> Needed;          // "You need N more coins."
    eng::Ref<Zorva_StoreManager> Store;  // closed when the player goes to earn
    Scenes LevelsScene = Scenes::LevelSelection;
    // Raised when the dialog closes, whichever way.
    eng::Event<> onClosed;

    // Opens the dialog for a price of `price` coins.
    void Show(int price);
    void Close();
    // The ways to earn: the level list (the scene's own when it is that scene), the calendar
    // (the menu's, opened here or on arrival there) and the video.
    void PlayLevels();
    void OpenDailyRewards();
    void WatchVideo();

    bool IsOpen() const;

  private:
    void close_store();
};
