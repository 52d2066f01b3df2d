/*
 * Checks that locate_assets follows a relative path from the binary's folder and accepts the
 * result only if it is a folder, giving back the fallback path otherwise. The cases are laid out
 * as small trees in temporary folders, and a last test asks for the running program's own path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/assets_folder.hpp"
#include "tests/support/temp_dir.hpp"

namespace fs = std::filesystem;

// An installed tree (<prefix>/bin/zorva, <prefix>/share/zorva/assets) is found from the binary;
// anything short of it leaves the build tree's folder in charge.
TEST(AssetsFolder, InstalledBesideTheBinaryElseTheBuildTree) {
    struct Case {
        const char* name;
        const char* folder;  // created under the prefix ("" for none)
        const char* file;    // likewise
        bool installed;
    };
    const Case cases[] = {
        {"installed", "share/zorva/assets", "", true},
        {"share without the game's folder", "share", "", false},
        {"assets as a file", "share/zorva", "share/zorva/assets", false},
        {"nothing installed", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir prefix;
        // The binary itself is not created: the search works from its path alone.
        fs::create_directories(prefix / "bin");
        if (*c.folder)
            fs::create_directories(prefix / c.folder);
        if (*c.file)
            std::ofstream(prefix / c.file) << "not a folder";
        // The fallback is not created by the test, so it is handed back without proof that it
        // exists.
        fs::path found =
            eng::locate_assets(prefix / "bin/zorva", "../share/zorva/assets", "/build/assets");
        if (c.installed)
            EXPECT_EQ(found, (prefix.path() / "share/zorva/assets").lexically_normal());
        else
            EXPECT_EQ(found, fs::path("/build/assets"));
    }
    // An empty binary path leaves nothing to search from, so the fallback is used.
    EXPECT_EQ(eng::locate_assets({}, "../share/zorva/assets", "/build/assets"),
              fs::path("/build/assets"));
}

TEST(AssetsFolder, RunningExecutableIsThisTest) {
    fs::path exe = eng::running_executable();
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(exe.is_absolute());
    EXPECT_EQ(exe.filename(), "test_platform");
}
