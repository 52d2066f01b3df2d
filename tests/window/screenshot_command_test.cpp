// The driver's screenshot command writes only inside its folder, and says so when it cannot.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/sdl/image_file.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"
#include "tests/window/xvfb.hpp"

namespace {

using nlohmann::json;

// Runs one driven process through two accepted paths, one relative and one absolute, then a table
// of refused ones, and finally looks on disk to confirm that no refusal left anything outside. The
// first shot also creates the shots folder that a later refused path climbs out of.
TEST(ScreenshotCommand, WritesInsideTheDataFolderOnlyAndReportsFailedWrites) {
    ZORVA_RUN_IN_XVFB();
    // Declared before the process object, so both folders outlive it.
    test::TempDir data, elsewhere;
    // A plain file that a later path uses as if it were a folder, to make the write itself fail.
    std::ofstream(data / "not-a-folder") << "a file\n";
    // Links inside the folder to places outside it: one dangling, one to a file.
    std::filesystem::create_symlink(elsewhere / "dangling.png", data / "dangling.png");
    std::ofstream(elsewhere / "theirs.png") << "theirs\n";
    std::filesystem::create_symlink(elsewhere / "theirs.png", data / "theirs.png");
    test::ZorvaProcess zorva({"--drive", "--data-dir", data.path().string(), "--scene",
                              "WindowTest", "--width", "320", "--height", "240", "--frame-cap", "0",
                              "--no-vsync"});
    ASSERT_TRUE(zorva.started());

    json shot = zorva.command({{"cmd", "screenshot"}, {"path", "shots/first.png"}});
    EXPECT_EQ(shot["ok"], true) << shot.dump();
    EXPECT_EQ(eng::load_png(data / "shots" / "first.png").width, 320);
    EXPECT_EQ(
        zorva.command({{"cmd", "screenshot"}, {"path", (data / "second.png").string()}})["ok"],
        true);

    struct Case {
        std::string path;
        std::string error_part;
    };
    // Paths resolve against the data folder: shots/../../escaped.png goes into shots, back out,
    // then one level above, which is where the check after the loop looks.
    const Case refused[] = {
        {"../escaped.png", "not a file inside"},
        {"shots/../../escaped.png", "not a file inside"},
        {(elsewhere / "made" / "up.png").string(), "not a file inside"},
        {"/proc/self/shot.png", "not a file inside"},
        {"", "empty"},
        {"not-a-folder/shot.png", "could not be written"},
        {"dangling.png", "could not be written"},
        {"theirs.png", "not a file inside"},
    };
    for (const Case& c : refused) {
        json a = zorva.command({{"cmd", "screenshot"}, {"path", c.path}});
        EXPECT_EQ(a["ok"], false) << c.path;
        EXPECT_NE(a.value("error", "").find(c.error_part), std::string::npos)
            << c.path << " -> " << a.dump();
    }
    EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "escaped.png"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "made"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "dangling.png"));
    // Had the picture been written through the link, this first line would no longer read as it
    // did.
    std::ifstream theirs(elsewhere / "theirs.png");
    std::string kept;
    std::getline(theirs, kept);
    EXPECT_EQ(kept, "theirs");
    // Input is closed before waiting, and the exit code must still be 0 after all the refused
    // commands.
    zorva.close_input();
    EXPECT_EQ(zorva.wait(), 0);
}

}  // namespace
