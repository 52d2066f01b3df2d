// The coin store over the main menu: the cards it fills from the authored items, a purchase that
// takes exactly the balance, one coin short, each item delivered and saved with the coins, owned
// items, items the game cannot deliver, and closing the store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/store_items.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/frontend/zorva_store_manager.hpp"
#include "tests/frontend/frontend_fixture.hpp"
#include "tests/support/log_watch.hpp"

namespace {

using nlohmann::json;

constexpr const char* store_path = "Canvas/Store";

// The main menu of a new process over a save file with `coins`; the store not yet opened, so a
// test may change its items before it starts.
class Store {
  public:
    // The balance and the music setting travel through the save file, so the menu opens with what
    // a new process reads, not with the record built here.
    explicit Store(int coins, bool music = true) {
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData::Instance->Coins = coins;
        SaveData::Instance->MusicOn = music;
        EXPECT_TRUE(Zorva_SaveLoad::SaveProgress());
        game.relaunch();
        game.start("MainMenu");
    }

    Zorva_StoreManager& store() {
        // Found through the canvas: a hidden object is not found by its path.
        return *game.find("Canvas")
                    ->transform()
                    .find("Store")
                    ->game_object()
                    .get_component<Zorva_StoreManager>();
    }
    // Finds an item by key, so a test does not depend on the order of the cards. An unknown key
    // fails the test and returns the first item, which lets the caller go on without a null; the
    // list must not be empty for that.
    VirtualItem& item(const std::string& key) {
        for (VirtualItem& i : store().VirtualItems)
            if (i.ItemKey == key)
                return i;
        ADD_FAILURE() << "no item " << key;
        return store().VirtualItems.front();
    }
    // The frame after the press lets the store start and fill its cards; changes a test makes to
    // the items have to come before this call. A failed ASSERT here leaves only this method, so
    // the test itself carries on.
    void open() {
        ASSERT_TRUE(game.press("Canvas/Header/StoreBtn"));
        game.frames(1);
        ASSERT_TRUE(game.shown(store_path));
    }
    // Reads the text of a named child of the item's card, as the player sees it. The child has to
    // exist, but it may be hidden, so a text that is read this way is not proof that it shows.
    std::string part(const VirtualItem& i, const char* child) {
        return i.ItemButton->game_object()
            .transform()
            .find(child)
            ->game_object()
            .get_component<eng::Text>()
            ->text;
    }
    // True means that the button took the press, not that anything was bought: an item the balance
    // cannot pay also returns true and opens the dialog. False is for a card that is not
    // interactable, as an owned one is.
    bool buy(const std::string& key) {
        eng::Button& b = *item(key).ItemButton;
        if (!b.is_interactable())
            return false;
        b.press();
        game.frames(1);
        return true;
    }
    json saved() { return json::parse(game.save_file()); }
    // The text on the store's screen, which is repainted from the record on a frame and can
    // therefore lag behind SaveData until one has passed.
    std::string balance() { return store().Coins->text; }

    test::FrontEnd game;
};

TEST(Store, OpensFromTheMenuWithACardPerAuthoredItem) {
    Store s(1234);
    EXPECT_FALSE(s.game.shown(store_path));
    s.open();
    // Loaded afresh from the authored data, to compare with what the store made of it. Cards and
    // entries are paired by index, so the store has to keep the authored order.
    const std::vector<StoreItemData> authored = load_store_items();
    ASSERT_EQ(s.store().VirtualItems.size(), authored.size());
    // With no authored items the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(authored.empty());
    for (std::size_t i = 0; i < authored.size(); ++i) {
        const VirtualItem& item = s.store().VirtualItems[i];
        SCOPED_TRACE(item.ItemKey);
        EXPECT_TRUE(item.ItemButton->game_object().active_in_hierarchy());
        EXPECT_EQ(s.part(item, "Name"), authored[i].Name);
        EXPECT_EQ(s.part(item, "Price"), std::to_string(authored[i].Price));
        EXPECT_EQ(item.ItemButton->game_object()
                      .transform()
                      .find("Icon")
                      ->game_object()
                      .get_component<eng::Image>()
                      ->sprite_name(),
                  authored[i].Icon);
    }
    EXPECT_EQ(s.balance(), "1234");
}

TEST(Store, ExactlyThePriceLeavesNothingInTheFileAndOneCoinShortOpensTheDialog) {
    for (const int coins : {500, 499}) {
        SCOPED_TRACE(coins);
        Store s(coins);
        // Set before the store opens, so that the card is filled with this price and the test does
        // not depend on the authored one.
        s.item("remove ads").Price = 500;
        s.open();
        const std::string before = s.game.save_file();
        // Succeeds in both passes, since a card that is too dear still takes presses; the balance
        // and the file tell the two outcomes apart.
        ASSERT_TRUE(s.buy("remove ads"));
        if (coins == 500) {
            EXPECT_EQ(SaveData::Instance->Coins, 0);
            EXPECT_EQ(s.balance(), "0") << "from the next frame";
            EXPECT_EQ(s.saved()["Coins"], 0);
            EXPECT_EQ(s.game.coin_texts().front(), "0") << "the menu under the store follows";
            EXPECT_FALSE(s.game.shown("Canvas/NotEnoughCoins"));
        } else {
            EXPECT_EQ(SaveData::Instance->Coins, 499);
            EXPECT_EQ(s.game.save_file(), before) << "nothing written";
            EXPECT_FALSE(SaveData::Instance->RemoveAds);
            EXPECT_EQ(s.part(s.item("remove ads"), "Price"), "500");
            // The same dialog as the player selection's, over the store.
            EXPECT_TRUE(s.game.shown("Canvas/NotEnoughCoins"));
            EXPECT_EQ(s.part(s.item("remove ads"), "Need"), "NEED 1 MORE");
            EXPECT_EQ(
                s.game.find("Canvas/NotEnoughCoins/Box/Needed")->get_component<eng::Text>()->text,
                "You need 1 more coins.");
            ASSERT_TRUE(s.game.press("Canvas/NotEnoughCoins/Box/CloseBtn"));
            EXPECT_FALSE(s.game.shown("Canvas/NotEnoughCoins"));
            EXPECT_TRUE(s.game.shown(store_path));
        }
    }
}

TEST(Store, ItemsTheBalanceCannotPayAreGreyedWithTheCoinsTheyNeedUntilItCan) {
    // Exactly the bazooka's price, so the first case also checks that a balance equal to the price
    // counts as enough.
    Store s(3000);
    s.open();
    struct Case {
        const char* key;
        bool short_of_coins;
        const char* need;
    };
    // Bazooka 3000, all robots 15000, all levels 8000, no ads 12000.
    const Case cases[] = {
        {"bazooka", false, ""},
        {"unlock all robots", true, "NEED 12000 MORE"},
        {"unlock all levels", true, "NEED 5000 MORE"},
        {"remove ads", true, "NEED 9000 MORE"},
    };
    // Each call looks the card up and reads its present state, so the same check serves before and
    // after the balance changes. The shortfall is the price less the balance: 15000 - 3000 gives
    // "NEED 12000 MORE".
    const auto check = [&](const Case& c) {
        SCOPED_TRACE(c.key);
        eng::GameObject& card = s.item(c.key).ItemButton->game_object();
        EXPECT_EQ(card.transform().find("Need")->game_object().active_self(), c.short_of_coins);
        // The text is compared only where the label shows; a hidden label may keep an old one.
        if (c.short_of_coins) {
            EXPECT_EQ(s.part(s.item(c.key), "Need"), c.need);
        }
        EXPECT_EQ(card.get_component<eng::Image>()->color,
                  c.short_of_coins ? s.store().ShortColor : s.store().AffordableColor);
        EXPECT_TRUE(s.item(c.key).ItemButton->is_interactable()) << "a press says what to do";
    };
    for (const Case& c : cases)
        check(c);
    // A video's coins while the store is open: what can be bought now shows so.
    SaveData::Instance->Coins = 8000;
    // The balance was changed behind the store's back, so a frame is needed for it to repaint the
    // cards.
    s.game.frames(1);
    // All levels cost 8000, now exactly the balance, so the card turns affordable; no ads still
    // lacks 12000 - 8000 = 4000.
    check({"unlock all levels", false, ""});
    check({"remove ads", true, "NEED 4000 MORE"});
}

TEST(Store, EachItemIsDeliveredAndSavedWithTheCoinsAndThenShowsOwned) {
    struct Case {
        const char* key;
        // Tells from the parsed save file whether the item was delivered. The bazooka ignores that
        // argument, as its flag is kept in the preferences.
        std::function<bool(const json&)> in_file;
    };
    const Case cases[] = {
        {"bazooka",
         [](const json&) {
             // The preference file, read again as the next launch will.
             eng::Prefs::global().unload();
             // The default of 0 makes a missing key count as not delivered.
             return eng::Prefs::global().get_int("bazokaActivated", 0) == 1;
         }},
        {"unlock all robots",
         [](const json& f) {
             return f["AllPlayerUnlocked"] == true &&
                    f["Player_Locked"] == json(std::vector<bool>(12, false));
         }},
        {"unlock all levels",
         [](const json& f) { return f["AllLevelsUnlocked"] == true && f["Level"] == 20; }},
        {"remove ads", [](const json& f) { return f["RemoveAds"] == true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Store s(100000);
        s.open();
        // Read before the purchase and used for both balance checks afterwards.
        const int price = s.item(c.key).Price;
        ASSERT_GT(price, 0);
        ASSERT_TRUE(s.buy(c.key));
        const json file = s.saved();
        EXPECT_EQ(file["Coins"], 100000 - price);
        EXPECT_TRUE(c.in_file(file));
        EXPECT_EQ(s.part(s.item(c.key), "Price"), Zorva_StoreManager::OwnedText);
        EXPECT_FALSE(s.buy(c.key)) << "an owned item takes no press";
        // Goes past the disabled button to the purchase itself, which has to refuse an owned item
        // too. It takes an index, worked out here from the item's position in the vector.
        s.store().PurchaseVirtualItem(
            static_cast<int>(&s.item(c.key) - &s.store().VirtualItems[0]));
        EXPECT_EQ(SaveData::Instance->Coins, 100000 - price) << "nor any coins";

        // Owned in the next process too.
        s.game.relaunch();
        s.game.start("MainMenu");
        // The store of the new process knows the item as owned only from what was saved, so this
        // fails if the purchase was kept in memory alone.
        s.open();
        EXPECT_EQ(s.part(s.item(c.key), "Price"), Zorva_StoreManager::OwnedText);
    }
}

TEST(Store, AnItemTheGameCannotDeliverIsNotOfferedAndWarnsAtStart) {
    Store s(5000);
    // Turned into an item with an unknown key while the store has not started, because the check
    // for what can be delivered is made at its start.
    VirtualItem& bullets = s.store().VirtualItems.front();
    bullets.Name = "Bullets";
    bullets.ItemKey = "Bullets";
    bullets.Price = 100;
    // Has to exist before the store opens, or the warning given at start is missed.
    test::LogWatch log;
    s.open();
    EXPECT_TRUE(
        log.has(eng::log::Level::warning, {"Zorva_StoreManager", "\"Bullets\"", "not offered"}));
    EXPECT_FALSE(bullets.ItemButton->game_object().active_self());
    // The card is hidden, so the purchase is tried by index: the item must be refused there as
    // well, and the 5000 coins stay.
    s.store().PurchaseVirtualItem(0);
    EXPECT_EQ(SaveData::Instance->Coins, 5000);
    EXPECT_TRUE(s.buy(s.store().VirtualItems[1].ItemKey)) << "the others sell";
}

TEST(Store, ClosingResumesTimeAndSoundUnlessTheMusicIsOff) {
    for (const bool music : {true, false}) {
        SCOPED_TRACE(music);
        Store s(0, music);
        s.open();
        // Time and sound are stopped after the opening, so it is the closing that has to bring
        // them back, whatever the opening did.
        eng::Time::set_time_scale(0.0f);
        eng::AudioListener::set_pause(true);
        ASSERT_TRUE(s.game.press(std::string(store_path) + "/Box/CloseBtn"));
        EXPECT_FALSE(s.game.shown(store_path));
        EXPECT_EQ(eng::Time::time_scale(), 1.0f);
        // With the music off in the save the listener stays paused after closing; with it on, the
        // pause is lifted. Time runs again in both cases.
        EXPECT_EQ(eng::AudioListener::pause(), !music);
    }
}

TEST(Store, TheBackKeyClosesTheStoreBeforeItOpensTheExitDialog) {
    Store s(0);
    s.open();
    // One press, held for a frame and then let go. The menu listens for the same key, so the press
    // that closes the store must not reach the exit dialog too.
    eng::Input::current().set_key("Escape", true);
    s.game.frames(1);
    eng::Input::current().set_key("Escape", false);
    s.game.frames(1);
    EXPECT_FALSE(s.game.shown(store_path));
    EXPECT_FALSE(s.game.shown("Canvas/ExitDialogue"));
}

TEST(Store, ItemEntriesAreCheckedFieldByField) {
    struct Case {
        const char* entry;
        const char* error;  // empty: accepted
    };
    // One good entry, then one thing wrong at a time: a negative price, a missing key, a price
    // given as a string, and a value that is not an object at all.
    const Case cases[] = {
        {R"({"Name":"A","ItemKey":"bazooka","Price":5,"AmountToGive":1,"Icon":"Rocket"})", ""},
        {R"({"Name":"A","ItemKey":"bazooka","Price":-5,"AmountToGive":1,"Icon":"Rocket"})",
         "Price"},
        {R"({"Name":"A","Price":5,"AmountToGive":1,"Icon":"Rocket"})", "ItemKey"},
        {R"({"Name":"A","ItemKey":"bazooka","Price":"5","AmountToGive":1,"Icon":"Rocket"})",
         "Price"},
        {R"([1, 2])", "item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        std::string error;
        const std::optional<StoreItemData> item = parse_store_item(json::parse(c.entry), error);
        // An entry is expected to be accepted exactly when its case names no error.
        EXPECT_EQ(item.has_value(), *c.error == '\0');
        // The message has to name the field at fault, so that whoever edits the items can find it.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
