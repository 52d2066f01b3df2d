/*
 * Tests Prefs, a store of typed values under string keys. Changes stay in memory until save()
 * writes them as JSON; a second Prefs on the same path, or unload() followed by a read, shows what
 * really reached the disk. A file that cannot be understood is moved aside under a ".bad" name and
 * the store starts empty.
 */
#include <gtest/gtest.h>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/prefs.hpp"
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
    // Seven of the nine are valid JSON and fail only on their shape or range: 3000000000 is above
    // the int maximum of 2147483647, and 1e300 is far above the largest float, about 3.4e38.
    const char* damaged[] = {
        "{\"IsFirsttime\": {\"int\": 1",        // cut short
        "[1, 2, 3]",                            // not an object
        "{\"a\": 1}",                           // value without its type
        "{\"a\": {\"int\": 1.5}}",              // wrong type of number
        "{\"a\": {\"int\": 3000000000}}",       // out of range
        "{\"a\": {\"float\": 1e300}}",          // not a float
        "{\"a\": {\"int\": 1, \"float\": 2}}",  // two values
        "{\"a\": {\"colour\": \"red\"}}",       // unknown type
        "\xff\xfe garbage",
    };
    for (const char* text : damaged) {
        test::TempDir dir;
        std::filesystem::path file = dir / "prefs.json";
        ASSERT_TRUE(write_text_atomic(file, text));
        test::LogWatch watch;
        Prefs p(file);
        EXPECT_TRUE(p.entries().empty()) << text;
        EXPECT_TRUE(watch.has(Level::warning, {"damaged", file.string()})) << text;
        EXPECT_EQ(read_text(dir / "prefs.json.bad"), text);
        // The damaged file was moved, not copied, so the original name is free for the next save.
        EXPECT_FALSE(file_exists(file));

        // The store works on, and a second damaged file does not replace the first one kept.
        p.set_int("IsFirsttime", 1);
        ASSERT_TRUE(p.save());
        ASSERT_TRUE(write_text_atomic(file, "not json"));
        // Makes the next read load the file again, so has_key() meets the second damaged text. As
        // "prefs.json.bad" is taken, that one goes to "prefs.json.bad.1".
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
