/*
 * Covers how the quality level is chosen: a default from the renderer's name, a stored player
 * choice that beats it, and an override that lasts only for the run. The settings and preferences
 * are global, so the fixture points them at a temporary folder and resets them around each test. A
 * restart is imitated by resetting the level and unloading the preferences, then choosing the
 * default again.
 */
#include <gtest/gtest.h>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/prefs.hpp"
#include "engine/render/quality_settings.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;

namespace {

class Quality : public testing::Test {
  protected:
    // The folder is set before the unload, so that preferences loaded afterwards come from this
    // test's empty directory and not from an earlier one.
    void SetUp() override {
        set_data_folder(dir_.path());
        Prefs::global().unload();
        QualitySettings::reset();
    }
    // Runs before dir_ is destroyed, so the global state has let go of the temporary folder by the
    // time it goes away.
    void TearDown() override {
        QualitySettings::reset();
        Prefs::global().unload();
        set_data_folder({});
    }
    test::TempDir dir_;
};

TEST_F(Quality, SoftwareRasterisersDefaultToLowAndHardwareToHigh) {
    const std::pair<const char*, bool> renderers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"Mali-G78", false},
        {"", false},
    };
    for (const auto& [name, software] : renderers) {
        // Clears the level left by the previous row, so each name is judged from the same start.
        QualitySettings::reset();
        QualitySettings::set_default_for_renderer(name);
        EXPECT_EQ(QualitySettings::level(), software ? QualityLevel::low : QualityLevel::high)
            << name;
    }
}

TEST_F(Quality, TheStoredChoiceWinsOverTheDefaultAndTheOverrideIsNotStored) {
    QualitySettings::set_default_for_renderer("llvmpipe");
    QualitySettings::set_level(QualityLevel::medium);
    QualitySettings::override_level(QualityLevel::high);
    EXPECT_EQ(QualitySettings::level(), QualityLevel::high);
    // A new process: the file has the choice, not the run's override.
    QualitySettings::reset();
    // Drops the values held in memory; otherwise the check would pass even if the choice had never
    // been written.
    Prefs::global().unload();
    QualitySettings::set_default_for_renderer("llvmpipe");
    EXPECT_EQ(QualitySettings::level(), QualityLevel::medium);
    // Medium is stored as 1. The fallback of -1 tells a missing key from any real level.
    EXPECT_EQ(Prefs::global().get_int("QualityLevel", -1), 1);
}

TEST_F(Quality, AStoredValueOutOfRangeIsReportedAndTheDefaultUsed) {
    Prefs::global().set_int("QualityLevel", 7);
    // Created before the default is chosen, since that is the call expected to log the warning.
    test::LogWatch log;
    QualitySettings::set_default_for_renderer("llvmpipe");
    EXPECT_EQ(QualitySettings::level(), QualityLevel::low);
    EXPECT_TRUE(log.has(log::Level::warning, {"QualityLevel is 7"}));
}

TEST_F(Quality, ShadowMapsFromMediumUpPerPixelLightAndMultisamplingAtHigh) {
    EXPECT_FALSE(QualitySettings::profile(QualityLevel::low).shadow_map);
    EXPECT_TRUE(QualitySettings::profile(QualityLevel::low).blob_shadows);
    EXPECT_FALSE(QualitySettings::profile(QualityLevel::low).per_pixel_lighting);
    EXPECT_EQ(QualitySettings::profile(QualityLevel::low).msaa_samples, 0);
    for (QualityLevel l : {QualityLevel::medium, QualityLevel::high}) {
        EXPECT_TRUE(QualitySettings::profile(l).shadow_map);
        EXPECT_FALSE(QualitySettings::profile(l).blob_shadows);
    }
    EXPECT_FALSE(QualitySettings::profile(QualityLevel::medium).per_pixel_lighting);
    EXPECT_TRUE(QualitySettings::profile(QualityLevel::high).per_pixel_lighting);
    EXPECT_GT(QualitySettings::profile(QualityLevel::high).msaa_samples, 1);
    EXPECT_EQ(QualitySettings::parse("high"), QualityLevel::high);
    // An unknown word gives no value instead of falling back to some level, which leaves the
    // choice to the caller.
    EXPECT_EQ(QualitySettings::parse("ultra"), std::nullopt);
}

}  // namespace
