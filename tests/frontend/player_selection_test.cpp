// The player selection: play or buy for each robot of a new save, buying with exactly the price
// and one coin short, paging at both ends, the repaint rules, the interstitial once per menu
// visit, the loading overlay's percentage, unlocking every robot, the store, and the way back.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/content/robot_skins.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/frontend/zorva_player_selection.hpp"
#include "game/frontend/zorva_store_manager.hpp"
#include "tests/frontend/frontend_fixture.hpp"
#include "tests/support/log_watch.hpp"

namespace {

using nlohmann::json;

// A save file with `coins` from an earlier run, then the player selection of a new process; the
// gameplay scene is a stand-in, so a load can be seen to arrive.
class Pick {
  public:
    explicit Pick(int coins = 0, bool music = true) {
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData::Instance->Coins = coins;
        SaveData::Instance->MusicOn = music;
        EXPECT_TRUE(Zorva_SaveLoad::SaveProgress());
        game.relaunch();
        game.world().register_scene("GamePlay", 5, [](eng::Scene&) {});
        game.start("PlayerSelection");
    }

    // Looked up on each call and dereferenced without a check, so it is for use while the player
    // selection is the running scene. A reference kept by a test belongs to that visit and must
    // not be used after another scene has started.
    Zorva_PlayerSelection& sel() {
        return *game.find("PlayerSelection")->get_component<Zorva_PlayerSelection>();
    }
    Selection_Elements& ui() { return sel().Selection_UI; }
    static bool on(const eng::Ref<eng::GameObject>& obj) { return obj->active_self(); }
    bool press(const std::string& path) { return game.press("Canvas/" + path); }
    // Which display models show: one letter a robot, 'x' shown, '.' hidden.
    std::string models() {
        // One character is added per entry of Players, in order, so a position in the string is a
        // robot's index: with robot 4 shown the result is "....x.......".
        std::string out;
        for (const PlayerAttributes& p : sel().Players)
            out += p.PlayerObject->active_self() ? 'x' : '.';
        return out;
    }
    // "play", or "buy <price>" with the price badge's text.
    std::string control() {
        // All three objects have to agree before a state is named. A half-done repaint, such as
        // the play button together with a price badge, falls through to "mixed", which no
        // expectation accepts.
        if (on(ui().playbutton) && !on(ui().buybutton) && !on(ui().buyprice))
            return "play";
        if (!on(ui().playbutton) && on(ui().buybutton) && on(ui().buyprice))
            return "buy " + ui().buyprice->transform()
                                .child(0)
                                ->game_object()
                                .get_component<eng::Text>()
                                ->text;
        return "mixed";
    }
    // Each side is its arrow when that button shows and '-' when it is hidden, so "->" at robot 0
    // means only the next button, and "<-" at the last robot only the previous one.
    std::string pager() {
        return std::string(on(ui().PrevBtn) ? "<" : "-") + (on(ui().NextBtn) ? ">" : "-");
    }
    // Reads the file as written, not the record in memory, so a change that was never saved shows
    // up as a difference between the two.
    json saved() { return json::parse(game.save_file()); }
    // Goes through the canvas's transform because the store is hidden until it is opened, and a
    // hidden object is not found by its path.
    eng::GameObject& store() {
        return game.find("Canvas")->transform().find("Store")->game_object();
    }

    test::FrontEnd game;
};

// Robot 0 is checked as the scene opens, then eleven presses walk the rest of the list, comparing
// each screen with the authored skin table.
TEST(PlayerSelection, ANewSaveOffersRobotZeroAndSellsEveryOtherAtItsPrice) {
    Pick p;
    Zorva_PlayerSelection& s = p.sel();
    ASSERT_EQ(s.Players.size(), 12u);
    EXPECT_EQ(s.current, 0);
    EXPECT_EQ(p.control(), "play");
    EXPECT_EQ(p.pager(), "->");
    EXPECT_EQ(p.models(), "x...........");
    EXPECT_EQ(p.ui().coinstext->text, "0");
    EXPECT_FALSE(p.on(p.ui().LoadingScreen));
    EXPECT_TRUE(p.on(p.ui().Unlock_All_Players_btn));
    EXPECT_EQ(eng::Time::time_scale(), 1.0f);
    EXPECT_EQ(p.game.events_named("player_selection_started"), 1);
    // Starts at 1 because the press comes before the checks: after the first press robot 1 is
    // shown, after the eleventh robot 11.
    for (int c = 1; c < 12; ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(p.press("Selection/NextBtn"));
        const RobotSkin& skin = robot_skins()[static_cast<std::size_t>(c)];
        EXPECT_EQ(s.current, c);
        EXPECT_EQ(p.control(), "buy " + std::to_string(skin.Price_Coins));
        // The stats count out of 100 and the bars from 0 to 1, so a speed of 80 would fill 0.8.
        // The comparison is exact, which holds as long as both sides do the same float division.
        EXPECT_EQ(p.ui().Speed_Bar->fill_amount(), static_cast<float>(skin.Speed) / 100.0f);
        EXPECT_EQ(p.ui().Handling_Bar->fill_amount(), static_cast<float>(skin.Handling) / 100.0f);
        EXPECT_EQ(p.ui().Acceleration_Bar->fill_amount(),
                  static_cast<float>(skin.Acceleration) / 100.0f);
        // The first and the last 'x' at the same index mean that exactly one model shows, and that
        // it is this robot's. At c = 3 the string is "...x........" and both searches give 3; with
        // no model shown they give npos and fail.
        EXPECT_EQ(p.models().find('x'), static_cast<std::size_t>(c));
        EXPECT_EQ(p.models().rfind('x'), static_cast<std::size_t>(c));
    }
    EXPECT_EQ(p.pager(), "<-");
}

TEST(PlayerSelection, ExactlyThePriceBuysTheRobotAndOneCoinShortOpensTheDialog) {
    const int price = robot_skins()[4].Price_Coins;
    // The two sides of the price boundary. Each pass builds its own Pick, so the robot bought in
    // the first pass is locked again in the second.
    for (const int coins : {price, price - 1}) {
        SCOPED_TRACE(coins);
        Pick p(coins);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(p.press("Selection/NextBtn"));
        // Taken after the paging, so that a difference found later can only come from the buy
        // press.
        const std::string before = p.game.save_file();
        ASSERT_TRUE(p.press("Selection/BuyBtn"));
        if (coins == price) {
            EXPECT_EQ(SaveData::Instance->Coins, 0);
            EXPECT_EQ(p.saved()["Coins"], 0);
            EXPECT_EQ(p.saved()["Player_Locked"][4], false);
            EXPECT_EQ(p.control(), "play");
            EXPECT_EQ(p.ui().coinstext->text, "0");
            EXPECT_FALSE(p.on(p.ui().NotEnoughCoins));
            // The rest of the loop is about the refused purchase and does not apply to the pass
            // that paid.
            continue;
        }
        EXPECT_TRUE(p.on(p.ui().NotEnoughCoins));
        EXPECT_EQ(p.models(), "............") << "no model over the dialog";
        EXPECT_EQ(SaveData::Instance->Coins, coins);
        EXPECT_TRUE(SaveData::Instance->Player_Locked[4]);
        EXPECT_EQ(p.game.save_file(), before);
        // Several frames go by so that a per-frame update that turned the model on again behind
        // the dialog would be caught.
        p.game.frames(10);
        EXPECT_EQ(p.models(), "............") << "until the dialog closes";
        ASSERT_TRUE(p.press("NotEnoughCoins/Box/CloseBtn"));
        EXPECT_FALSE(p.on(p.ui().NotEnoughCoins));
        // Closing the dialog returns to robot 4, the one the player tried to buy, without any
        // paging.
        EXPECT_EQ(p.models(), "....x.......");
    }
}

TEST(PlayerSelection, PagingPastEitherEndStaysButRefreshes) {
    Pick p;
    Zorva_PlayerSelection& s = p.sel();
    for (const int end : {0, 11}) {
        SCOPED_TRACE(end);
        // Sets the index directly instead of paging there, so GetPlayerInfo has to be called to
        // bring the screen in line with it before the values are spoiled.
        s.current = end;
        s.GetPlayerInfo();
        // The bar and the coin text get wrong values on purpose. The selected robot does not
        // change at an end, so only a repaint by Previous or Next can put the right ones back.
        p.ui().Speed_Bar->set_fill_amount(0.01f);
        p.ui().coinstext->text = "stale";
        // The methods are called directly because the button for that direction is hidden at the
        // end of the list.
        if (end == 0)
            s.Previous();
        else
            s.Next();
        EXPECT_EQ(s.current, end);
        EXPECT_EQ(p.ui().Speed_Bar->fill_amount(),
                  static_cast<float>(s.Players[static_cast<std::size_t>(end)].Speed) / 100.0f);
        EXPECT_EQ(p.ui().coinstext->text, "0");
        EXPECT_EQ(p.pager(), end == 0 ? "->" : "<-");
    }
}

// The materials of the shown robot's renderers, by name.
std::map<std::string, eng::TexturePtr> textures_of(const PlayerAttributes& robot) {
    // Keyed by material name: when several renderers use materials of the same name, the last one
    // visited is kept. Child renderers are included, since a robot is built from several parts.
    std::map<std::string, eng::TexturePtr> out;
    for (eng::Renderer* r : robot.PlayerObject->get_components_in_children<eng::Renderer>())
        for (const eng::MaterialPtr& m : r->shared_materials())
            out[m->name()] = m->main_texture();
    return out;
}

TEST(PlayerSelection, RobotFiveEndsWithTheSecondPartTextureOnItsRobot2Materials) {
    Pick p;
    Zorva_PlayerSelection& s = p.sel();
    // Distinct textures per list, so each rule's choice shows.
    for (auto* list : {&s.RobotTextures2, &s.RobotTextures2Part2})
        for (std::size_t i = 0; i < list->size(); ++i)
            (*list)[i] = eng::Texture::solid(
                (list == &s.RobotTextures2 ? "Body" : "Part2") + std::to_string(i), 1, 1,
                eng::colors::white);
    // The textures were replaced before this paging, so the repaint for robot 5 picks from the
    // marked lists.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(p.press("Selection/NextBtn"));
    // Counted so that the test cannot pass on a model that has no material of one of the two
    // kinds.
    int plates = 0, armour = 0;
    for (const auto& [name, texture] : textures_of(s.Players[5])) {
        SCOPED_TRACE(name);
        // The longer suffix is tested first, because a name with "_robot2" also contains "_robot"
        // and would otherwise be held to the body texture.
        if (name.find("_robot2") != std::string::npos) {
            // The list's prefix "Part2" followed by index 5, not an entry 25.
            EXPECT_EQ(texture->name(), "Part25");
            ++plates;
        } else if (name.find("_robot") != std::string::npos) {
            EXPECT_EQ(texture->name(), "Body5");
            ++armour;
        }
    }
    EXPECT_GT(plates, 0) << "model 2 has second-part plates";
    EXPECT_GT(armour, 0);
}

TEST(PlayerSelection, ARobotPastTheTwelfthKeepsItsRobotTexturesButTakesTheOtherRules) {
    Pick p;
    Zorva_PlayerSelection& s = p.sel();
    // A thirteenth robot whose one renderer has a material for each rule.
    eng::GameObject* extra = eng::GameObject::create("Extra");
    auto* r = extra->add_component<eng::MeshRenderer>();
    const eng::TexturePtr original = eng::Texture::solid("Original", 1, 1, eng::colors::white);
    std::vector<eng::MaterialPtr> slots;
    // One slot for each dressing rule, told apart by the word in the material's name. All four
    // start with the same texture, so a slot that was left alone can be recognised.
    for (const char* name : {"Body_robot", "Scales_snake", "Belly_gurv", "Paint_car"}) {
        auto m = std::make_shared<eng::Material>(name);
        m->set_main_texture(original);
        slots.push_back(m);
    }
    r->set_shared_materials(slots);
    // Left at its defaults apart from the model, which is why the control later reads "buy 0".
    PlayerAttributes thirteenth;
    thirteenth.PlayerObject = extra;
    s.Players.push_back(thirteenth);
    const eng::TexturePtr snake = eng::Texture::solid("Snake12", 1, 1, eng::colors::white);
    const eng::TexturePtr gurv = eng::Texture::solid("Gurv12", 1, 1, eng::colors::white);
    // Every robot texture list gets an entry 12, so the robot material keeping its original
    // texture comes from the rule for the index and not from a list that is too short.
    for (auto* list :
         {&s.RobotTextures, &s.RobotTextures1, &s.RobotTextures2, &s.RobotTextures2Part2})
        list->push_back(eng::Texture::solid("Robot12", 1, 1, eng::colors::white));
    s.SnakeTextures.push_back(snake);
    s.SnakeTexturesGurv.push_back(gurv);
    s.Carclrs.push_back({0.1f, 0.2f, 0.3f, 1.0f});

    // Watching starts just before the repaint, so the errors seen come from dressing this robot.
    test::LogWatch log;
    s.current = 12;
    s.GetPlayerInfo();
    // Read after GetPlayerInfo, which leaves the renderer with copies of its own; the slots vector
    // still holds the materials it was given at first.
    const std::vector<eng::MaterialPtr>& m = r->shared_materials();
    EXPECT_EQ(m[0]->main_texture(), original);
    EXPECT_EQ(m[1]->main_texture(), snake);
    EXPECT_EQ(m[2]->main_texture(), gurv);
    EXPECT_EQ(m[3]->color(), (eng::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(slots[1]->main_texture(), original) << "the renderer's own copies are changed";
    EXPECT_TRUE(log.has(eng::log::Level::error, {"Player_Locked"}))
        << "the record has no flag for it";
    // With no flag in the record the robot counts as locked, so it is offered for sale and not for
    // play.
    EXPECT_EQ(p.control(), "buy 0");
    ASSERT_TRUE(p.press("Selection/BuyBtn"));
    // Pressing buy must not grow the saved list past the twelve robots that it describes.
    EXPECT_EQ(SaveData::Instance->Player_Locked.size(), 12u);
}

TEST(PlayerSelection, AListWithoutTheRobotsEntryIsReportedAndTheRestIsDressed) {
    Pick p;
    Zorva_PlayerSelection& s = p.sel();
    // Entries 0 and 1 remain, so index 4 is past the end when robot 4 is dressed.
    s.RobotTextures1.resize(2);
    test::LogWatch log;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(p.press("Selection/NextBtn"));
    EXPECT_TRUE(log.has(eng::log::Level::error, {"RobotTextures1[4]", "inspector"}));
    // The price control is still right, so the missing texture did not stop the rest of the
    // repaint.
    EXPECT_EQ(p.control(), "buy " + std::to_string(robot_skins()[4].Price_Coins));
}

TEST(PlayerSelection, TheInterstitialIsOfferedOnTheFirstVisitAfterTheMenuOnly) {
    Pick p;
    p.game.seconds(1.5f);  // the networks load
    ASSERT_EQ(p.game.ads().showing(), std::nullopt) << "nothing was loaded at the start";
    // The visit has used up its offer although no advert was ready, so one that finishes loading
    // later does not appear in the middle of a visit.
    EXPECT_TRUE(GameManager::Instance().playerselection_adshown);
    // Another scene in between makes the next start a real second visit, while the menu, which
    // makes the offer available again, is left out.
    p.game.world().register_scene("Elsewhere", 50, [](eng::Scene&) {});
    p.game.start("Elsewhere");
    p.game.start("PlayerSelection");
    EXPECT_EQ(p.game.ads().showing(), std::nullopt) << "a second visit without the menu";

    p.game.start("MainMenu");
    // The menu may put up an overlay of its own. It is ended here so that the one checked at the
    // end belongs to the player selection.
    if (p.game.ads().showing()) {
        ASSERT_TRUE(p.game.ads().end_overlay(eng::ShowResult::Skipped));
    }
    // Past the router's 90 s between two interstitials.
    p.game.seconds(90.0f);
    p.game.start("PlayerSelection");
    ASSERT_TRUE(p.game.ads().showing()) << "the first visit after the menu";
    EXPECT_EQ(p.game.ads().showing()->kind, eng::AdOverlayKind::Interstitial);
}

TEST(PlayerSelection, PlayLoadsTheGameWithThePercentageAndTheBarFullAtNinety) {
    Pick p;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(p.press("Selection/NextBtn"));
    // Robot 3 is locked in a new save, so it has to be unlocked before the play button can be
    // pressed.
    p.sel().unlockAllPlayrs();
    ASSERT_TRUE(p.press("Selection/PlayBtn"));
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, 3);
    EXPECT_TRUE(p.on(p.ui().LoadingScreen));
    EXPECT_EQ(p.models(), "............");
    // Neither call may start anything once a load is under way: the closing event stays at one,
    // and the scene reached in the end is the game and not the level selection.
    p.sel().PlayLevel();  // a second press while loading
    p.sel().BackBtn();
    EXPECT_EQ(p.game.events_named("player_selection_closed"), 1);

    // Held at 0.9, as a load waits for its activation, so the frame at 0.9 can be seen.
    p.game.frames(1);
    ASSERT_TRUE(p.sel().async);
    p.sel().async->allow_scene_activation = false;
    std::vector<std::string> texts;
    // The text is taken once a frame: 30, 60 and 90 percent as the load advances, then 90 again
    // because activation is held back.
    for (int i = 0; i < 4; ++i) {
        p.game.frames(1);
        texts.push_back(p.sel().progressBarAmount_->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"30%", "60%", "90%", "90%"}));
    EXPECT_EQ(p.ui().FillBar->fill_amount(), 1.0f) << "drawn full from 90";
    p.sel().async->allow_scene_activation = true;
    p.game.frames(1);
    EXPECT_EQ(p.game.scene(), "GamePlay");
    // The chosen robot has to survive the change of scene, since the game reads it from the
    // manager and not from this screen.
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, 3);
}

TEST(PlayerSelection, WithTheLoadingSequenceTheLoadStartsThreeSecondsAfterPlay) {
    Pick p;
    // Set before the press, because PlayLevel is what decides between loading at once and waiting
    // first.
    p.sel().LoadingSequence = true;
    ASSERT_TRUE(p.press("Selection/PlayBtn"));
    // Just under the three seconds. The further 0.2 s pass that mark and leave room for the load
    // to finish.
    p.game.seconds(2.9f);
    EXPECT_FALSE(p.sel().async) << "still waiting";
    EXPECT_EQ(p.sel().progressBarAmount_->text, "0%");
    p.game.seconds(0.2f);  // the load's four frames
    EXPECT_EQ(p.game.scene(), "GamePlay");
}

TEST(PlayerSelection, AfterUnlockingEveryRobotTheShownOneIsPlayedAndBuyTakesNothing) {
    Pick p(100000);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(p.press("Selection/NextBtn"));
    ASSERT_EQ(p.control(), "buy " + std::to_string(robot_skins()[2].Price_Coins));
    // The control is the store's item, at the store's price.
    ASSERT_TRUE(p.press("Selection/UnlockAllBtn"));
    ASSERT_TRUE(p.store().active_self());
    // Gives the freshly opened store a frame before one of its cards is pressed.
    p.game.frames(1);
    ASSERT_TRUE(p.press("Store/Box/Item1"));
    EXPECT_EQ(p.control(), "play") << "refreshed at once";
    EXPECT_FALSE(p.on(p.ui().Unlock_All_Players_btn));
    EXPECT_EQ(p.saved()["AllPlayerUnlocked"], true);
    EXPECT_EQ(p.saved()["Player_Locked"], json(std::vector<bool>(12, false)));
    // The store's price for all robots is 15000, so 100000 - 15000 = 85000.
    EXPECT_EQ(SaveData::Instance->Coins, 85000);
    // Called directly because the buy button is hidden for an owned robot; the method itself has
    // to refuse the payment.
    p.sel().Buy_Button();
    EXPECT_EQ(SaveData::Instance->Coins, 85000) << "an owned robot is not paid for again";

    // The unlock must come back from the file in a new process, where the button is hidden from
    // the start and not by the refresh after a purchase.
    p.game.relaunch();
    p.game.world().register_scene("GamePlay", 5, [](eng::Scene&) {});
    p.game.start("PlayerSelection");
    EXPECT_FALSE(p.on(p.ui().Unlock_All_Players_btn)) << "hidden at start once all are open";
}

TEST(PlayerSelection, TheDialogSaysWhatIsMissingAndOffersTheWaysToEarnIt) {
    struct Case {
        const char* control;
        const char* scene;  // where the player goes to earn
        bool calendar;      // the menu's calendar open on arrival
    };
    const Case cases[] = {
        {"PlayLevelsBtn", "LevelSelection", false},
        {"DailyRewardBtn", "MainMenu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Pick p(200);
        ASSERT_TRUE(p.press("Selection/NextBtn"));
        ASSERT_TRUE(p.press("Selection/BuyBtn"));
        ASSERT_TRUE(p.on(p.ui().NotEnoughCoins));
        const int price = robot_skins()[1].Price_Coins;
        EXPECT_EQ(p.game.find("Canvas/NotEnoughCoins/Box/Needed")->get_component<eng::Text>()->text,
                  "You need " + std::to_string(price - 200) + " more coins.");
        ASSERT_TRUE(p.press(std::string("NotEnoughCoins/Box/") + c.control));
        // Lets the scene change go through before the new scene is looked at.
        p.game.frames(2);
        EXPECT_EQ(p.game.scene(), c.scene);
        if (c.calendar) {
            EXPECT_TRUE(p.game.shown("Canvas/DailyRewardsPanel"));
        }
    }

    // The video pays where the player is: the dialog closes, the robot shows again and the
    // balance grows when it ends.
    Pick p(200);
    p.game.seconds(1.5f);  // the networks load
    // An overlay that is already up would satisfy the later check for the rewarded video, so it is
    // closed first.
    if (p.game.ads().showing())
        p.game.ads().close_overlay();
    ASSERT_TRUE(p.press("Selection/NextBtn"));
    ASSERT_TRUE(p.press("Selection/BuyBtn"));
    ASSERT_TRUE(p.press("NotEnoughCoins/Box/WatchVideoBtn"));
    EXPECT_FALSE(p.on(p.ui().NotEnoughCoins));
    EXPECT_EQ(p.models(), ".x..........");
    ASSERT_TRUE(p.game.ads().showing());
    p.game.ads().end_overlay(eng::ShowResult::Finished);
    p.game.frames(1);
    // The video pays 1000 on top of the 200 the save began with, and only once it has ended as
    // finished.
    EXPECT_EQ(SaveData::Instance->Coins, 1200);
    EXPECT_EQ(p.ui().coinstext->text, "1200");
}

TEST(PlayerSelection, TheBackKeyClosesTheDialogThenLeavesForTheLevelSelection) {
    Pick p;
    ASSERT_TRUE(p.press("Selection/NextBtn"));
    ASSERT_TRUE(p.press("Selection/BuyBtn"));
    // The key is down for one frame and up for the next, so that two calls count as two separate
    // presses and not as one long one.
    auto back = [&] {
        eng::Input::current().set_key("Escape", true);
        p.game.frames(1);
        eng::Input::current().set_key("Escape", false);
        p.game.frames(1);
    };
    back();
    EXPECT_FALSE(p.on(p.ui().NotEnoughCoins));
    EXPECT_EQ(p.models(), ".x..........");
    EXPECT_EQ(p.game.scene(), "PlayerSelection");
    back();
    EXPECT_EQ(p.game.scene(), "LevelSelection");
}

}  // namespace
