#pragma once
// The splash scene's start-up steps, shared by every scene that can be started on its own: a new
// save record with its defaults becomes the current one, the save file is loaded into it, and the
// session is marked initialised, so the file is read once per process.

void InitializeGame();
// InitializeGame unless this process has already run it (and its record is still current).
void InitializeGameIfNeeded();
