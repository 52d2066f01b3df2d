#pragma once
// Whole-file text read, write and delete. Writes are atomic: a reader sees the old content or the
// new, whole, never a mix, even when the process dies or the disk fills midway.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The file's bytes; nothing when it cannot be read (an absent file is not logged, other
// failures are logged as errors naming the path).
std::optional<std::string> read_text(const std::filesystem::path& path);
// Writes a temporary file beside path, flushes it to the disk and renames it over path. On any
// failure the old file stays as it was, the temporary file is removed, an error naming the path
// is logged and the result is false.
bool write_text_atomic(const std::filesystem::path& path, std::string_view text);
// Adds the text at the end of a regular file, creating it when missing; false, with an error
// naming the path, when that fails or something else (a FIFO, a device) has the name.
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
