#pragma once

// The driver commands that observe and set the game's state: "session" and "session_set" (the
// session state), "save", "save_set" and "save_file" (the save record and its file), "events"
// (the analytics events, user properties and collection switch).
void register_game_commands();
