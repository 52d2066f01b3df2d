/*
 * Works out the shortfall from a price and the saved balance, shows it in one dialog object, and
 * sends the player off to earn the difference. The two routes that leave the purchase,
 * PlayLevels() and OpenDailyRewards(), close the dialog first, then the store, and only then
 * decide whether a scene load is needed. That order leaves the screen clear when the destination
 * is already in the current scene.
 */
#include "game/frontend/zorva_not_enough_coins.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/frontend/coins_video.hpp"
#include "game/frontend/zorva_daily_rewards.hpp"
#include "game/frontend/zorva_store_manager.hpp"

void Zorva_NotEnoughCoins::describe(eng::ClassDescriber& d) {
    d.op("Show", &Zorva_NotEnoughCoins::Show);
    d.op("Close", &Zorva_NotEnoughCoins::Close);
    d.op("PlayLevels", &Zorva_NotEnoughCoins::PlayLevels);
    d.op("OpenDailyRewards", &Zorva_NotEnoughCoins::OpenDailyRewards);
    d.op("WatchVideo", &Zorva_NotEnoughCoins::WatchVideo);
    d.field("Dialog", &Zorva_NotEnoughCoins::Dialog);
    d.field("Needed", &Zorva_NotEnoughCoins::Needed);
    d.field("Store", &Zorva_NotEnoughCoins::Store);
    d.field("LevelsScene", &Zorva_NotEnoughCoins::LevelsScene);
}

void Zorva_NotEnoughCoins::Show(int price) {
    // With no save record the balance counts as 0, so the whole price is shown as missing. A price
    // of 500 with 320 coins reads 180; a balance above the price is clamped to 0 instead of going
    // negative.
    const int coins = SaveData::Instance ? SaveData::Instance->Coins : 0;
    if (eng::Text* needed = Needed.get())
        needed->text = "You need " + std::to_string(std::max(0, price - coins)) + " more coins.";
    if (eng::GameObject* dialog = Dialog.get())
        dialog->set_active(true);
}

bool Zorva_NotEnoughCoins::IsOpen() const {
    const eng::GameObject* dialog = Dialog.get();
    return dialog && dialog->active_self();
}

void Zorva_NotEnoughCoins::Close() {
    if (eng::GameObject* dialog = Dialog.get())
        dialog->set_active(false);
    // Raised last, after the dialog has been hidden, and also when Dialog is not set.
    onClosed.invoke();
}

void Zorva_NotEnoughCoins::close_store() {
    // CloseStore() also resets the time scale and the audio pause, so it is called only for a
    // store that is active.
    if (Zorva_StoreManager* store = Store.get(); store && store->game_object().active_self())
        store->CloseStore();
}

void Zorva_NotEnoughCoins::PlayLevels() {
    Close();
    close_store();
    eng::World& world = eng::World::current();
    // On the level list itself the dialog and the store closing is the way back to it.
    if (world.active_scene().name() != scene_name(LevelsScene))
        world.load_scene(scene_name(LevelsScene));
}

void Zorva_NotEnoughCoins::OpenDailyRewards() {
    Close();
    close_store();
    if (Zorva_DailyRewards* calendar =
            eng::GameObject::find_first_component<Zorva_DailyRewards>()) {
        calendar->ShowDailyRewardsPanel(true);
        return;
    }
    // The request has to outlast this scene, so it is left in GameManager before the menu is
    // loaded.
    GameManager::Instance().showDailyRewards = true;
    eng::World::current().load_scene(scene_name(Scenes::MainMenu));
}

void Zorva_NotEnoughCoins::WatchVideo() {
    // Back to what the player wanted to buy, the balance growing when the video ends; with no
    // video the dialog stays under the toast saying why.
    if (WatchCoinsVideo())
        Close();
}
