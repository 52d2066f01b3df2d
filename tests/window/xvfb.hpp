#pragma once
// Window tests run under a virtual X server. A test that needs the server in its own process
// calls run_in_xvfb(): outside one it runs this same test again inside `xvfb-run -a` and
// reports that child's outcome; it skips when xvfb-run is not installed.
#include <filesystem>
#include <string>
#include <vector>

namespace window_test_support {

bool have_xvfb();
// True inside the re-run child.
bool in_xvfb_child();
// Runs `args` under xvfb-run with the X11 video driver forced (a window test must never pass
// on SDL's offscreen fallback) and the dummy audio driver; output goes to `log`.
int run_under_xvfb(const std::vector<std::string>& args, const std::filesystem::path& log);
std::string read_file(const std::filesystem::path& p);
// The build's folder for test artefacts (screenshots), created on first use.
std::filesystem::path artifacts_dir();

}  // namespace window_test_support

// In the body of a test: true when the caller is the child that should do the work.
#define ZORVA_RUN_IN_XVFB()                                                                     \
    do {                                                                                        \
        using namespace window_test_support;                                                    \
        if (!in_xvfb_child()) {                                                                 \
            if (!have_xvfb())                                                                   \
                GTEST_SKIP() << "xvfb-run is not installed";                                    \
            const auto* info = testing::UnitTest::GetInstance()->current_test_info();           \
            const std::string name = std::string(info->test_suite_name()) + "." + info->name(); \
            const auto log = artifacts_dir() / (name + ".log");                                 \
            const int rc =                                                                      \
                run_under_xvfb({std::filesystem::read_symlink("/proc/self/exe").string(),       \
                                "--gtest_filter=" + name},                                      \
                               log);                                                            \
            EXPECT_EQ(rc, 0) << read_file(log);                                                 \
            return;                                                                             \
        }                                                                                       \
    } while (false)
