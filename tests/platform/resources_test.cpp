/*
 * Tests that Resources finds files by extensionless path under its root and never hands out one
 * from outside it. The fixture builds an assets folder with links leading both inside and out,
 * points the shared root at it and puts the former root back afterwards. A missing resource gives
 * nothing quietly, while a refused path also logs an error, and the tests tell the two apart by
 * that log.
 */
#include <gtest/gtest.h>

#include "engine/platform/file_io.hpp"
#include "engine/platform/resources.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;
using eng::log::Level;

namespace {

// assets/ with a few resources and links, beside a secret that must stay out of reach.
class ResourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        // Saved before any assertion can end SetUp early: TearDown still runs then and must have
        // the right root to restore.
        saved_root_ = Resources::root();
        namespace fs = std::filesystem;
        fs::path assets = dir_ / "assets";
        fs::create_directories(assets / "CrossPromotion" / "Developers");
        ASSERT_TRUE(
            write_text_atomic(assets / "CrossPromotion" / "Developers" / "Maker.xml", "<games/>"));
        // Two files share the stem "notes", so loading "notes" shows which extension is tried
        // first.
        ASSERT_TRUE(write_text_atomic(assets / "notes.txt", "txt wins"));
        ASSERT_TRUE(write_text_atomic(assets / "notes.json", "{}"));
        ASSERT_TRUE(write_text_atomic(assets / "exact", "no extension"));
        ASSERT_TRUE(write_text_atomic(dir_ / "secret.txt", "secret"));
        fs::create_symlink(dir_ / "secret.txt", assets / "leak.txt");
        // Points at the parent of assets, so "outside/secret" contains no ".." and yet leads to
        // secret.txt.
        fs::create_directory_symlink(dir_.path(), assets / "outside");
        fs::create_symlink(assets / "notes.txt", assets / "alias.txt");  // stays inside
        Resources::set_root(assets);
    }
    void TearDown() override { Resources::set_root(saved_root_); }

    test::TempDir dir_;
    std::filesystem::path saved_root_;
};

}  // namespace

TEST_F(ResourcesTest, LoadsByPathTryingCommonExtensions) {
    EXPECT_EQ(Resources::load_text("CrossPromotion/Developers/Maker"), "<games/>");
    EXPECT_EQ(Resources::load_text("CrossPromotion/Developers/Maker.xml"), "<games/>");
    EXPECT_EQ(Resources::load_text("notes"), "txt wins");
    EXPECT_EQ(Resources::load_text("exact"), "no extension");
    // Following links is allowed as long as the target lies under the root, as it does for this
    // one.
    EXPECT_EQ(Resources::load_text("alias"), "txt wins");
    EXPECT_EQ(Resources::load_text("./notes"), "txt wins");
    test::LogWatch watch;
    EXPECT_EQ(Resources::load_text("CrossPromotion/Developers/Nobody"), std::nullopt);
    EXPECT_EQ(Resources::load_text("CrossPromotion"), std::nullopt);  // a folder
    // Neither the missing file nor the folder counts as an error, so callers can probe for
    // optional resources.
    EXPECT_EQ(watch.count(Level::error), 0u);
}

TEST_F(ResourcesTest, PathsThatClimbOutAreRefused) {
    const std::string secret = (dir_ / "secret.txt").string();
    const std::string refused[] = {
        "../secret",                    // climbs out
        "CrossPromotion/../../secret",  // climbs out midway
        "CrossPromotion/Developers/../../../secret.txt",
        secret,  // absolute
        "/etc/passwd",
        "leak",            // a link to a file outside
        "outside/secret",  // a link to a folder outside
        "",
    };
    for (const std::string& path : refused) {
        test::LogWatch watch;
        EXPECT_EQ(Resources::load_text(path), std::nullopt) << path;
        // The empty result alone would prove little, since a missing file gives the same; the
        // logged refusal shows the path was rejected.
        EXPECT_TRUE(watch.has(Level::error, {"refused"})) << path;
    }
    // A dotted name that does not climb is an ordinary name.
    ASSERT_TRUE(write_text_atomic(dir_ / "assets" / "..notes.txt", "dots"));
    // Only a whole ".." component climbs. This name merely begins with two dots, so a simple
    // prefix check would wrongly refuse it.
    EXPECT_EQ(Resources::load_text("..notes"), "dots");
}

TEST_F(ResourcesTest, ResolveGivesTheFileForOtherLoaders) {
    // The caller's list replaces the common extensions: ".png" finds nothing, then ".xml" matches.
    // With ".png" alone, as below, the existing XML file is not found.
    auto found = Resources::resolve("CrossPromotion/Developers/Maker", {".png", ".xml"});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "Maker.xml");
    EXPECT_EQ(Resources::resolve("CrossPromotion/Developers/Maker", {".png"}), std::nullopt);
}
