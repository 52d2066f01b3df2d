// The save loader on any file content: it must load, or move the file aside and start afresh,
// and always leave a file that loads back to the same record.
#include <cstdlib>

#include "engine/platform/file_io.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch();
    fuzz::clear_scratch();
    eng::write_text_atomic(Zorva_SaveLoad::GetSavePath(), fuzz::bytes(data, size));
    SaveData::Instance = std::make_shared<SaveData>();
    Zorva_SaveLoad::LoadProgress();
    const std::string loaded = Zorva_SaveLoad::SaveObjectJSON();

    // Whatever happened, the file now on disk reads back to the record in memory.
    Zorva_SaveLoad::SaveProgress();
    SaveData::Instance = std::make_shared<SaveData>();
    Zorva_SaveLoad::LoadProgress();
    if (Zorva_SaveLoad::SaveObjectJSON() != loaded)
        std::abort();
    fuzz::forget_log();
    return 0;
}
