#pragma once
// Whole-file text read, write and delete. Writes are atomic: a reader sees the old content or the
// new, whole, never a mix, even when the process dies or the disk fills midway.
// Nothing is written through a symbolic link: a link in a file's place is refused, so a writable
// data folder cannot be turned into a way to write elsewhere.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The most a file of the data folder (save file, preferences) may hold: far beyond what the game
// writes, small enough that a huge file cannot make a start slow or take the memory.
constexpr std::size_t max_data_file_bytes = std::size_t{1} << 20;
// The most any other file read whole may hold (assets, system information).
constexpr std::size_t max_file_bytes = std::size_t{256} << 20;

enum class ReadFailure { none, absent, too_large, unreadable };
struct FileRead {
    std::string text;
    ReadFailure failure = ReadFailure::none;
};
// The file's bytes when it holds at most max_bytes. An absent file is not logged; one that holds
// more is an error naming the path and the cap; other failures are errors naming the path.
FileRead read_file(const std::filesystem::path& path, std::size_t max_bytes);
// The same, with nothing for any failure.
std::optional<std::string> read_text(const std::filesystem::path& path,
                                     std::size_t max_bytes = max_file_bytes);
// Writes a temporary file beside path, flushes it to the disk and renames it over path. The
// replacement keeps the old file's permissions, always readable and writable by its owner. On
// any failure (a link in path's place among them) the old file stays as it was, the temporary
// file is removed, an error naming the path is logged and the result is false.
bool write_text_atomic(const std::filesystem::path& path, std::string_view text);
// A descriptor for appending to the regular file at path, created when missing; -1 with
// `problem` saying why when that fails or something else (a link, a FIFO, a device) has the name.
int open_for_append(const std::filesystem::path& path, std::string& problem);
// Adds the text at the end of a regular file (as open_for_append finds it); false, with an
// error naming the path, when that fails.
bool append_text(const std::filesystem::path& path, std::string_view text);
// Removes the temporary files that atomic writes of `path` left behind when their process died
// midway (a process still running keeps its own); the count removed.
int remove_stale_temporaries(const std::filesystem::path& path);
// True when the file is gone afterwards (also when it never existed).
bool delete_file(const std::filesystem::path& path);
bool file_exists(const std::filesystem::path& path);
// Moves a damaged file out of the way as <file>.bad (.bad.1, ... when taken, so an earlier one is
// never replaced), with a warning saying where it went; `what` names it in the log ("preferences
// file"). False, with an error, when it cannot be moved.
bool keep_damaged_file(const std::filesystem::path& file, std::string_view what);

// Test seam: while set to an error number (EIO, EACCES, ...), reading a file that exists fails
// with it, as a failing disk or a permission change would make it; 0 lifts it.
void inject_read_fault(int error);

// Test seam: the next atomic write fails at the given step, as a full disk or a dying device
// would make it; `write` fails after half the bytes are out.
enum class WriteFault { none, open, write, sync, rename };
void inject_write_fault(WriteFault fault);

}  // namespace eng
