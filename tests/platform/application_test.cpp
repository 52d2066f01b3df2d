/*
 * Checks the Application functions: opening URLs, quit requests, reachability, sleep timeout and
 * system information. These are static and keep their state between tests, so a test that changes
 * a setting puts it back or leaves a usable value behind. URL opening is tested in two stages,
 * first with a callback in place of the launch and then with a real script as the handler, which
 * needs the callback to be cleared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/application.hpp"
#include "engine/platform/file_io.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;
using eng::log::Level;

TEST(Application, OpensOnlyAllowedSchemes) {
    std::vector<std::string> opened;
    // The callback records what gets past the scheme check, and nothing is launched. It refers to
    // the local vector, so it must be removed before this test returns.
    Application::set_url_opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool allowed;
    };
    // Schemes match in any letter case but have to match whole, so httpsx is refused although it
    // begins with https. An allowed start is not enough either: a line break later in the text
    // refuses the URL, and so does a leading option such as -e.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.zorva.game", true},
        {"http://example.com/privacy", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.zorva.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/x", false},
        {"mailto:a@b.c", false},
        {"intent://x#Intent;end", false},
        {"example.com", false},
        {"/usr/bin/xterm", false},
        {"-e https://example.com", false},
        {"https//example.com", false},
        {"httpsx://example.com", false},
        {"", false},
        {"https://example.com/\nfile:///etc/passwd", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        test::LogWatch watch;
        EXPECT_EQ(Application::open_url(c.url), c.allowed) << c.url;
        // The return value alone would not show whether a refused URL had still been handed on.
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
        // A refusal is logged as an error, and an allowed URL must not log one.
        EXPECT_EQ(watch.has(Level::error, {"refused"}), !c.allowed) << c.url;
    }
    Application::set_url_opener(nullptr);
}

TEST(Application, UrlReachesTheHandlerAsOneArgumentWithoutAShell) {
    test::TempDir dir;
    // A stand-in for the system handler that records its arguments, one per line.
    std::filesystem::path handler = dir / "fake-open";
    std::filesystem::path record = dir / "args";
    // The script writes the argument count and then each argument. It writes to a .part file and
    // renames it, so the record appears complete and the wait below cannot read half of it.
    ASSERT_TRUE(write_text_atomic(handler,
                                  "#!/bin/sh\n"
                                  "printf '%s\\n' \"$#\" \"$@\" > '" +
                                      record.string() +
                                      ".part'\n"
                                      "mv '" +
                                      record.string() + ".part' '" + record.string() + "'\n"));
    // A script needs the execute permission before it can be started as a program.
    std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
    Application::set_url_handler(handler.string());

    std::filesystem::path victim = dir / "victim";
    // The URL holds a space, a semicolon, a command substitution, a pipe, backticks and an
    // ampersand. If a shell were to read it, one of the touch commands would create the victim
    // file.
    std::string url = "https://example.com/a b;touch " + victim.string() + " $(touch " +
                      victim.string() + ")|`touch " + victim.string() + "`&";
    ASSERT_TRUE(Application::open_url(url));
    // The handler runs as its own process and may finish after open_url returns, so the test polls
    // for up to 5 seconds (500 times 10 ms).
    for (int i = 0; i < 500 && !file_exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The leading 1 is the argument count: the whole URL arrived as a single argument, unchanged.
    EXPECT_EQ(read_text(record), "1\n" + url + "\n");
    EXPECT_FALSE(file_exists(victim));

    // A handler that cannot be started is an error, not a success.
    Application::set_url_handler((dir / "missing-handler").string());
    test::LogWatch watch;
    EXPECT_FALSE(Application::open_url("https://example.com"));
    EXPECT_TRUE(watch.has(Level::error, {"missing-handler"}));
    // Later calls must not be left pointing at a handler inside this test's temporary directory.
    Application::set_url_handler("xdg-open");
}

TEST(Application, SettingsAndRequests) {
    EXPECT_EQ(Application::identifier(), "com.zorva.game");
    EXPECT_EQ(Application::platform_name(), "Linux");

    EXPECT_FALSE(Application::quit_requested());
    Application::quit();
    EXPECT_TRUE(Application::quit_requested());
    // The request stays set until it is cleared, and the check that it starts out false depends on
    // that.
    Application::clear_quit_request();

    EXPECT_EQ(Application::internet_reachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::set_offline(true);
    EXPECT_EQ(Application::internet_reachability(), NetworkReachability::NotReachable);
    Application::set_offline(false);

    EXPECT_EQ(Application::screen_sleep_timeout(), SleepTimeout::SystemSetting);
    Application::set_screen_sleep_timeout(SleepTimeout::NeverSleep);
    // The timeout compares as a plain number, with -1 for never sleeping.
    EXPECT_EQ(Application::screen_sleep_timeout(), -1);
    Application::set_screen_sleep_timeout(SleepTimeout::SystemSetting);
}

TEST(Application, SystemInfoComesFromTheMachine) {
    const SystemInfo& info = Application::system_info();
    EXPECT_FALSE(info.operating_system.empty());
    EXPECT_EQ(info.processor_count, static_cast<int>(std::thread::hardware_concurrency()));
    EXPECT_GT(info.system_memory_mb, 64);
    EXPECT_FALSE(info.device_name.empty());
    EXPECT_FALSE(info.device_model.empty());
    EXPECT_FALSE(info.processor_type.empty());
    EXPECT_EQ(info.graphics_device_name, "none") << "no window here";
    // A memory size of -1 stands for unknown, as long as no window has named a device.
    EXPECT_EQ(info.graphics_memory_mb, -1);
}

TEST(Application, TheWindowNamesTheGraphicsDevice) {
    Application::set_graphics_device("Mesa Intel(R) UHD Graphics 620", 3072);
    EXPECT_EQ(Application::system_info().graphics_device_name, "Mesa Intel(R) UHD Graphics 620");
    EXPECT_EQ(Application::system_info().graphics_memory_mb, 3072);
    // An empty name reads back as none and a size of 0 as -1. This also returns both values to
    // what the machine test above expects when no window exists.
    Application::set_graphics_device("", 0);  // a driver that reports neither
    EXPECT_EQ(Application::system_info().graphics_device_name, "none");
    EXPECT_EQ(Application::system_info().graphics_memory_mb, -1);
}
