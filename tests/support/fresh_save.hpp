#pragma once
// A data folder of its own and a fresh current save record, both put back at the end.
#include <memory>

#include "engine/platform/data_folder.hpp"
#include "game/core/save_data.hpp"
#include "tests/support/temp_dir.hpp"

namespace test {

class FreshSave {
  public:
    FreshSave() {
        eng::set_data_folder(dir_.path());
        SaveData::Instance = std::make_shared<SaveData>();
    }
    ~FreshSave() {
        SaveData::Instance.reset();
        eng::set_data_folder({});
    }
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;

    const std::filesystem::path& folder() const { return dir_.path(); }

  private:
    TempDir dir_;
};

}  // namespace test
