#include <gtest/gtest.h>

#include <cerrno>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/prefs.hpp"
#include "tests/support/ended_process.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;
using eng::log::Level;

TEST(Prefs, RoundTripsEveryTypeThroughTheFile) {
    test::TempDir dir;
    std::filesystem::path file = dir / "prefs.json";
    {
        Prefs p(file);
        p.set_int("IsFirsttime", 1);
        p.set_int("min", std::numeric_limits<int>::min());
        // 0.1 has no exact binary form, so the file must hold enough digits for the very same
        // float to be read back.
        p.set_float("volume", 0.1f);
        p.set_string("name", "Zorva \"quoted\" \xc3\xa9");
        p.set_int("Vivurir Uvo 2", 1);
        // Set and deleted before the save, so the key must be missing both in memory and in the
        // file.
        p.set_int("gone", 3);
        p.delete_key("gone");
        EXPECT_FALSE(p.has_key("gone"));
        ASSERT_TRUE(p.save());
    }
    Prefs back(file);
    EXPECT_EQ(back.get_int("IsFirsttime"), 1);
    EXPECT_EQ(back.get_int("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(back.get_float("volume"), 0.1f);  // exact, not merely close
    EXPECT_EQ(back.get_string("name"), "Zorva \"quoted\" \xc3\xa9");
    EXPECT_EQ(back.get_int("Vivurir Uvo 2"), 1);
    EXPECT_FALSE(back.has_key("gone"));

    // Absent keys and keys of another type give the default.
    EXPECT_EQ(back.get_int("bazokaActivated"), 0);
    EXPECT_EQ(back.get_int("bazokaActivated", 7), 7);
    // "volume" holds a float. The getter gives the default of -1 rather than converting 0.1 to 0.
    EXPECT_EQ(back.get_int("volume", -1), -1);
    EXPECT_EQ(back.get_string("IsFirsttime", "d"), "d");

    std::vector<std::string> keys;
    for (const Prefs::Entry& e : back.entries())
        keys.push_back(e.key);
    // Entries come sorted by byte value, not in the order they were set, so capitals precede small
    // letters and "Vivurir Uvo 2" comes before "min".
    EXPECT_EQ(keys,
              (std::vector<std::string>{"IsFirsttime", "Vivurir Uvo 2", "min", "name", "volume"}));

    // A key holds one value: setting another type replaces it.
    back.set_string("IsFirsttime", "yes");
    EXPECT_EQ(back.get_int("IsFirsttime", 5), 5);

    back.delete_all();
    // delete_all() needs a save like any other change; the new Prefs below reads only the file.
    ASSERT_TRUE(back.save());
    Prefs empty(file);
    EXPECT_TRUE(empty.entries().empty());
}

TEST(Prefs, UnsavedChangesStayInMemoryAndNonFiniteIsRefused) {
    test::TempDir dir;
    Prefs p(dir / "prefs.json");
    p.set_int("a", 1);
    EXPECT_FALSE(file_exists(dir / "prefs.json"));
    test::LogWatch watch;
    p.set_float("f", std::numeric_limits<float>::quiet_NaN());
    p.set_float("g", std::numeric_limits<float>::infinity());
    EXPECT_FALSE(p.has_key("f"));
    EXPECT_FALSE(p.has_key("g"));
    // JSON has no form for NaN or infinity, so each of the two calls is refused with one error and
    // stores nothing.
    EXPECT_EQ(watch.count(Level::error), 2u);
    // Drops the values in memory. The next read goes back to the file, which was never written, so
    // "a" is gone.
    p.unload();  // what another process start would see
    EXPECT_FALSE(p.has_key("a"));
}

TEST(Prefs, DamagedFileWarnsStartsEmptyAndIsKeptAside) {
    const std::string damaged[] = {
        "{\"IsFirsttime\": {\"int\": 1",        // cut short
        "[1, 2, 3]",                            // not an object
        "{\"a\": 1}",                           // value without its type
        "{\"a\": {\"int\": 1.5}}",              // wrong type of number
        "{\"a\": {\"int\": 3000000000}}",       // out of range
        "{\"a\": {\"float\": 1e300}}",          // not a float
        "{\"a\": {\"int\": 1, \"float\": 2}}",  // two values
        "{\"a\": {\"colour\": \"red\"}}",       // unknown type
        "\xff\xfe garbage",
        // Sound, but larger than a preferences file may be.
        "{\"a\": {\"int\": 1}" + std::string(max_data_file_bytes, ' ') + "}",
        std::string(max_data_file_bytes, '['),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 40));
        test::TempDir dir;
        std::filesystem::path file = dir / "prefs.json";
        ASSERT_TRUE(write_text_atomic(file, text));
        test::LogWatch watch;
        Prefs p(file);
        EXPECT_TRUE(p.entries().empty());
        EXPECT_TRUE(watch.has(Level::warning, {"damaged", file.string()}));
        EXPECT_EQ(read_text(dir / "prefs.json.bad"), text);
        EXPECT_FALSE(file_exists(file));

        // The store works on, and a second damaged file does not replace the first one kept.
        p.set_int("IsFirsttime", 1);
        ASSERT_TRUE(p.save());
        ASSERT_TRUE(write_text_atomic(file, "not json"));
        p.unload();
        EXPECT_FALSE(p.has_key("IsFirsttime"));
        EXPECT_EQ(read_text(dir / "prefs.json.bad"), text);
        EXPECT_EQ(read_text(dir / "prefs.json.bad.1"), "not json");
    }
}

TEST(Prefs, DefaultFileIsInTheDataFolder) {
    test::TempDir dir;
    set_data_folder(dir / "data");
    Prefs p;
    EXPECT_EQ(p.file(), dir / "data" / "prefs.json");
    p.set_int("k", 2);
    EXPECT_TRUE(p.save());
    EXPECT_TRUE(file_exists(dir / "data" / "prefs.json"));
    // Clears the override so that later tests do not inherit a folder that is about to be removed.
    set_data_folder({});
}

// Like the save file: a preferences file that exists but cannot be read (permissions, a failing
// disk) is never replaced by this session's few values; once it reads again, they are laid
// over its entries and nothing bought or set before is lost.
TEST(Prefs, AFileThatCannotBeReadIsNeverWrittenOverAndJoinsTheSessionsChanges) {
    for (int error : {EIO, EACCES}) {
        SCOPED_TRACE(error);
        test::TempDir dir;
        const std::filesystem::path file = dir / "prefs.json";
        {
            Prefs before(file);
            before.set_int("bazokaActivated", 1);
            before.set_float("volume", 0.25f);
            before.set_int("IsFirsttime", 0);
            ASSERT_TRUE(before.save());
        }
        const std::string kept = *read_text(file);

        test::LogWatch watch;
        inject_read_fault(error);
        Prefs p(file);
        EXPECT_EQ(p.get_int("bazokaActivated"), 0);  // played on without them
        EXPECT_TRUE(watch.has(Level::error, {"saving them is off", file.string()}));
        p.set_int("IsFirsttime", 1);  // the consent's YES
        p.delete_key("volume");
        EXPECT_FALSE(p.save());
        EXPECT_FALSE(p.save());
        inject_read_fault(0);
        EXPECT_EQ(*read_text(file), kept);
        EXPECT_FALSE(file_exists(dir / "prefs.json.bad"));

        EXPECT_TRUE(p.save());
        EXPECT_TRUE(watch.has(Level::warning, {"can be read again"}));
        Prefs back(file);
        EXPECT_EQ(back.get_int("bazokaActivated"), 1);
        EXPECT_EQ(back.get_int("IsFirsttime"), 1);
        EXPECT_FALSE(back.has_key("volume"));
    }
}

TEST(Prefs, EverythingDeletedWhileTheFileWasOutOfReachStaysDeleted) {
    test::TempDir dir;
    const std::filesystem::path file = dir / "prefs.json";
    Prefs before(file);
    before.set_int("bazokaActivated", 1);
    ASSERT_TRUE(before.save());
    inject_read_fault(EIO);
    Prefs p(file);
    p.delete_all();
    p.set_int("IsFirsttime", 1);
    inject_read_fault(0);
    EXPECT_TRUE(p.save());
    Prefs back(file);
    EXPECT_FALSE(back.has_key("bazokaActivated"));
    EXPECT_EQ(back.get_int("IsFirsttime"), 1);
}

// Temporary files of writes a killed process never finished are cleared when the store loads.
TEST(Prefs, LoadingRemovesTemporariesOfKilledWrites) {
    const pid_t child = test::ended_process_id();
    ASSERT_GT(child, 0);
    test::TempDir dir;
    const std::filesystem::path file = dir / "prefs.json";
    const std::filesystem::path stale = dir / ("prefs.json." + std::to_string(child) + ".0.tmp");
    ASSERT_TRUE(write_text_atomic(stale, "{\"IsFirsttime\""));
    Prefs p(file);
    EXPECT_FALSE(p.has_key("IsFirsttime"));
    EXPECT_FALSE(std::filesystem::exists(stale));
}
