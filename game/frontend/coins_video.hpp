#pragma once
// The rewarded video worth coins: the main menu's +1000 COINS and the not-enough-coins dialog's
// WATCH VIDEO.
inline constexpr int VideoRewardCoins = 1000;

// Adds the coins (the balance stops at the largest int), writes the save file at once, so
// closing the game keeps them, and tells every coin display.
void PayVideoCoins();
// Offers the video (the toast says why when none can play); a video watched to the end pays.
// True when a video is on its way.
bool WatchCoinsVideo();
