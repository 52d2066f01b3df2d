#pragma once
// Writes the current save record to "SavedGame.json" in the data folder and reads it back,
// guarded by a SHA-256 digest so that a file edited outside the game is replaced by a fresh one.
#include <string>

#include "engine/platform/file_io.hpp"
#include "game/core/save_data.hpp"

class Zorva_SaveLoad {
  public:
    Zorva_SaveLoad() = delete;

    static std::string GetSavePath();
    // The record the digest is computed over: SaveData.Instance's values through the digest
    // copy's constructor (the four integers after Level arrive rotated; see docs/save-format.md).
    static SaveData SaveObjectCreator();
    static std::string SaveObjectJSON();
    // SHA-256 of the UTF-8 bytes as 64 lowercase hex digits.
    static std::string HashGenerator(const std::string& saveContent);
    // Stamps the digest into SaveData.Instance and writes the file atomically. False (with an
    // error in the log, the previous file left as it was) when the write fails, or when the file
    // could not be read at start-up and still cannot: it is never written over unread. Once it
    // reads again, its record replaces the one played on, and that is written.
    static bool SaveProgress();
    // Fills SaveData.Instance from the file; a missing file starts a new game, a modified,
    // damaged, unreadable-as-JSON or oversized file resets the progress to the defaults and is
    // rewritten.
    // A file that cannot be read at all is left alone and saving stays off until it can.
    static void LoadProgress();
    static void DeleteProgress();

  private:
    static bool RetryRead();
    static void ApplyFile(const eng::FileRead& read);
};
