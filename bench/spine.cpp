// The level spine: writing and reading the save file (whole file, atomic write with its flush to
// the disk) and setting up the gameplay scene for a career level. Medians of repeated runs.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>

#include "engine/core/world.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/scenes/gameplay_scene.hpp"
#include "tests/support/build_paths.hpp"

namespace {

// A data folder of its own for the run, removed afterwards.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zorva-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
        eng::set_data_folder(path_);
        eng::log::set_console(false);
    }
    ~BenchFolder() {
        eng::set_data_folder({});
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

  private:
    std::filesystem::path path_;
};

void BM_SaveProgress(benchmark::State& state) {
    BenchFolder folder;
    SaveData::Instance = std::make_shared<SaveData>();
    for (auto _ : state)
        benchmark::DoNotOptimize(Zorva_SaveLoad::SaveProgress());
    SaveData::Instance.reset();
}
BENCHMARK(BM_SaveProgress)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_LoadProgress(benchmark::State& state) {
    BenchFolder folder;
    SaveData::Instance = std::make_shared<SaveData>();
    Zorva_SaveLoad::SaveProgress();
    for (auto _ : state) {
        SaveData::Instance = std::make_shared<SaveData>();
        Zorva_SaveLoad::LoadProgress();
    }
    SaveData::Instance.reset();
}
BENCHMARK(BM_LoadProgress)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Building the scene from the authored levels and its first frame (the controller's start:
// level set-up, the other 39 levels destroyed at the end of the frame).
void BM_GamePlaySetUpCareerLevel(benchmark::State& state) {
    BenchFolder folder;
    eng::Resources::set_root(test::assets_dir());
    GameManager& gm = GameManager::Instance();
    gm.freeMode = false;
    gm.survivalMode = false;
    gm.fpsMode = false;
    gm.CurrentLevel = 3;
    eng::World world;
    register_GamePlay(world);
    for (auto _ : state) {
        world.load_scene_now("GamePlay");
        world.frame(1.0 / 60.0);
    }
    SaveData::Instance.reset();
}
BENCHMARK(BM_GamePlaySetUpCareerLevel)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
