/*
 * Holds process-wide application settings in one lazily built State and answers questions about
 * the machine. Opening an address first checks its scheme and characters, then goes either to an
 * installed opener or to a spawned handler program. Machine facts are gathered from system calls
 * and files under /etc, /proc and /sys on first request, then cached; the graphics fields are
 * written into that same cached record later. Quit, offline and sleep time-out are plain stored
 * values that other code has to poll.
 */
#include "engine/platform/application.hpp"

#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

#include "engine/platform/file_io.hpp"
#include "engine/platform/log.hpp"

extern char** environ;

namespace eng {
namespace {

struct State {
    std::string identifier = "com.zorva.game";
    Application::UrlOpener opener;
    std::string url_handler = "xdg-open";
    bool quit = false;
    bool offline = false;
    int sleep_timeout = SleepTimeout::SystemSetting;
};

// A function-local static is built on first use, so callers running during static initialisation
// still find it ready.
State& state() {
    static State s;
    return s;
}

// The scheme, lower-cased, when the address starts with one (RFC 3986: a letter, then letters,
// digits, '+', '-', '.', up to the ':').
std::string scheme_of(std::string_view url) {
    std::size_t colon = url.find(':');
    // Both no colon and a leading colon mean there is no scheme.
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        // Digits and signs are accepted only after the first character, so "h2:" yields "h2" while
        // "2h:" yields nothing.
        bool ok =
            std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok)
            return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool has_control_characters(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Through a signed char, UTF-8 bytes from 0x80 up would be negative and wrongly count as
        // below 0x20.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// Starts the handler with the address as its single argument and reaps it in the background,
// since a handler may run as long as the browser it starts.
bool spawn_handler(const std::string& program, const std::string& url) {
    // argv wants writable char pointers, hence the local copies. They need only outlive the spawn
    // call, as the child gets its own memory.
    std::string arg0 = program;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so rc is what strerror gets.
    int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::errorf("Could not start {} to open {}: {}", program, url, std::strerror(rc));
        return false;
    }
    // Without a wait the finished handler would remain a zombie. The loop repeats only when a
    // signal interrupts waitpid.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// Calls `fn` with each line of `text` until it returns true.
template <class Fn>
void scan_lines(std::string_view text, Fn fn) {
    // Lines are passed without their newline, and blank ones are passed too. When no newline is
    // left, end is npos, so substr yields the whole remainder and the text is then emptied to stop
    // the loop.
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        if (fn(text.substr(0, end)))
            return;
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

std::string os_release_name() {
    std::optional<std::string> text = read_text("/etc/os-release");
    if (!text)
        return {};
    std::string name;
    scan_lines(*text, [&](std::string_view line) {
        constexpr std::string_view key = "PRETTY_NAME=";
        if (line.substr(0, key.size()) != key)
            return false;
        std::string_view value = line.substr(key.size());
        // The length test keeps a value that is a single quote character from being cut by two.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        name = value;
        return true;
    });
    return name;
}

// The processor's marketing name: x86 kernels call it "model name", ARM ones "Hardware" (the
// SoC) or "Processor".
std::string cpu_model_name() {
    std::optional<std::string> text = read_text("/proc/cpuinfo");
    if (!text)
        return {};
    std::string name;
    scan_lines(*text, [&](std::string_view line) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return false;
        std::string_view key = line.substr(0, colon);
        // Keys are padded before the colon, as in "model name\t: ...", and must be trimmed before
        // comparing.
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back())))
            key.remove_suffix(1);
        if (key != "model name" && key != "Hardware" && key != "Processor")
            return false;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front())))
            value.remove_prefix(1);
        name = value;
        // "Processor" is only provisional: the scan goes on, and a later "Hardware" or "model
        // name" line replaces it. Those two end the scan at once.
        return key == "model name" || key == "Hardware";
    });
    return name;
}

std::string trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    return s;
}

// Each fact has a fallback, so a missing file or failed call leaves a coarser value or the field's
// default.
SystemInfo read_system_info() {
    SystemInfo info;
    struct utsname u {};
    bool have_uname = ::uname(&u) == 0;
    info.operating_system = os_release_name();
    if (info.operating_system.empty() && have_uname)
        info.operating_system = std::string(u.sysname) + " " + u.release;
    info.processor_type = trimmed(cpu_model_name());
    if (info.processor_type.empty() && have_uname)
        info.processor_type = u.machine;
    long cpus = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when it cannot tell, which becomes one processor.
    info.processor_count = cpus > 0 ? static_cast<int>(cpus) : 1;
    struct sysinfo si {};
    // totalram counts units of mem_unit bytes, and the widening cast keeps the product from
    // overflowing a 32-bit long. For example, 4194304 units of 4096 bytes give 16384 MB.
    if (::sysinfo(&si) == 0)
        info.system_memory_mb = static_cast<int>(static_cast<unsigned long long>(si.totalram) *
                                                 si.mem_unit / (1024ull * 1024ull));
    char host[256] = {};
    // Passing one byte less leaves the final zero in place, since a truncated name may come back
    // unterminated.
    if (::gethostname(host, sizeof host - 1) == 0)
        info.device_name = host;
    // The machine's product name where the firmware tells it; the host name otherwise.
    if (std::optional<std::string> product = read_text("/sys/devices/virtual/dmi/id/product_name"))
        info.device_model = trimmed(*product);
    if (info.device_model.empty())
        info.device_model = info.device_name;
    return info;
}

}  // namespace

const std::string& Application::identifier() {
    return state().identifier;
}

void Application::set_identifier(std::string id) {
    state().identifier = std::move(id);
}

std::string_view Application::platform_name() {
#ifdef __ANDROID__
    return "Android";
#else
    return "Linux";
#endif
}

bool Application::open_url(std::string_view url) {
    std::string scheme = scheme_of(url);
    // An address without a scheme yields an empty string and is refused here as well. The
    // comparison can be exact because scheme_of lower-cases.
    if (scheme != "http" && scheme != "https" && scheme != "market") {
        log::errorf("open_url refused \"{}\": only http, https and market addresses are opened",
                    url);
        return false;
    }
    if (has_control_characters(url)) {
        log::errorf("open_url refused \"{}\": the address contains control characters", url);
        return false;
    }
    State& s = state();
    // An installed opener sees only addresses that passed both checks, and its result is returned
    // as is.
    if (s.opener)
        return s.opener(std::string(url));
    return spawn_handler(s.url_handler, std::string(url));
}

void Application::set_url_opener(UrlOpener opener) {
    state().opener = std::move(opener);
}

void Application::set_url_handler(std::string program) {
    state().url_handler = std::move(program);
}

void Application::quit() {
    state().quit = true;
}

bool Application::quit_requested() {
    return state().quit;
}

void Application::clear_quit_request() {
    state().quit = false;
}

// The answer follows the offline flag alone; no network is probed, and the carrier value is never
// returned.
NetworkReachability Application::internet_reachability() {
    return state().offline ? NetworkReachability::NotReachable
                           : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::set_offline(bool offline) {
    state().offline = offline;
}

int Application::screen_sleep_timeout() {
    return state().sleep_timeout;
}

void Application::set_screen_sleep_timeout(int value) {
    state().sleep_timeout = value;
}

namespace {
// The first call from either user reads the machine. set_graphics_device therefore writes into a
// record that is already filled, and no later read overwrites it.
SystemInfo& mutable_system_info() {
    static SystemInfo info = read_system_info();
    return info;
}
}  // namespace

const SystemInfo& Application::system_info() {
    return mutable_system_info();
}

void Application::set_graphics_device(std::string name, int memory_mb) {
    SystemInfo& info = mutable_system_info();
    info.graphics_device_name = name.empty() ? "none" : std::move(name);
    // Zero and negative sizes both become -1, the value for unknown.
    info.graphics_memory_mb = memory_mb > 0 ? memory_mb : -1;
}

}  // namespace eng
