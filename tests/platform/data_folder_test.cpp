/*
 * Checks how data_folder() chooses its directory: a folder given to set_data_folder() comes first,
 * then an absolute XDG_DATA_HOME, then .local/share under HOME. ScopedEnv swaps the variables
 * block by block, and a TempDir stands in for the real home, so nothing is created there.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/data_folder.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;

namespace {

// Sets an environment variable for one scope, restoring the old value after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // The old value is copied at once, because the setenv or unsetenv below may invalidate the
        // pointer getenv returned.
        if (had_)
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST(DataFolder, FollowsXdgThenHomeUnlessSet) {
    test::TempDir dir;
    std::string xdg = (dir / "xdg").string();
    std::string home = (dir / "home").string();
    ScopedEnv home_env("HOME", home.c_str());
    {
        ScopedEnv env("XDG_DATA_HOME", xdg.c_str());
        EXPECT_EQ(data_folder(), dir / "xdg" / "zorva");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "zorva"));  // made on demand
    }
    {
        ScopedEnv env("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(data_folder(), dir / "home" / ".local" / "share" / "zorva");
    }
    {
        ScopedEnv env("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(data_folder(), dir / "home" / ".local" / "share" / "zorva");

        set_data_folder(dir / "chosen");
        EXPECT_EQ(data_folder(), dir / "chosen");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "chosen"));
        // An empty path drops the override, which would otherwise outlast this test.
        set_data_folder({});
        EXPECT_EQ(data_folder(), dir / "home" / ".local" / "share" / "zorva");
    }
}
