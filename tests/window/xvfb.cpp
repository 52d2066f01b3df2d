#include "tests/window/xvfb.hpp"
#include "tests/support/build_paths.hpp"

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace window_test_support {

namespace {

// The loop writes an inner quote first, which closes the string, so a'b becomes 'a'\''b'.
std::string quoted(const std::string& s) {
    // Single quotes, each inner quote closed, escaped and reopened.
    std::string out(1, '\'');
    for (char c : s) {
        out.push_back(c);
        if (c == '\'') {
            out.push_back('\\');
            out.push_back('\'');
            out.push_back('\'');
        }
    }
    out.push_back('\'');
    return out;
}

}  // namespace

bool have_xvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

bool in_xvfb_child() {
    return std::getenv("ZORVA_XVFB_CHILD") != nullptr;
}

int run_under_xvfb(const std::vector<std::string>& args, const std::filesystem::path& log) {
    // Each test process searches for a free display from a number of its own: tests that start
    // together never race for one number, and a number is not taken again while the server of a
    // test that just ended is still going (its teardown removes the socket of the new one).
    const int first_display = 1000 + static_cast<int>(::getpid() % 50000);
    std::string cmd = "xvfb-run -a -n " + std::to_string(first_display) +
                      " -s '-screen 0 1920x1080x24' env ZORVA_XVFB_CHILD=1 "
                      "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=";
    // Beside the assets in the source tree.
    cmd += quoted((std::filesystem::path(test::source_dir()) / "tests/window/lsan.supp").string());
    for (const std::string& a : args) {
        cmd.push_back(' ');
        cmd += quoted(a);
    }
    cmd += " > ";
    cmd += quoted(log.string());
    cmd += " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::filesystem::path artifacts_dir() {
    const std::filesystem::path dir = std::filesystem::path(test::artifacts_root()) / "window";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace window_test_support
