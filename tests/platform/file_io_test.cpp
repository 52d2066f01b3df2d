/*
 * Checks the file layer on real files in temporary folders: atomic writes, capped reads, appends,
 * deletion and the clearing of leftover temporaries. A failing call must report failure, log an
 * error naming the path and leave what was on disk as it was. The tests therefore look at three
 * things after a failure: the result, the lines caught by a LogWatch, and the folder's contents.
 * Some failures are injected, others come from real obstacles such as FIFOs, links and missing
 * folders.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/platform/file_io.hpp"
#include "engine/platform/sdl/image_file.hpp"
#include "tests/support/ended_process.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;
using eng::log::Level;

namespace {

// Counts every entry, so a forgotten temporary shows up as one too many whatever its name. Throws
// if the folder does not exist.
std::size_t files_in(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                  std::filesystem::directory_iterator()));
}

}  // namespace

TEST(FileIo, FailedWriteKeepsTheOldFileWhole) {
    // These are the steps of an atomic write at which it can be made to fail. Whichever one fails,
    // the old file must stay whole.
    const WriteFault faults[] = {WriteFault::open, WriteFault::write, WriteFault::sync,
                                 WriteFault::rename};
    for (WriteFault fault : faults) {
        test::TempDir dir;
        std::filesystem::path file = dir / "SavedGame.json";
        ASSERT_TRUE(write_text_atomic(file, "old content"));

        test::LogWatch watch;
        // Injected after the first write, since the fault hits the next write and would otherwise
        // spoil the setup.
        inject_write_fault(fault);
        // The new text is much longer than the old, so even a partly written replacement would
        // show in the comparison below.
        EXPECT_FALSE(write_text_atomic(file, std::string(10000, 'n')));
        EXPECT_EQ(read_text(file), "old content") << static_cast<int>(fault);
        EXPECT_EQ(files_in(dir.path()), 1u) << "temporary file left behind";
        EXPECT_TRUE(watch.has(Level::error, {"Could not write", file.string()}));
        // A write that fails on opening is not held to this wording, only to the general error
        // above.
        if (fault != WriteFault::open) {
            EXPECT_TRUE(watch.has(Level::error, {"the old file is kept"}));
        }

        // The fault was for one write only; the next one replaces the file whole.
        std::string fresh(100000, 'x');
        EXPECT_TRUE(write_text_atomic(file, fresh));
        EXPECT_EQ(read_text(file), fresh);
        EXPECT_EQ(files_in(dir.path()), 1u);

        // With no file before, the error does not speak of one kept.
        const std::filesystem::path first = dir / "first.json";
        // A second watch keeps the lines of the earlier failure, which do speak of an old file,
        // out of this check.
        test::LogWatch first_watch;
        inject_write_fault(fault);
        EXPECT_FALSE(write_text_atomic(first, "new"));
        EXPECT_FALSE(std::filesystem::exists(first));
        for (const log::Line& l : first_watch.lines())
            EXPECT_EQ(l.text.find("old file"), std::string::npos) << l.text;
        if (fault != WriteFault::open) {
            EXPECT_TRUE(first_watch.has(Level::error, {first.string(), "no file was written"}));
        }
    }
}

TEST(FileIo, WriteIntoAMissingFolderFailsWithTheName) {
    test::TempDir dir;
    test::LogWatch watch;
    // The missing parent is not created on the way; the write fails instead.
    std::filesystem::path file = dir / "no-such-folder" / "a.txt";
    EXPECT_FALSE(write_text_atomic(file, "x"));
    EXPECT_TRUE(watch.has(Level::error, {file.string()}));
}

// A replacement keeps the old file's permissions, but the game can always read back what it
// wrote: a file it could read once (as root, say) never turns unreadable by being saved.
TEST(FileIo, ReplacementKeepsPermissionsReadableByTheOwner) {
    using std::filesystem::perms;
    struct Case {
        perms before, after;
    };
    // Modes that already let the owner read and write are kept, group bits included. Lesser ones
    // are raised: 0400 becomes 0600, and so does a file with no permissions at all.
    const Case cases[] = {
        {perms::owner_read | perms::owner_write, perms::owner_read | perms::owner_write},
        {perms::owner_read | perms::owner_write | perms::group_read,
         perms::owner_read | perms::owner_write | perms::group_read},
        {perms::none, perms::owner_read | perms::owner_write},
        {perms::owner_read, perms::owner_read | perms::owner_write},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        std::filesystem::path file = dir / "private.json";
        ASSERT_TRUE(write_text_atomic(file, "a"));
        std::filesystem::permissions(file, c.before);
        // Replacing works even when the old file's mode forbids writing, because a rename needs
        // rights on the folder and not on the file.
        ASSERT_TRUE(write_text_atomic(file, "b"));
        EXPECT_EQ(std::filesystem::status(file).permissions(), c.after)
            << static_cast<int>(c.before);
    }
}

TEST(FileIo, ReadsTakeNoMoreThanTheirCapAndSaySo) {
    test::TempDir dir;
    const std::filesystem::path file = dir / "SavedGame.json";
    ASSERT_TRUE(write_text_atomic(file, std::string(1000, 'x')));
    test::LogWatch watch;
    // The cap is inclusive: 1000 bytes pass under a cap of 1000 and fail under 999. A file over
    // the cap yields no text at all, not the part that would fit.
    EXPECT_EQ(read_file(file, 1000).failure, ReadFailure::none);
    EXPECT_EQ(read_file(file, 1000).text.size(), 1000u);
    FileRead big = read_file(file, 999);
    EXPECT_EQ(big.failure, ReadFailure::too_large);
    EXPECT_TRUE(big.text.empty());
    EXPECT_TRUE(watch.has(Level::error, {file.string(), "1000 bytes", "999"}));
    // read_text folds the kinds of failure into an empty optional; a caller who must tell absent
    // from too large needs read_file.
    EXPECT_EQ(read_text(file, 999), std::nullopt);
    EXPECT_EQ(read_file(dir / "absent.json", 10).failure, ReadFailure::absent);

    // A system file tells no size beforehand: the cap holds while reading.
    EXPECT_EQ(read_file("/proc/self/maps", 16).failure, ReadFailure::too_large);
    EXPECT_TRUE(watch.has(Level::error, {"/proc/self/maps", "more than the 16 bytes"}));
    // The same file reads well under the large cap, so it was the cap that stopped the read
    // before.
    EXPECT_EQ(read_file("/proc/self/maps", max_file_bytes).failure, ReadFailure::none);
}

TEST(FileIo, ReadExistsAndDelete) {
    test::TempDir dir;
    std::filesystem::path file = dir / "t.txt";
    test::LogWatch watch;
    EXPECT_EQ(read_text(file), std::nullopt);  // absent: quietly nothing
    EXPECT_FALSE(file_exists(file));
    EXPECT_TRUE(delete_file(file));  // already gone counts as done
    // Counted before the folder is read further down, because that does log an error.
    EXPECT_EQ(watch.count(Level::error), 0u);

    // The length is given because the text holds a zero byte: built from the literal alone it
    // would end after 11 of its 19 bytes. The last byte is not valid UTF-8 and must survive too.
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
    // Nothing holds the other end of this FIFO, so an ordinary blocking open would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    test::LogWatch watch;
    EXPECT_FALSE(read_text(fifo));
    EXPECT_TRUE(watch.has(Level::error, {fifo.string(), "not a regular file"}));
    EXPECT_FALSE(append_text(fifo, "line\n"));
    // The null device would accept the line, so the refusal has to come from the kind of file and
    // not from a failed write.
    EXPECT_FALSE(append_text("/dev/null", "line\n"));
    EXPECT_TRUE(watch.has(Level::error, {"Could not append to /dev/null"}));

    const std::filesystem::path log = dir / "events.jsonl";
    // Appending creates the file when it is missing, and the second call adds to its end.
    EXPECT_TRUE(append_text(log, "one\n"));
    EXPECT_TRUE(append_text(log, "two\n"));
    EXPECT_EQ(read_text(log), "one\ntwo\n");
}

TEST(FileIo, TemporariesOfDeadWritersAreRemovedOthersKept) {
    // A process that has already ended supplies an id that belongs to no running writer.
    const pid_t child = test::ended_process_id();
    ASSERT_GT(child, 0);
    const std::string dead = std::to_string(child), alive = std::to_string(::getpid());

    test::TempDir dir;
    const std::filesystem::path file = dir / "SavedGame.json";
    ASSERT_TRUE(write_text_atomic(file, "{}"));
    // A temporary is named after its file, followed by the writer's process id, a number and tmp.
    // Both of these fit and their writer is gone.
    const std::vector<std::string> stale = {"SavedGame.json." + dead + ".0.tmp",
                                            "SavedGame.json." + dead + ".17.tmp"};
    // Each name breaks one condition for removal: the writer still runs, the process id or the
    // number is not numeric, the name belongs to another file, or the ending is not tmp.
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

    // The result is the number of files removed, and the finished file is not among them.
    EXPECT_EQ(remove_stale_temporaries(file), 2);
    for (const std::string& name : stale)
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_EQ(read_text(file), "{}");
}

// Nothing is written through a link in the data folder, dangling or not: every writer refuses
// it, says so, and leaves both the link and what it points at as they were.
TEST(FileIo, WritersRefuseLinksInTheFilesPlace) {
    // Wraps the different writing calls as one function that returns whether the write succeeded,
    // so the same checks run on them all.
    struct Writer {
        const char* name;
        std::function<bool(const std::filesystem::path&)> write;
    };
    const Writer writers[] = {
        {"atomic write", [](const auto& p) { return write_text_atomic(p, "text"); }},
        {"append", [](const auto& p) { return append_text(p, "line\n"); }},
        {"picture",
         [](const auto& p) {
             return save_png(p, RgbaImage{1, 1, {255, 0, 0, 255}});
         }},
        {"log file",
         [](const auto& p) {
             // Setting the log file reports no result here, so success is read from whether an
             // error was logged.
             test::LogWatch watch;
             log::set_file(p.string());
             log::info("a line for the log file");
             // Logging to the file is switched off again so that later lines do not go to a path
             // in a temporary folder.
             log::set_file({});
             return !watch.has(Level::error, {"Could not open log file"});
         }},
    };
    for (const Writer& w : writers) {
        for (bool target_exists : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (target_exists ? ", to a file" : ", dangling"));
            // Link and target live in separate folders, so the data folder should hold exactly one
            // entry, the link, at the end.
            test::TempDir data, outside;
            const std::filesystem::path target = outside / "x.png";
            if (target_exists) {
                ASSERT_TRUE(write_text_atomic(target, "theirs"));
            }
            const std::filesystem::path link = data / "s.png";
            // A symbolic link can be made before its target exists, which gives the dangling case.
            std::filesystem::create_symlink(target, link);

            test::LogWatch watch;
            EXPECT_FALSE(w.write(link));
            EXPECT_TRUE(watch.has(Level::error, {link.string(), "symbolic link"}));
            // This looks at the link itself without following it, so a writer that replaced the
            // link with a regular file would be caught.
            EXPECT_TRUE(std::filesystem::is_symlink(link));
            if (target_exists) {
                EXPECT_EQ(read_text(target), "theirs");
            } else {
                // A writer that followed the dangling link would have created the target here.
                EXPECT_FALSE(std::filesystem::exists(target));
            }
            EXPECT_EQ(files_in(data.path()), 1u) << "temporary file left behind";
        }
    }
}
