#include "game/core/zorva_save_load.hpp"

#include "engine/platform/data_folder.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/json_nesting.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/sha256.hpp"

namespace {

// Set while the save file exists but could not be read: writing would replace the player's
// progress with this session's, so nothing is written until a read succeeds.
bool file_out_of_reach = false;

void reset_progress() {
    SaveData::Instance = std::make_shared<SaveData>();
    Zorva_SaveLoad::DeleteProgress();
    Zorva_SaveLoad::SaveProgress();
}

std::string digest_of_current() {
    return Zorva_SaveLoad::HashGenerator(save_data_text(Zorva_SaveLoad::SaveObjectCreator()));
}

}  // namespace

std::string Zorva_SaveLoad::GetSavePath() {
    return (eng::data_folder() / "SavedGame.json").string();
}

SaveData Zorva_SaveLoad::SaveObjectCreator() {
    const SaveData& d = *SaveData::Instance;
    return SaveData(d.RemoveAds, d.Level, d.LevelFPS, d.Coins, d.GunID, d.LevelSurvival,
                    d.dailyRewardsData);
}

std::string Zorva_SaveLoad::SaveObjectJSON() {
    return save_data_text(SaveObjectCreator());
}

std::string Zorva_SaveLoad::HashGenerator(const std::string& saveContent) {
    return eng::sha256_hex(saveContent);
}

bool Zorva_SaveLoad::SaveProgress() {
    if (!SaveData::Instance) {
        eng::log::error("Zorva_SaveLoad: there is no current save record; nothing was written");
        return false;
    }
    if (file_out_of_reach && !RetryRead())
        return false;
    SaveData::Instance->hashOfSaveData = digest_of_current();
    return eng::write_text_atomic(GetSavePath(), save_data_text(*SaveData::Instance));
}

void Zorva_SaveLoad::LoadProgress() {
    if (!SaveData::Instance)
        SaveData::Instance = std::make_shared<SaveData>();
    const std::string path = GetSavePath();
    eng::remove_stale_temporaries(path);
    if (!eng::file_exists(path)) {
        eng::log::info("New Game Creation Successful --> " + path);
        SaveProgress();
        return;
    }
    eng::FileRead read = eng::read_file(path, eng::max_data_file_bytes);
    if (read.failure == eng::ReadFailure::unreadable || read.failure == eng::ReadFailure::absent) {
        // Not replaced: the file may be fine and only out of reach for now.
        file_out_of_reach = true;
        eng::log::error(
            "Could not read the save file: saving is off until it can be read, playing on the "
            "current record --> " +
            path);
        return;
    }
    ApplyFile(read);
}

bool Zorva_SaveLoad::RetryRead() {
    const std::string path = GetSavePath();
    if (!eng::file_exists(path)) {
        file_out_of_reach = false;  // gone: nothing left to protect
        return true;
    }
    eng::FileRead read = eng::read_file(path, eng::max_data_file_bytes);
    if (read.failure == eng::ReadFailure::unreadable || read.failure == eng::ReadFailure::absent)
        return false;
    file_out_of_reach = false;
    // The file holds the player's lasting progress; the record played on since start-up does not.
    eng::log::warning(
        "The save file can be read again: its progress replaces the record played on since "
        "start-up --> " +
        path);
    *SaveData::Instance = SaveData();  // read as at start-up, into the record holders share
    ApplyFile(read);
    return true;
}

void Zorva_SaveLoad::ApplyFile(const eng::FileRead& read) {
    const std::string path = GetSavePath();
    nlohmann::json j;
    std::string damage;
    if (read.failure == eng::ReadFailure::too_large) {
        damage = "larger than " + std::to_string(eng::max_data_file_bytes) + " bytes";
    } else if (eng::json_nested_deeper_than(read.text)) {
        damage = "nested deeper than " + std::to_string(eng::max_json_nesting) + " levels";
    } else {
        try {
            j = nlohmann::json::parse(read.text);
            if (!j.is_object())
                damage = "not a JSON object";
        } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number out of range
            damage = e.what();
        }
    }
    if (damage.empty()) {
        // A member that cannot be read damages the whole record: half a record is not kept.
        std::vector<std::string> problems = overwrite_save_data(*SaveData::Instance, j);
        if (!problems.empty())
            damage = problems.front();
    }
    if (!damage.empty()) {
        eng::log::warningf("Save file damaged ({}), Resetting your progress ! --> {}", damage,
                           path);
        // Not loadable, but perhaps mendable by hand: kept beside the new file.
        eng::keep_damaged_file(path, "save file");
        reset_progress();
    } else {
        if (digest_of_current() != SaveData::Instance->hashOfSaveData) {
            reset_progress();
            eng::log::warning("Save file modification detected, Resetting your progress !");
        }
    }
    eng::log::info("Game Load Successful --> " + path);
}

void Zorva_SaveLoad::DeleteProgress() {
    const std::string path = GetSavePath();
    if (eng::file_exists(path) && eng::delete_file(path))
        file_out_of_reach = false;
}
