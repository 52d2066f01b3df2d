#include <gtest/gtest.h>

#include "engine/platform/file_io.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;
using eng::log::Level;

namespace {

std::size_t files_in(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                  std::filesystem::directory_iterator()));
}

}  // namespace

TEST(FileIo, FailedWriteKeepsTheOldFileWhole) {
    const WriteFault faults[] = {WriteFault::open, WriteFault::write, WriteFault::sync,
                                 WriteFault::rename};
    for (WriteFault fault : faults) {
        test::TempDir dir;
        std::filesystem::path file = dir / "SavedGame.json";
        ASSERT_TRUE(write_text_atomic(file, "old content"));

        test::LogWatch watch;
        inject_write_fault(fault);
        EXPECT_FALSE(write_text_atomic(file, std::string(10000, 'n')));
        EXPECT_EQ(read_text(file), "old content") << static_cast<int>(fault);
        EXPECT_EQ(files_in(dir.path()), 1u) << "temporary file left behind";
        EXPECT_TRUE(watch.has(Level::error, {"Could not write", file.string()}));

        // The fault was for one write only; the next one replaces the file whole.
        std::string fresh(100000, 'x');
        EXPECT_TRUE(write_text_atomic(file, fresh));
        EXPECT_EQ(read_text(file), fresh);
        EXPECT_EQ(files_in(dir.path()), 1u);
    }
}

TEST(FileIo, WriteIntoAMissingFolderFailsWithTheName) {
    test::TempDir dir;
    test::LogWatch watch;
    std::filesystem::path file = dir / "no-such-folder" / "a.txt";
    EXPECT_FALSE(write_text_atomic(file, "x"));
    EXPECT_TRUE(watch.has(Level::error, {file.string()}));
}

TEST(FileIo, ReplacementKeepsPermissions) {
    test::TempDir dir;
    std::filesystem::path file = dir / "private.json";
    ASSERT_TRUE(write_text_atomic(file, "a"));
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(write_text_atomic(file, "b"));
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(FileIo, ReadExistsAndDelete) {
    test::TempDir dir;
    std::filesystem::path file = dir / "t.txt";
    test::LogWatch watch;
    EXPECT_EQ(read_text(file), std::nullopt);  // absent: quietly nothing
    EXPECT_FALSE(file_exists(file));
    EXPECT_TRUE(delete_file(file));  // already gone counts as done
    EXPECT_EQ(watch.count(Level::error), 0u);

    std::string bytes("line1\nline2\0binary\xff", 19);
    ASSERT_TRUE(write_text_atomic(file, bytes));
    EXPECT_TRUE(file_exists(file));
    EXPECT_EQ(read_text(file), bytes);
    EXPECT_TRUE(delete_file(file));
    EXPECT_FALSE(file_exists(file));

    // A folder is not a file: reading it is an error, not an empty text.
    EXPECT_EQ(read_text(dir.path()), std::nullopt);
    EXPECT_FALSE(file_exists(dir.path()));
    EXPECT_TRUE(watch.has(Level::error, {dir.path().string()}));
}
