/*
 * Exercises the file functions on a real file system: atomic replacement, whole-file reads,
 * appends, deletion and the clearing of leftover temporaries. The tests work in temporary folders,
 * and LogWatch shows whether a failure was reported or passed over quietly. Write failures are
 * provoked by arming a fault just before the write that should hit it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/file_io.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;
using eng::log::Level;

namespace {

// Counts the entries by walking the iterator to its end. Subfolders would count too, and the order
// is unspecified, which does not matter for a count.
std::size_t files_in(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                  std::filesystem::directory_iterator()));
}

}  // namespace

// Breaks the write at four stages in turn. Whichever stage fails, the target must keep its old
// bytes and no temporary may remain beside it.
TEST(FileIo, FailedWriteKeepsTheOldFileWhole) {
    const WriteFault faults[] = {WriteFault::open, WriteFault::write, WriteFault::sync,
                                 WriteFault::rename};
    for (WriteFault fault : faults) {
        // A new folder for each fault keeps one round's leftovers out of the next round's file
        // count.
        test::TempDir dir;
        std::filesystem::path file = dir / "SavedGame.json";
        ASSERT_TRUE(write_text_atomic(file, "old content"));

        test::LogWatch watch;
        // Armed only after the first write has succeeded, since the fault is used up by the next
        // write.
        inject_write_fault(fault);
        EXPECT_FALSE(write_text_atomic(file, std::string(10000, 'n')));
        EXPECT_EQ(read_text(file), "old content") << static_cast<int>(fault);
        // The one entry is the target itself; a forgotten temporary would make it two.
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
    // The parent folder is deliberately not created: the write has to fail rather than make it.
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
    // Replacing by rename puts a new file under the old name, so the owner-only mode set above
    // survives only if the write carries it over.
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
    // Covers the three calls above: reading, testing and deleting an absent file must not log an
    // error.
    EXPECT_EQ(watch.count(Level::error), 0u);

    // The explicit length keeps what follows the embedded zero: 6 bytes for the first line, 5 for
    // "line2", 1 zero, 6 for "binary" and 1 for 0xff make 19. Without it the string would end
    // after 11.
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

// A FIFO or a device where a file is expected is refused at once, never waited on.
TEST(FileIo, ReadAndAppendRefuseWhatIsNotARegularFile) {
    test::TempDir dir;
    const std::filesystem::path fifo = dir / "prefs.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    test::LogWatch watch;
    // A plain blocking open of a FIFO for reading waits for a writer, and none ever comes here, so
    // a regression would show as a hang.
    EXPECT_FALSE(read_text(fifo));
    EXPECT_TRUE(watch.has(Level::error, {fifo.string(), "not a regular file"}));
    EXPECT_FALSE(append_text(fifo, "line\n"));
    // The device would accept the bytes and discard them, so success here would mean lost data.
    EXPECT_FALSE(append_text("/dev/null", "line\n"));
    EXPECT_TRUE(watch.has(Level::error, {"Could not append to /dev/null"}));

    const std::filesystem::path log = dir / "events.jsonl";
    EXPECT_TRUE(append_text(log, "one\n"));
    EXPECT_TRUE(append_text(log, "two\n"));
    EXPECT_EQ(read_text(log), "one\ntwo\n");
}

TEST(FileIo, TemporariesOfDeadWritersAreRemovedOthersKept) {
    // Gets the pid of a process that has certainly ended. The child leaves by _exit so that it
    // runs none of the exit handlers or buffer flushes inherited from the test, and waitpid reaps
    // it, because a zombie still counts as an existing process.
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child), alive = std::to_string(::getpid());

    test::TempDir dir;
    const std::filesystem::path file = dir / "SavedGame.json";
    ASSERT_TRUE(write_text_atomic(file, "{}"));
    // Leftovers that may go have the target's name, a dead writer's pid, a number and ".tmp". The
    // names kept below each break one part of that.
    const std::vector<std::string> stale = {"SavedGame.json." + dead + ".0.tmp",
                                            "SavedGame.json." + dead + ".17.tmp"};
    const std::vector<std::string> kept = {
        "SavedGame.json." + alive + ".3.tmp",  // this process is still writing it
        "SavedGame.json.1.2.tmp",              // so is process 1
        "SavedGame.json.notes.tmp",
        "SavedGame.json." + dead + ".x.tmp",
        "prefs.json." + dead + ".0.tmp",  // another file's
        "SavedGame.json.bad"};
    for (const auto& names : {stale, kept})
        for (const std::string& name : names)
            ASSERT_TRUE(append_text(dir / name, "partial"));

    EXPECT_EQ(remove_stale_temporaries(file), 2);
    for (const std::string& name : stale)
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_EQ(read_text(file), "{}");
}
