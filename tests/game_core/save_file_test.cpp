/*
 * Checks how the progress record in SaveData::Instance travels to its JSON file and back. A save
 * hashes a copy of the record whose integers sit in changed places, stores the digest in the
 * record and writes the whole as text; a load has to reach the same digest from the values it
 * read, or progress starts over. Expected files are spelled out by hand, so a change of layout
 * shows as a difference in bytes. The record, the save path and the injected faults are shared by
 * the whole process, which is why the tests open with FreshSave and why start_game puts in a new
 * record before it loads.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/platform/file_io.hpp"
#include "engine/platform/sha256.hpp"
#include "game/core/zorva_save_load.hpp"
#include "tests/support/ended_process.hpp"
#include "tests/support/fresh_save.hpp"
#include "tests/support/log_watch.hpp"

using eng::log::Level;
using nlohmann::json;

namespace {

// The save file's layout, written out by hand: `levels` holds the four integer lines after Level,
// `hash` the digest member.
std::string file_text(const std::string& levels, const std::string& hash) {
    // Level and the flags are fixed at their defaults here, so this text can only stand for a
    // record in which nothing but the four integers and the digest differ.
    std::string t =
        "{\n"
        "    \"RemoveAds\": false,\n"
        "    \"Level\": 1,\n" +
        levels +
        "    \"MusicOn\": true,\n"
        "    \"AllPlayerUnlocked\": false,\n"
        "    \"AllLevelsUnlocked\": false,\n"
        "    \"UnlockedEverything\": false,\n"
        "    \"dailyRewardsData\": {\n"
        "        \"rewards\": [],\n"
        "        \"lastRewardClaimTime\": \"01/01/0001 00:00:00\"\n"
        "    },\n"
        "    \"Player_Locked\": [\n"
        "        false,\n";
    // The first entry, false, is already in the text; this adds entries 1 to 11, with a comma
    // after 1 to 10 and none after the last, which makes twelve in all.
    for (int i = 1; i < 12; ++i)
        t += std::string("        true") + (i < 11 ? ",\n" : "\n");
    // The newline after the closing brace belongs to the layout and so to the hashed bytes:
    // without it each expected digest would differ.
    t += "    ],\n    \"hashOfSaveData\": \"" + hash + "\"\n}\n";
    return t;
}

// The record's real values in file order. Each line keeps its comma because MusicOn follows in the
// full text.
const std::string default_levels =
    "    \"LevelSurvival\": 1,\n    \"LevelFPS\": 1,\n    \"Coins\": 0,\n    \"GunID\": 0,\n";
// The digest copy of the defaults: LevelSurvival <- GunID, LevelFPS <- LevelSurvival,
// Coins <- LevelFPS, GunID <- Coins.
const std::string default_copy_levels =
    "    \"LevelSurvival\": 0,\n    \"LevelFPS\": 1,\n    \"Coins\": 1,\n    \"GunID\": 0,\n";

// The digest is taken over the copy's text with an empty digest member, so it never depends on
// itself. For the defaults GunID 0 lands in LevelSurvival and LevelFPS 1 in Coins, so the hashed
// text says 0, 1, 1, 0 where the file says 1, 1, 0, 0.
std::string default_digest() {
    return eng::sha256_hex(file_text(default_copy_levels, ""));
}

// A file that cannot be read gives a text no save can equal, so a comparison fails with a plain
// message instead of reading an empty optional.
std::string read_file() {
    return eng::read_text(Zorva_SaveLoad::GetSavePath()).value_or("<no file>");
}

json read_json() {
    return json::parse(read_file());
}

// nlohmann's json keeps members sorted by name, so a file written here has another member order
// than the game's own. Edits that must survive therefore also show that loading goes by names and
// checks values, not the bytes of the file. A failed assertion leaves only this helper, not the
// test that called it.
void write_file(const json& j) {
    ASSERT_TRUE(eng::write_text_atomic(Zorva_SaveLoad::GetSavePath(), j.dump(4)));
}

// What a later start of the game does: a fresh record, then the load.
void start_game() {
    // The new record matters: members missing from the file keep what the record held, so an old
    // record could hide a value that was never loaded.
    SaveData::Instance = std::make_shared<SaveData>();
    Zorva_SaveLoad::LoadProgress();
}

}  // namespace

TEST(SaveFile, FirstLaunchWritesTheDefaultsWithTheDigestOfTheirCopy) {
    test::FreshSave fresh;
    const std::string path = (fresh.folder() / "SavedGame.json").string();
    EXPECT_EQ(Zorva_SaveLoad::GetSavePath(), path);

    // Set up before the load, so that the lines the load writes are seen.
    test::LogWatch watch;
    Zorva_SaveLoad::LoadProgress();
    EXPECT_TRUE(watch.has(Level::info, {"New Game Creation Successful --> " + path}));
    EXPECT_FALSE(watch.has(Level::info, {"Game Load Successful"}));
    // The file carries the real values beside a digest made from the rearranged ones; the two
    // texts differ on purpose.
    EXPECT_EQ(read_file(), file_text(default_levels, default_digest()));
    EXPECT_EQ(SaveData::Instance->hashOfSaveData, default_digest());
    // Even with a digest now in the record, the text to be hashed has an empty one. Hashing again
    // after a save thus gives the same result.
    EXPECT_EQ(Zorva_SaveLoad::SaveObjectJSON(), file_text(default_copy_levels, ""));
}

TEST(SaveFile, LayoutOfNestedRecordsAndNonAsciiText) {
    SaveData d;
    d.dailyRewardsData->rewards = {{"Día 1 \xe2\x98\x80", true}, {"2", false}};
    d.dailyRewardsData->lastRewardClaimTime = "12/31/2024 23:05:09";
    d.Player_Locked.fill(false);
    // Works on a record alone, without SaveData::Instance or a file, so this test needs no save
    // folder.
    std::string text = save_data_text(d);
    EXPECT_NE(text.find("    \"dailyRewardsData\": {\n"
                        "        \"rewards\": [\n"
                        "            {\n"
                        "                \"name\": \"Día 1 \xe2\x98\x80\",\n"
                        "                \"isClaimed\": true\n"
                        "            },\n"
                        "            {\n"
                        "                \"name\": \"2\",\n"
                        "                \"isClaimed\": false\n"
                        "            }\n"
                        "        ],\n"
                        "        \"lastRewardClaimTime\": \"12/31/2024 23:05:09\"\n"
                        "    },\n"
                        "    \"Player_Locked\": [\n"
                        "        false,\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.back(), '\n');
}

TEST(SaveFile, UnchangedReloadKeepsEverythingQuietly) {
    test::FreshSave fresh;
    SaveData& d = *SaveData::Instance;
    // Each value differs from its default, so a member that is dropped on saving or loading shows
    // up in the comparison below.
    d.Coins = 1234;
    d.Level = 7;
    d.LevelSurvival = 3;
    d.GunID = 2;
    d.RemoveAds = true;
    d.MusicOn = false;
    d.Player_Locked[5] = false;
    d.dailyRewardsData->rewards = {{"Día 1", true}, {"Day 2", false}};
    d.dailyRewardsData->lastRewardClaimTime = "03/04/2025 17:08:00";
    ASSERT_TRUE(Zorva_SaveLoad::SaveProgress());
    // Taken before start_game, which replaces the record that d refers to. It can equal the file
    // only because SaveProgress also stores the new digest in the record.
    const std::string saved = save_data_text(d);

    test::LogWatch watch;
    start_game();
    EXPECT_EQ(save_data_text(*SaveData::Instance), saved);
    EXPECT_EQ(read_file(), saved);
    // Exactly one line: a reload of an unchanged file brings neither a warning nor a new game.
    ASSERT_EQ(watch.lines().size(), 1u);
    EXPECT_EQ(watch.lines()[0].text, "Game Load Successful --> " + Zorva_SaveLoad::GetSavePath());
}

TEST(SaveFile, HandEditsOfCoveredMembersResetUncoveredOnesSurvive) {
    // One hand edit of a saved file; `resets` tells whether the digest covers the edited member,
    // and so whether progress is lost.
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        bool resets;
    };
    const Case cases[] = {
        {"Coins", [](json& j) { j["Coins"] = 999999; }, true},
        {"Level", [](json& j) { j["Level"] = 20; }, true},
        {"LevelSurvival", [](json& j) { j["LevelSurvival"] = 5; }, true},
        {"LevelFPS", [](json& j) { j["LevelFPS"] = 5; }, true},
        {"GunID", [](json& j) { j["GunID"] = 1; }, true},
        {"RemoveAds", [](json& j) { j["RemoveAds"] = true; }, true},
        {"reward claim", [](json& j) { j["dailyRewardsData"]["rewards"][0]["isClaimed"] = true; },
         true},
        {"claim time",
         [](json& j) { j["dailyRewardsData"]["lastRewardClaimTime"] = "01/01/2000 00:00:00"; },
         true},
        {"digest missing", [](json& j) { j.erase("hashOfSaveData"); }, true},
        {"digest in capitals",
         [](json& j) {
             // The same digest in other letters: it is compared as text, case included, so this
             // counts as a modification.
             std::string h = j["hashOfSaveData"];
             for (char& c : h)
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             j["hashOfSaveData"] = h;
         },
         true},
        {"Player_Locked", [](json& j) { j["Player_Locked"][3] = false; }, false},
        {"MusicOn", [](json& j) { j["MusicOn"] = false; }, false},
        {"AllPlayerUnlocked", [](json& j) { j["AllPlayerUnlocked"] = true; }, false},
        {"AllLevelsUnlocked", [](json& j) { j["AllLevelsUnlocked"] = true; }, false},
        {"UnlockedEverything", [](json& j) { j["UnlockedEverything"] = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FreshSave fresh;
        // 50 coins tell a kept record from a reset one, which has 0. The single reward gives the
        // "reward claim" edit an entry at index 0 to change.
        SaveData::Instance->Coins = 50;
        SaveData::Instance->dailyRewardsData->rewards = {{"1", false}};
        ASSERT_TRUE(Zorva_SaveLoad::SaveProgress());
        json edited = read_json();
        c.edit(edited);
        write_file(edited);

        test::LogWatch watch;
        start_game();
        // Compared with the flag rather than only expected, so that an edit of an uncovered member
        // fails the test if it does cause the warning.
        EXPECT_EQ(watch.has(Level::warning,
                            {"Save file modification detected, Resetting your progress !"}),
                  c.resets);
        // The load reports success in both cases; only the warning tells a reset apart.
        EXPECT_TRUE(watch.has(Level::info, {"Game Load Successful --> "}));
        if (c.resets) {
            // After a reset the memory and the file must both hold the defaults. Were only the
            // record reset, the next start would find the edited file again.
            EXPECT_EQ(save_data_text(*SaveData::Instance),
                      file_text(default_levels, default_digest()));
            EXPECT_EQ(read_file(), file_text(default_levels, default_digest()));
        } else {
            EXPECT_EQ(SaveData::Instance->Coins, 50);
            // Compares the remaining members as JSON, where order does not count, so the edit
            // itself must have come through and not just the coins.
            json loaded = save_data_to_json(*SaveData::Instance);
            loaded.erase("hashOfSaveData");
            edited.erase("hashOfSaveData");
            EXPECT_EQ(loaded, edited);
        }
    }
}

TEST(SaveFile, MissingMemberKeepsWhatTheRecordHeld) {
    test::FreshSave fresh;
    ASSERT_TRUE(Zorva_SaveLoad::SaveProgress());  // the defaults and their digest
    json j = read_json();
    j.erase("Level");    // covered: the default 1 is what the digest was made from
    j.erase("MusicOn");  // not covered
    j["dailyRewardsData"].erase("lastRewardClaimTime");
    write_file(j);

    // The steps of start_game are written out because MusicOn has to be changed between the new
    // record and the load.
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->MusicOn = false;  // what the record held before the load
    test::LogWatch watch;
    Zorva_SaveLoad::LoadProgress();
    // No warning, because the values that fill the gaps, Level 1 and the default claim time, are
    // the ones the digest was made from.
    EXPECT_EQ(watch.count(Level::warning), 0u);
    EXPECT_EQ(SaveData::Instance->Level, 1);
    EXPECT_FALSE(SaveData::Instance->MusicOn);
    EXPECT_EQ(SaveData::Instance->dailyRewardsData->lastRewardClaimTime, "01/01/0001 00:00:00");
}

TEST(SaveFile, DigestCoversGunIdButNotMusicOn) {
    test::FreshSave fresh;
    // Each call starts from a new default record, so changes do not add up. The record of the last
    // call stays in SaveData::Instance and is used further down.
    auto digest_with = [](const std::function<void(SaveData&)>& change) {
        SaveData::Instance = std::make_shared<SaveData>();
        change(*SaveData::Instance);
        return Zorva_SaveLoad::HashGenerator(Zorva_SaveLoad::SaveObjectJSON());
    };
    const std::string base = digest_with([](SaveData&) {});
    EXPECT_EQ(base, default_digest());
    EXPECT_NE(digest_with([](SaveData& d) { d.GunID = 1; }), base);
    EXPECT_EQ(digest_with([](SaveData& d) { d.MusicOn = false; }), base);
    EXPECT_EQ(digest_with([](SaveData& d) { d.Player_Locked[1] = false; }), base);

    // The copy takes GunID into its LevelSurvival and Coins into its GunID.
    SaveData::Instance->GunID = 4;
    // 4 and 9 differ from each other and from the defaults, so a value that lands in the wrong
    // member is noticed.
    SaveData::Instance->Coins = 9;
    SaveData copy = Zorva_SaveLoad::SaveObjectCreator();
    EXPECT_EQ(copy.LevelSurvival, 4);
    EXPECT_EQ(copy.GunID, 9);
    // Comparing shared pointers compares addresses: a change made through the copy's daily data
    // would reach the live record too.
    EXPECT_EQ(copy.dailyRewardsData, SaveData::Instance->dailyRewardsData);  // shared, not copied
}

TEST(SaveFile, DamagedFileResetsRewritesAndIsKeptAside) {
    // Besides bad JSON: a number no double holds, and members of the wrong type or shape (half
    // a record is not kept).
    const std::string damaged[] = {
        "",
        "not json",
        "{\"Coins\": 5",
        "[1, 2]",
        "\"text\"",
        "42",
        "null",
        "{\"Coins\": 1e400}",
        "{\"Coins\": \"5\"}",
        "{\"Level\": 3, \"Player_Locked\": [false, false]}",
        "{\"AllLevelsUnlocked\": 1}",
        "{\"dailyRewardsData\": {\"rewards\": [1]}}",
        // A sound record, but larger than a save file may be: not read at all.
        file_text(default_levels, default_digest()) + std::string(eng::max_data_file_bytes, ' '),
        std::string(eng::max_data_file_bytes + 1, '['),
        // Within the size, but nested far deeper than any save: refused before it is parsed.
        std::string(eng::max_data_file_bytes, '['),
    };
    // The trace shows the first 40 characters only, since some of these texts are as long as the
    // size limit.
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 40));
        test::FreshSave fresh;
        const std::string path = Zorva_SaveLoad::GetSavePath();
        ASSERT_TRUE(eng::write_text_atomic(path, text));
        test::LogWatch watch;
        start_game();
        EXPECT_TRUE(watch.has(Level::warning, {"Save file damaged", path}));
        // A damaged file also ends in the success line, after the defaults have taken its place.
        EXPECT_TRUE(watch.has(Level::info, {"Game Load Successful --> " + path}));
        EXPECT_EQ(read_file(), file_text(default_levels, default_digest()));
        // The whole text is compared, so even those above the size limit must be set aside uncut.
        EXPECT_EQ(eng::read_text(path + ".bad"), text);
    }
}

TEST(SaveFile, MembersThatDoNotFitAreRefused) {
    // Covered integers out of int's range are refused, not wrapped.
    SaveData d;
    // A non-empty result means refusal. 4294967296 is 2 to the 32nd, which a 32-bit int would wrap
    // to 0, the default for Coins, so the check on Coins below could not notice it; only the
    // result can.
    EXPECT_FALSE(overwrite_save_data(d, json{{"Coins", 4294967296LL}}).empty());
    EXPECT_FALSE(overwrite_save_data(d, json{{"Coins", 1.5}}).empty());
    EXPECT_FALSE(overwrite_save_data(d, json{{"dailyRewardsData", {{"rewards", {1}}}}}).empty());
    // Refused input must leave the record as it was, with no member half taken over.
    EXPECT_EQ(d.Coins, 0);
    EXPECT_TRUE(d.dailyRewardsData->rewards.empty());
}

// Temporary files of saves a killed process never finished are cleared at start.
TEST(SaveFile, StartRemovesTemporariesOfKilledSaves) {
    test::FreshSave fresh;
    // The name of a temporary carries the id of the process that wrote it, so the test needs the
    // id of one that has ended.
    const pid_t child = test::ended_process_id();
    ASSERT_GT(child, 0);
    const std::string stale =
        Zorva_SaveLoad::GetSavePath() + "." + std::to_string(child) + ".4.tmp";
    ASSERT_TRUE(eng::write_text_atomic(stale, "{\"Coins\": 9"));
    start_game();
    EXPECT_FALSE(std::filesystem::exists(stale));
    // There was no save file, so this start is a new game; the 9 coins in the unfinished temporary
    // must not turn up in it.
    EXPECT_EQ(read_file(), file_text(default_levels, default_digest()));
}

TEST(SaveFile, FailedWriteKeepsThePreviousFile) {
    test::FreshSave fresh;
    SaveData::Instance->Coins = 5;
    ASSERT_TRUE(Zorva_SaveLoad::SaveProgress());
    const std::string before = read_file();

    // These 9 coins exist only in memory. The start further down must bring back 5, the last
    // amount that reached the disk.
    SaveData::Instance->Coins = 9;
    test::LogWatch watch;
    eng::inject_write_fault(eng::WriteFault::write);
    EXPECT_FALSE(Zorva_SaveLoad::SaveProgress());
    EXPECT_TRUE(watch.has(Level::error, {Zorva_SaveLoad::GetSavePath()}));
    EXPECT_EQ(read_file(), before);

    start_game();  // the previous file still verifies
    EXPECT_EQ(SaveData::Instance->Coins, 5);
}

// The file's bytes as they are on the disk, read past any injected fault.
std::string raw_file() {
    // Gives an empty string if the file cannot be opened.
    std::ifstream in(Zorva_SaveLoad::GetSavePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SaveFile, AFileThatCannotBeReadIsNeverWrittenOverAndIsReadAgainAtTheNextSave) {
    for (int error : {EIO, EACCES}) {
        SCOPED_TRACE(error);
        test::FreshSave fresh;
        SaveData::Instance->Coins = 300;
        SaveData::Instance->Level = 7;
        ASSERT_TRUE(Zorva_SaveLoad::SaveProgress());
        const std::string kept = raw_file();

        test::LogWatch watch;
        // The fault stays on until it is set back to 0, so it covers the load and both saves that
        // follow.
        eng::inject_read_fault(error);
        start_game();
        EXPECT_EQ(SaveData::Instance->Coins, 0);  // played on from the defaults
        SaveData::Instance->Coins += 50;
        // Saving twice shows that the refusal lasts, while the count below shows that it is
        // announced only once.
        EXPECT_FALSE(Zorva_SaveLoad::SaveProgress());
        EXPECT_FALSE(Zorva_SaveLoad::SaveProgress());
        EXPECT_EQ(raw_file(), kept);
        EXPECT_EQ(SaveData::Instance->Coins, 50);  // the session's coins stay in memory
        std::size_t off = 0;
        for (const eng::log::Line& l : watch.lines())
            off += l.text.find("saving is off") != std::string::npos ? 1 : 0;
        EXPECT_EQ(off, 1u);

        // Readable again: the file's progress comes back and saving goes on.
        eng::inject_read_fault(0);
        // Memory now holds 60 coins. The save finds the file readable, takes its 300 and drops the
        // 60: the result is 300, not 360.
        SaveData::Instance->Coins += 10;
        EXPECT_TRUE(Zorva_SaveLoad::SaveProgress());
        EXPECT_EQ(SaveData::Instance->Coins, 300);
        EXPECT_EQ(SaveData::Instance->Level, 7);
        EXPECT_TRUE(watch.has(Level::warning, {"can be read again"}));
        // Starts once more to show that the file itself still holds the old progress, not just the
        // record.
        start_game();
        EXPECT_EQ(SaveData::Instance->Coins, 300);
        EXPECT_EQ(SaveData::Instance->Level, 7);
    }
}

TEST(SaveFile, AnUnreadableFileThatIsGoneByTheNextSaveIsWrittenAfresh) {
    test::FreshSave fresh;
    ASSERT_TRUE(Zorva_SaveLoad::SaveProgress());
    eng::inject_read_fault(EIO);
    start_game();
    // Has to come before the save: with the fault still on, the save could not tell a missing file
    // from an unreadable one.
    eng::inject_read_fault(0);
    std::filesystem::remove(Zorva_SaveLoad::GetSavePath());
    SaveData::Instance->Coins = 25;
    // With the file gone there is no older progress to protect, so the session's own 25 coins are
    // written instead of being refused.
    EXPECT_TRUE(Zorva_SaveLoad::SaveProgress());
    start_game();
    EXPECT_EQ(SaveData::Instance->Coins, 25);
}

TEST(SaveFile, DeleteProgressAndResetStartANewGame) {
    test::FreshSave fresh;
    SaveData::Instance->Coins = 70;
    ASSERT_TRUE(Zorva_SaveLoad::SaveProgress());
    // The main menu's reset: drop the record, delete, a fresh record, load.
    SaveData::Instance.reset();
    // Runs while SaveData::Instance is null, so deleting must not touch the record.
    Zorva_SaveLoad::DeleteProgress();
    EXPECT_FALSE(eng::file_exists(Zorva_SaveLoad::GetSavePath()));
    Zorva_SaveLoad::DeleteProgress();  // nothing to delete: nothing happens
    test::LogWatch watch;
    start_game();
    EXPECT_TRUE(watch.has(Level::info, {"New Game Creation Successful --> "}));
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    EXPECT_EQ(read_file(), file_text(default_levels, default_digest()));
}

TEST(SaveData, ConstructorsGiveTheDefaultsAndTheDigestCopyValues) {
    SaveData d;
    EXPECT_EQ(d.dailyRewardsData->lastRewardClaimTime, eng::DateTime().to_invariant());
    EXPECT_EQ(d.dailyRewardsData->lastRewardClaimTime, "01/01/0001 00:00:00");
    auto daily = std::make_shared<Zorva_DailyRewardsSaveableData>();
    // Five integers in a row: the compiler would accept them in any order, so each gets its own
    // value to show which parameter fills which member.
    SaveData c(true, 2, 3, 4, 5, 6, daily);
    EXPECT_TRUE(c.RemoveAds);
    EXPECT_EQ(c.Level, 2);
    EXPECT_EQ(c.Coins, 3);
    EXPECT_EQ(c.GunID, 4);
    EXPECT_EQ(c.LevelSurvival, 5);
    EXPECT_EQ(c.LevelFPS, 6);
    EXPECT_EQ(c.dailyRewardsData, daily);
    // Members the constructor does not take stay at their defaults, so a copy built this way shows
    // no change to MusicOn or Player_Locked.
    EXPECT_TRUE(c.MusicOn);
    EXPECT_EQ(c.Player_Locked, d.Player_Locked);
}
