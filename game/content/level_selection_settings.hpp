#pragma once
// How the level selection opens its grids, authored in "frontend/level_selection.json":
// {"Locked": bool, "PlayableLevels": int, "PlayableLevelsSurvival": int, "PlayableLevelsFPS": int}
// Locked false opens each grid's first PlayableLevels* buttons whatever the progress; true lets
// the saved progress decide, up to those limits.

struct LevelSelectionSettings {
    bool Locked = false;
    int PlayableLevels = 6;
    int PlayableLevelsSurvival = 6;
    int PlayableLevelsFPS = 6;

    // A missing or malformed member keeps its default and is reported as an error naming the
    // file and the member.
    static LevelSelectionSettings Load();
};
