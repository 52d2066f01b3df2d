/*
 * Reads, writes, appends to and deletes files through POSIX descriptors, telling callers of
 * failures by return value. An atomic write takes a name from temp_path_for, fills that file with
 * write_all, flushes it, renames it over the target and ends with sync_folder.
 * remove_stale_temporaries later recognizes leftovers by the same name pattern. Two plain globals
 * hold the injected faults: pending_fault is used up by the first step that matches it, while
 * read_fault stays until it is set back to 0.
 */
#include "engine/platform/file_io.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdint>

#include <fmt/format.h>
#include <cerrno>
#include <cstring>

#include "engine/platform/log.hpp"

namespace eng {
namespace {

// There is one slot: a new injection replaces one that has not fired, and a fault whose step is
// not reached stays armed for a later write.
WriteFault pending_fault = WriteFault::none;
int read_fault = 0;

// Consumes the injected fault if it is the one for this step.
bool fault_at(WriteFault step) {
    if (pending_fault != step)
        return false;
    pending_fault = WriteFault::none;
    // The callers build their message from errno, so it is set as a failed system call would leave
    // it.
    errno = EIO;
    return true;
}

// Loops because write may take fewer bytes than asked. On false, errno holds the cause for the
// caller to report; empty text succeeds without a call. append_text comes through here too, so a
// pending write fault can also fire there.
bool write_all(int fd, std::string_view text) {
    std::size_t limit = text.size();
    bool fail_midway = fault_at(WriteFault::write);
    // Of 9 bytes, 4 are written before the failure is reported.
    if (fail_midway)
        limit /= 2;
    std::size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, text.data() + done, limit - done);
        if (n < 0) {
            // A signal interrupted the call before it wrote anything, so the same bytes are tried
            // again.
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Set again, because the writes since fault_at may have changed errno.
    if (fail_midway)
        errno = EIO;
    return !fail_midway;
}

// A name unique within the process and unlikely to clash with another process's.
std::filesystem::path temp_path_for(const std::filesystem::path& path) {
    // Atomic, so that two threads writing at the same moment get different numbers.
    static std::atomic<unsigned> counter{0};
    // "save.json" becomes "save.json.1234.0.tmp" for process 1234. It stays in the target's folder
    // because rename cannot cross file systems.
    std::filesystem::path tmp = path;
    tmp += fmt::format(".{}.{}.tmp", ::getpid(), counter++);
    return tmp;
}

// Makes the rename itself durable; a failure here leaves a correct file, so it is not an error.
void sync_folder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void inject_read_fault(int error) {
    read_fault = error;
}

void inject_write_fault(WriteFault fault) {
    pending_fault = fault;
}

FileRead read_file(const std::filesystem::path& path, std::size_t max_bytes) {
    FileRead out;
    // Clears the text, so a read that breaks off midway never hands out part of a file.
    const auto fail = [&](ReadFailure failure, const std::string& why) {
        log::errorf("Could not read {}: {}", path.string(), why);
        out.text.clear();
        out.failure = failure;
        return out;
    };
    // Non-blocking, so a FIFO or a device in the file's place is refused below instead of
    // waiting for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            out.failure = ReadFailure::absent;
            return out;
        }
        return fail(ReadFailure::unreadable, std::strerror(errno));
    }
    // Closes the descriptor on each return below, the failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Tested after the open, so a missing file is still reported as absent while a fault is set.
    if (read_fault != 0)
        return fail(ReadFailure::unreadable, std::strerror(read_fault));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return fail(ReadFailure::unreadable, "not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) > max_bytes)
        return fail(
            ReadFailure::too_large,
            fmt::format("it holds {} bytes, more than the {} it may", st.st_size, max_bytes));
    // The size is only a hint for the allocation; the loop reads until the end of the file,
    // whatever fstat said.
    out.text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(ReadFailure::unreadable, std::strerror(errno));
        }
        // System files tell no size beforehand, so the cap is kept while reading too.
        if (out.text.size() + static_cast<std::size_t>(n) > max_bytes)
            return fail(ReadFailure::too_large,
                        fmt::format("it holds more than the {} bytes it may", max_bytes));
        out.text.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

// An empty file gives an empty string, which is not the same as nothing.
std::optional<std::string> read_text(const std::filesystem::path& path, std::size_t max_bytes) {
    FileRead r = read_file(path, max_bytes);
    if (r.failure != ReadFailure::none)
        return std::nullopt;
    return std::move(r.text);
}

bool write_text_atomic(const std::filesystem::path& path, std::string_view text) {
    // A link in the file's place is refused rather than replaced: whoever made it meant the
    // writes to go somewhere, and they must not go there.
    struct stat old {};
    // lstat describes the link itself; stat would follow it and the test below would never see
    // one.
    const bool had_old = ::lstat(path.c_str(), &old) == 0;
    if (had_old && S_ISLNK(old.st_mode)) {
        log::errorf("Could not write {}: it is a symbolic link; the link is kept", path.string());
        return false;
    }
    std::filesystem::path tmp = temp_path_for(path);
    // O_EXCL fails if the name is already taken, so another write's temporary file is not
    // overwritten. An injected fault skips the open altogether.
    int fd = fault_at(WriteFault::open)
                 ? -1
                 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        log::errorf("Could not write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    // The replacement keeps the old file's permissions (a private file stays private), but the
    // game must be able to read back what it wrote.
    if (had_old)
        ::fchmod(fd, (old.st_mode & 07777) | S_IRUSR | S_IWUSR);
    // Null until something fails, then the name of the first step that did. Later steps are
    // skipped once it is set, except close, which must run either way.
    const char* step = nullptr;
    if (!write_all(fd, text))
        step = "write";
    else if (fault_at(WriteFault::sync) || ::fsync(fd) != 0)
        step = "flush";
    // Saved before close, which may change errno and hide the reason of the earlier failure.
    int err = errno;
    if (::close(fd) != 0 && !step) {
        step = "close";
        err = errno;
    }
    // The rename comes only after a successful flush and close. Renaming earlier could, after a
    // crash, leave the target's name on a file whose bytes never reached the disk.
    if (!step && (fault_at(WriteFault::rename) || std::rename(tmp.c_str(), path.c_str()) != 0)) {
        step = "rename";
        err = errno;
    }
    if (step) {
        ::unlink(tmp.c_str());
        log::errorf("Could not write {} ({} failed: {}); {}", path.string(), step,
                    std::strerror(err),
                    file_exists(path) ? "the old file is kept" : "no file was written");
        return false;
    }
    sync_folder(path);
    return true;
}

// Hands the reason back and must not log it: log::set_file calls this while holding the log's
// mutex, which log::write locks as well, so a log call here would deadlock.
int open_for_append(const std::filesystem::path& path, std::string& problem) {
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        // O_NOFOLLOW makes the open fail with ELOOP when the last part of the path is a link.
        problem = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return -1;
    }
    // Checked on what was opened, not on the name, which may have changed since.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = "not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

bool append_text(const std::filesystem::path& path, std::string_view text) {
    std::string problem;
    int fd = open_for_append(path, problem);
    if (fd >= 0) {
        if (!write_all(fd, text))
            problem = std::strerror(errno);
        // The descriptor is closed even after a failed write, but the first problem is the one
        // reported.
        if (::close(fd) != 0 && problem.empty())
            problem = std::strerror(errno);
    }
    if (!problem.empty())
        log::errorf("Could not append to {}: {}", path.string(), problem);
    return problem.empty();
}

int remove_stale_temporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".";
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    int removed = 0;
    // A folder that cannot be opened sets ec and yields no entries, so nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // <file>.<pid>.<n>.tmp, as temp_path_for names them.
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".tmp"))
            continue;
        const std::string_view middle(name.data() + prefix.size(), name.size() - prefix.size() - 4);
        long pid = 0;
        unsigned n = 0;
        // For "save.json.1234.7.tmp" the middle is "1234.7": the dot is at 4, pid becomes 1234 and
        // n 7. Each number must be read right up to the end of its part, so "12x.7" is left alone.
        const std::size_t dot = middle.find('.');
        if (dot == std::string_view::npos ||
            std::from_chars(middle.data(), middle.data() + dot, pid).ptr != middle.data() + dot ||
            std::from_chars(middle.data() + dot + 1, middle.data() + middle.size(), n).ptr !=
                middle.data() + middle.size() ||
            pid <= 0)
            continue;
        // A write of a live process (this one, or another game on the same folder) is left.
        if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        // Reached only when kill answered ESRCH, that is, no such process. Signal 0 delivers
        // nothing and merely probes; EPERM would mean a process that runs under another user.
        if (::unlink(entry.path().c_str()) == 0)
            ++removed;
    }
    if (removed > 0)
        log::infof("Removed {} temporary files left by interrupted writes of {}", removed,
                   path.string());
    return removed;
}

// unlink removes a link itself and leaves the file it points to.
bool delete_file(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    log::errorf("Could not delete {}: {}", path.string(), std::strerror(errno));
    return false;
}

// Follows links; false for a folder and for a path that cannot be examined.
bool file_exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool keep_damaged_file(const std::filesystem::path& file, std::string_view what) {
    std::filesystem::path kept = file;
    kept += ".bad";
    std::error_code ec;
    for (int i = 1; std::filesystem::exists(kept, ec) && i < 100; ++i) {
        kept = file;
        kept += ".bad." + std::to_string(i);
    }
    std::filesystem::rename(file, kept, ec);
    if (ec) {
        log::errorf("Could not move the damaged {} {} aside: {}", what, file.string(),
                    ec.message());
        return false;
    }
    log::warningf("The damaged {} is kept as {}", what, kept.string());
    return true;
}

}  // namespace eng
